#pragma once

#include <memory>

namespace Zarn::Platform {

/// The steps of an asynchronous method. Whoever awaits calls `MoveNext` each time that the method can go on.
class IAsyncStateMachine {
public:
    virtual ~IAsyncStateMachine() = default;

    virtual void MoveNext() = 0;
    /// Tells the machine which object stands for it.
    virtual void SetStateMachine(const std::shared_ptr<IAsyncStateMachine>& stateMachine) = 0;
};

}  // namespace Zarn::Platform
