#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/loop/Routine.h"

namespace Zarn::Platform {

struct RoutineState {
    explicit RoutineState(Routine routine) : root(std::move(routine)) {}

    void Suspend(std::coroutine_handle<> at, Routine::Wait until);
    bool IsDue() const;

    Routine root;
    std::coroutine_handle<> innermost;
    Routine::Wait wait;
    double dueTime = 0;
    std::int64_t suspendedInFrame = 0;
    bool isOver = false;
};

/// Keeps the started routines, and resumes those that are due in the order of their starts.
class RoutineRunner {
public:
    /// Two steps, so that the owner has the handle before the routine's first lines run.
    RoutineHandle Add(Routine routine);
    void Begin(const RoutineHandle& routine);

    void ResumeAfterPhysicsStep() { ResumeDue(true); }
    void ResumeAfterFrameStep() { ResumeDue(false); }
    /// Frees the routines that are over. It runs before their owners' memory goes, as their locals may refer to it.
    void FreeEnded();

private:
    void ResumeDue(bool afterPhysics);
    static void Resume(RoutineState& state);

    std::vector<std::shared_ptr<RoutineState>> m_routines;
};

}  // namespace Zarn::Platform
