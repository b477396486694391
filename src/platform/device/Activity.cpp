/*
 * Keeps the installed activity in an engine service and passes calls both ways. Calls to the
 * activity run at once and return its text, while messages from it are posted to the engine and
 * handled there.
 */
#include "platform/device/Activity.h"

#include "platform/base/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {
namespace {

struct InstalledActivity : EngineService {
    std::unique_ptr<Activity> activity;
};

}  // namespace

void Activity::Install(std::unique_ptr<Activity> activity) {
    Engine::Service<InstalledActivity>().activity = std::move(activity);
}

std::string Activity::Call(const std::string& className, const std::string& method,
                           const std::optional<std::string>& argument) {
    // Stays null until `Install` has run, and the result is then an empty string.
    Activity* activity = Engine::Service<InstalledActivity>().activity.get();
    return activity ? activity->OnCall(className, method, argument) : "";
}

void Activity::SendMessage(std::string objectName, std::string method, std::string argument) {
    // Captures copies, since the strings must outlive this call. The object is looked up on
    // delivery, not on posting.
    Engine::Current().Post([=] {
        const Ref<SceneObject> receiver = SceneObject::Find(objectName);
        if (!receiver || !receiver->SendMessage(method, {argument}))
            Log::Error("Nothing on " + objectName + " receives the activity's message " + method + ".");
    });
}

}  // namespace Zarn::Platform
