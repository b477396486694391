#include "platform/scene/loop/EnumeratedRoutine.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/AsyncOperation.h"

namespace Zarn::Platform {
namespace {

Routine::Wait WaitFor(const Value& step) {
    if (step.IsNull()) return NextFrame{};
    if (const auto* wait = step.TryGet<WaitSeconds>()) return *wait;
    if (const auto* wait = step.TryGet<WaitRealSeconds>()) return *wait;
    if (step.TryGet<WaitPhysicsStep>()) return WaitPhysicsStep{};
    if (step.TryGet<AsyncOperation>()) return step.As<std::shared_ptr<AsyncOperation>>();
    throw InvalidCastError("A routine cannot wait for a " + step.type()->name() + ".");
}

Routine Walk(std::shared_ptr<IEnumerator> steps) {
    while (steps->MoveNext()) {
        const Value step = steps->UntypedCurrent();
        if (const auto* other = step.TryGet<RoutineHandle>()) {
            while (*other) co_await NextFrame{};
        } else {
            co_await WaitFor(step);
        }
    }
}

}  // namespace

Routine RoutineOf(std::shared_ptr<IEnumerator> steps) {
    if (!steps) throw ArgumentNullError("There is no routine to start.");
    return Walk(std::move(steps));
}

void RegisterWaitTypes() {
    Register<WaitSeconds>("WaitSeconds").ValueType().Factory([](float seconds) { return WaitSeconds{seconds}; });
    Register<WaitRealSeconds>("WaitRealSeconds").ValueType().Factory([](float seconds) {
        return WaitRealSeconds{seconds};
    });
    Register<WaitPhysicsStep>("WaitPhysicsStep").ValueType();
}

}  // namespace Zarn::Platform
