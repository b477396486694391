/*
 * Keeps a scene as one inactive holder with the roots as its children. Entering copies the holder
 * as a whole, takes the copied roots out of it and hands them over as the new scene.
 */
#include "platform/assets/SceneTemplate.h"

#include "platform/assets/Templates.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

namespace Zarn::Platform {

Ref<SceneTemplate> SceneTemplate::FromJson(const Json& json, const AssetReader& reader) {
    return Make<SceneTemplate>(Templates::Build(Json::Object({{"active", false}, {"children", json}}), reader));
}

void SceneTemplate::Enter() const {
    const Ref<SceneObject> holder = Instantiate(m_holder);
    std::vector<Ref<SceneObject>> roots;
    for (const Ref<Node>& root : std::vector(holder->node()->children())) {
        root->sceneObject()->LeaveScene();
        roots.push_back(root->sceneObject());
    }
    // Only after the roots have left, or they would be destroyed along with the holder.
    DestroyImmediate(holder);
    Scene::Replace(name(), roots);
}

void SceneTemplate::Describe(TypeBuilder<SceneTemplate>& type) {
    type.Base<Object>();
}

}  // namespace Zarn::Platform
