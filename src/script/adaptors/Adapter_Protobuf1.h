#pragma once

#include "script/adaptors/InterfaceAdaptors.h"

namespace Zarn {

/// For the message classes of script code: "System.IEquatable", "System.IComparable" and "IEnumerable<Byte>". Its
/// adaptor object is what the host's collections hold such a message as.
class Adapter_Protobuf1
    : public AdaptorRecord<Adapter_Protobuf1, Generic::IEquatable<std::shared_ptr<ScriptObject>>,
                           Generic::IComparable<std::shared_ptr<ScriptObject>>, Generic::IEnumerable<std::uint8_t>> {
    using Other = std::shared_ptr<ScriptObject>;
    using ByteEnumerator = std::shared_ptr<Generic::IEnumerator<std::uint8_t>>;

public:
    class Adaptor final : public Generic::IEquatable<Other>,
                          public Generic::IComparable<Other>,
                          public Generic::IEnumerable<std::uint8_t>,
                          public Forwarder {
    public:
        using Forwarder::Forwarder;

        bool Equals(const Other& other) override {
            return Call<bool>(MethodRule::Of("System.IEquatable.", "Equals"), {other});
        }
        int CompareTo(const Other& other) override {
            return Call<int>(MethodRule::Of("System.IComparable.", "CompareTo"), {other});
        }
        ByteEnumerator GetEnumerator() override {
            return Call<ByteEnumerator>(MethodRule::Of(Prefix::kEnumerable, "GetEnumerator"));
        }
        std::shared_ptr<IEnumerator> GetUntypedEnumerator() override {
            return Call<std::shared_ptr<IEnumerator>>(MethodRule::Of(Prefix::kEnumerable, "GetEnumerator"));
        }

        static void DescribeOnFirstUse(Type& self) {
            DescribeAdaptor<Adaptor, IEquatable, IComparable, Generic::IEnumerable<std::uint8_t>>(self,
                                                                                                  "Adapter_Protobuf1");
        }
    };
};

}  // namespace Zarn
