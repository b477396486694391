#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace Zarn::Platform {

/// The pending calls of `Component::Invoke`.
class DelayedCalls {
public:
    void Add(Component& receiver, std::string method, float seconds);
    void Cancel(const Component& receiver, std::string_view method);
    void CallDue();

private:
    struct Call {
        Ref<Component> receiver;
        std::string method;
        double time;
    };

    std::vector<Call> m_calls;
};

}  // namespace Zarn::Platform
