/*
 * Lets C++ code step through a script object as a typed enumerator, turning each interface method
 * into a forwarded call. The position is kept by the script object, not here, so `Current` gives
 * whatever the script side holds after the last `MoveNext` or `Reset`.
 */
#pragma once

#include "script/adaptors/Forwarder.h"

namespace Zarn::Collections {

template <class T>
class Adapter_IEnumerator : public AdaptorRecord<Adapter_IEnumerator<T>, Generic::IEnumerator<T>> {
public:
    class Adaptor final : public Generic::IEnumerator<T>, public Forwarder {
    public:
        using Forwarder::Forwarder;

        T Current() override { return CallUnguarded<T>(MethodRule::Of(Prefix::kEnumerator, "get_Current"), "Current"); }
        bool MoveNext() override { return Call<bool>(MethodRule::Of(Prefix::kEnumerator, "MoveNext")); }
        void Reset() override { Call(MethodRule::Of(Prefix::kEnumerator, "Reset")); }
        void Dispose() override { Call(MethodRule::Of(Prefix::kDisposable, "Dispose")); }

        static void DescribeOnFirstUse(Type& self) {
            DescribeAdaptor<Adaptor, Generic::IEnumerator<T>>(self, Generic::InterfaceName<T>("Adapter_IEnumerator"));
        }
    };
};

}  // namespace Zarn::Collections
