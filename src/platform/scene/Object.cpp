/*
 * Passes the making, copying, finding and destroying of objects on to `Cloner` and the running
 * engine's `ObjectStore`. Destruction goes in stages: the object is marked as dying, `TearDown`
 * runs while its `Ref`s still test true, and `Retire` then turns them false and moves the object
 * to the store's retired list.
 */
#include "platform/scene/Object.h"

#include "platform/base/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Cloner.h"
#include "platform/scene/ObjectStore.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {

Object& Object::Adopt(std::unique_ptr<Object> object) {
    return Engine::Current().objects().Add(std::move(object));
}

void Object::Destroy(const Ref<Object>& object, float delay) {
    if (object) Engine::Current().objects().DestroyLater(object, delay);
}

void Object::DestroyImmediate(const Ref<Object>& object) {
    Object* doomed = object.get();
    // An object that is dying already is left alone, so a callback inside its `TearDown` may
    // destroy it again without starting a second round.
    if (!doomed || doomed->m_isDying) return;
    if (const auto* node = dynamic_cast<Node*>(doomed)) {
        return Log::Error("The node of " + node->name() + " cannot be destroyed; destroy its scene object instead.");
    }
    doomed->MarkDying();
    Guarded([&] { doomed->TearDown(); }, LogKind::Exception);
    doomed->Retire();
}

void Object::Retire() {
    // A scene object's `TearDown` retires the object itself, and `DestroyImmediate` then gets here
    // a second time. The store finds an object by its index in the live list, which no longer
    // holds it by then.
    if (!lifetime()->alive()) return;
    lifetime()->End();
    Engine::Current().objects().Retire(*this);
}

Ref<Object> Object::InstantiateAny(Object& original, const Ref<Node>& parent) {
    return Cloner().Instantiate(original, parent);
}

std::vector<Object*> Object::Matching(bool (*test)(Object*)) {
    return Engine::Current().objects().Matching(test);
}

void Object::Describe(TypeBuilder<Object>& type) {
    type.Property("name", &Object::name, &Object::set_name).Transient();
    type.Property("id", &Object::id).Method("ToString", &Object::name);
    type.StaticMethod("Instantiate", &Object::InstantiateAny).Defaults(nullptr);
    type.StaticMethod("Destroy", &Object::Destroy).Defaults(0);
    type.StaticMethod("DestroyImmediate", &Object::DestroyImmediate);
}

}  // namespace Zarn::Platform
