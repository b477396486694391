/*
 * Serves assets from the app's own bundle and switches scenes, both by way of the one `AssetStore`
 * service. Assets are asked of the resources alone, while a scene may come from any bundle that
 * holds it. The blocking and the later scene change share the same two helpers and differ only in
 * when the request is finished.
 */
#include "platform/assets/Resources.h"

#include "platform/assets/SceneTemplate.h"
#include "platform/assets/bundles/AssetStore.h"
#include "platform/assets/bundles/Bundle.h"
#include "platform/base/Log.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

AssetStore& Store() {
    return Engine::Service<AssetStore>();
}

std::shared_ptr<LoadRequest> RequestScene(const std::string& name) {
    const Ref<Bundle> holder = Store().FindHolder(name, SceneTemplate::kSuffix);
    // A name that nothing holds gives a finished request without an object, so that `EnterScene`
    // treats it like a load that failed and logs it.
    return holder ? holder->LoadAsync(name, TypeOf<SceneTemplate>()) : LoadRequest::AlreadyDone(nullptr);
}

// Gives the scene only if it was found and entering it succeeded too.
Ref<Object> EnterScene(const std::string& name, LoadRequest& request) {
    const Ref<SceneTemplate> scene = request.Finish().As<SceneTemplate>();
    if (!scene) Log::Error("The scene \"" + name + "\" cannot be found.");
    return scene && Guarded([&] { scene->Enter(); }) ? scene : nullptr;
}

}  // namespace

Ref<Object> Resources::Load(const std::string& path, const Type& wanted) {
    const Ref<Bundle> resources = Store().Resources();
    return resources ? resources->Load(std::string(AssetKinds::NameOf(path)), wanted) : nullptr;
}

std::shared_ptr<LoadRequest> Resources::LoadAsync(const std::string& path, const Type& wanted) {
    const Ref<Bundle> resources = Store().Resources();
    if (!resources) return LoadRequest::AlreadyDone(nullptr);
    return resources->LoadAsync(std::string(AssetKinds::NameOf(path)), wanted);
}

void Resources::UnloadUnused() {
    Store().UnloadUnused();
}

bool Resources::LoadScene(const std::string& name) {
    // The request is a temporary that lives until the end of this statement, so the reference
    // stays valid throughout.
    return EnterScene(name, *RequestScene(name)) != nullptr;
}

std::shared_ptr<LoadRequest> Resources::LoadSceneAsync(const std::string& name) {
    // The loading thread works in order, so this empty job ends after the scene's own.
    return LoadRequest::Start([] {}, [name, request = RequestScene(name)] { return EnterScene(name, *request); });
}

void Resources::Describe(TypeBuilder<Resources>& type) {
    type.StaticMethod("UnloadUnused", &Resources::UnloadUnused);
}

}  // namespace Zarn::Platform
