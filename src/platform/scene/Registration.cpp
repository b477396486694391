/*
 * Registers the scene layer's classes and wait types for reflection, and arranges for state
 * outside this layer to be reset when the engine shuts down.
 */
#include "platform/scene/Registration.h"

#include "platform/base/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/json/JsonMapper.h"
#include "platform/scene/Scene.h"
#include "platform/scene/loop/App.h"
#include "platform/scene/loop/AsyncOperation.h"
#include "platform/scene/loop/Engine.h"
#include "platform/scene/loop/EnumeratedRoutine.h"
#include "platform/scene/loop/Time.h"

namespace Zarn::Platform {

void RegisterSceneTypes() {
    Register<Object>("Object");
    Register<Component>("Component");
    Register<Node>("Node");
    Register<RectNode>("RectNode");
    Register<SceneObject>("SceneObject");
    Register<Scene>("Scene");
    Register<Time>("Time");
    Register<App>("App");
    Register<AsyncOperation>("AsyncOperation");
    Register<RoutineHandle>("RoutineHandle").Method("Stop", &RoutineHandle::Stop);
    RegisterWaitTypes();

    // State of the folders below this one, which do not know the engine.
    ResetAtShutdown(Log::messageReceived);
    // Registration happens once per process, so this hook has to serve each shutdown and not just
    // the next one.
    Engine::AtEveryShutdown(&JsonMapper::ClearConverters);
}

}  // namespace Zarn::Platform
