#pragma once

#include <memory>

#include "platform/reflect/interfaces/Enumerators.h"
#include "platform/scene/loop/Routine.h"

namespace Zarn::Platform {

/// The routine that walks `steps` and waits for each element: none (the next frame), a `WaitSeconds`,
/// `WaitRealSeconds` or `WaitPhysicsStep`, an `AsyncOperation` or a `RoutineHandle`. Script routines run this way.
Routine RoutineOf(std::shared_ptr<IEnumerator> steps);

void RegisterWaitTypes();

}  // namespace Zarn::Platform
