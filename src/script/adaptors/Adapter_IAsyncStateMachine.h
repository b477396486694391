#pragma once

#include "platform/reflect/interfaces/IAsyncStateMachine.h"
#include "script/adaptors/Forwarder.h"

namespace Zarn {

class Adapter_IAsyncStateMachine : public BaseTypeRecord<Adapter_IAsyncStateMachine, IAsyncStateMachine> {
public:
    class Adaptor final : public IAsyncStateMachine, public Forwarder {
    public:
        using Forwarder::Forwarder;

        void MoveNext() override { Call(MethodRule::Of(kPrefix, "MoveNext")); }
        void SetStateMachine(const std::shared_ptr<IAsyncStateMachine>& stateMachine) override {
            Call(MethodRule::Of(kPrefix, "SetStateMachine"), {stateMachine});
        }

        static void DescribeOnFirstUse(Type& self) {
            DescribeAdaptor<Adaptor, IAsyncStateMachine>(self, "Adapter_IAsyncStateMachine");
        }

    private:
        static constexpr std::string_view kPrefix = "System.Runtime.CompilerServices.IAsyncStateMachine.";
    };
};

}  // namespace Zarn
