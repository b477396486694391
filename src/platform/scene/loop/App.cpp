#include "platform/scene/loop/App.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {

void App::Quit() {
    Engine::Current().RequestQuit();
}

void App::Describe(TypeBuilder<App>& type) {
    ResetAtShutdown(targetFrameRate, isEditor, isPlaying);
    type.StaticField("targetFrameRate", &targetFrameRate)
        .StaticProperty("isEditor", [] { return isEditor; })
        .StaticProperty("isPlaying", [] { return isPlaying; });
    type.StaticMethod("Quit", &App::Quit).AnyThread();
}

}  // namespace Zarn::Platform
