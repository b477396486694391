/*
 * Swaps the running scene by destroying the roots that are not kept, letting templates enter and
 * then raising `loaded`. No list of roots is held: `Roots` picks them out of all live scene
 * objects at each call.
 */
#include "platform/scene/Scene.h"

#include "platform/base/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {

void Scene::Replace(std::string name, const std::vector<Ref<SceneObject>>& templates) {
    for (const Ref<SceneObject>& root : Roots()) {
        // The list is a snapshot, and destroying one root may run callbacks that destroy another,
        // so each `Ref` is tested first.
        if (root && !root->isTemplate() && !root->isKeptAcrossScenes()) Object::DestroyImmediate(root);
    }
    s_name = name;
    for (const Ref<SceneObject>& root : templates) {
        if (root) root->EnterScene();
    }
    // Passes the local name, which stays the same even if a handler calls `Replace` and so changes
    // `s_name`.
    Guarded([&] { loaded(name); }, LogKind::Exception);
}

std::vector<Ref<SceneObject>> Scene::Roots() {
    std::vector<Ref<SceneObject>> roots = Object::FindAll<SceneObject>();
    std::erase_if(roots, [](const Ref<SceneObject>& object) { return object->node()->parent() != nullptr; });
    return roots;
}

void Scene::Describe(TypeBuilder<Scene>& type) {
    ResetAtShutdown(loaded, s_name);
    type.StaticProperty("name", &Scene::name).StaticField("loaded", &loaded);
}

}  // namespace Zarn::Platform
