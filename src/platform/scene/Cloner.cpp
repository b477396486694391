/*
 * Copies a scene object and everything below it in two passes. CopyStructure first builds all
 * objects and components and records which copy belongs to which original; CopyFields then fills
 * the saved fields, with Remap turning references inside the copied tree into references to the
 * copies. Only then does the root enter the scene. The maps are not cleared, so a Cloner serves
 * one run.
 */
#include "platform/scene/Cloner.h"

#include "platform/base/Symbols.h"
#include "platform/reflect/Members.h"
#include "platform/reflect/Views.h"

namespace Zarn::Platform {
namespace {

const Type& RegisteredTypeOf(const Component& component) {
    const Type* type = TypeRegistry::Find(typeid(component));
    if (!type) throw InvalidOperationError(ClassName(typeid(component)) + " is not registered and cannot be copied.");
    return *type;
}

}  // namespace

Ref<Object> Cloner::Instantiate(Object& original, const Ref<Node>& parent) {
    const auto* component = dynamic_cast<Component*>(&original);
    // For a component the whole scene object that carries it is copied, and the result is that
    // component's counterpart.
    SceneObject* source = component ? component->sceneObject().get() : dynamic_cast<SceneObject*>(&original);
    if (!source) throw ArgumentError(original.name() + " is neither a scene object nor a component.");

    const Ref<SceneObject> root = SceneObject::CreateTemplate(source->name() + "(Clone)");
    try {
        CopyStructure(*source, *root);
        // This waits until the whole tree exists, because a field may refer to an object that
        // comes later in the walk.
        for (const Ref<Component>& each : m_sources) CopyFields(each, m_copies.at(each.get()));
        root->EnterScene(parent);
    } catch (const std::exception&) {
        // The half-built copy is destroyed before the exception goes on to the caller.
        Object::DestroyImmediate(root);
        throw;
    }
    return m_copies.at(&original);
}

void Cloner::CopyStructure(SceneObject& source, SceneObject& copy) {
    copy.SetActive(source.activeSelf());
    copy.set_layer(source.layer());
    copy.set_tag(source.tag());
    m_copies[&source] = &copy;

    for (const Ref<Component>& component : source.components()) {
        const Type& type = RegisteredTypeOf(*component);
        // A scene object already has its node, so a plain Node maps to that one instead of being
        // added again.
        m_copies[component.get()] = &type == &TypeOf<Node>() ? Ref<Component>(copy.node()) : copy.AddComponent(type);
        m_sources.push_back(component);
    }
    for (const Ref<Node>& child : source.node()->children()) {
        CopyStructure(*child->sceneObject(), *SceneObject::Create(child->name(), copy.node()));
    }
}

void Cloner::CopyFields(const Value& source, const Value& copy) const {
    for (const Field* field : source.type()->fields()) {
        if (field->isSaved()) field->Set(copy, Remap(field->Get(source)));
    }
}

Value Cloner::Remap(const Value& value) const {
    if (value.IsNull()) return {};
    const Type& type = *value.type();
    if (type.shape().isTracked) {
        // A reference to something outside the copied tree is not in the map and stays as it is,
        // so original and copy share that target.
        const auto copy = m_copies.find(value.TryGet<Object>());
        return copy == m_copies.end() ? value : Value(copy->second);
    }

    if (type.kind() == TypeKind::List) {
        // A new list is filled so that the copy does not share the original's, and each element is
        // remapped in turn.
        const ListView source(value);
        const ListView copy(type.shape().makeEmpty());
        for (int index = 0; index < source.Count(); ++index) copy.Add(Remap(source.Get(index)));
        return copy.value();
    }

    // A record held by value, which may hold references itself. Those that lie inline are too small for one.
    if (type.shape().copy && value.holding() != Value::Holding::Inline) {
        Value copy = type.shape().copy(value.data());
        // The type's copy function duplicates the record with its old references; this second pass
        // replaces the saved ones.
        CopyFields(value, copy);
        return copy;
    }
    return value;
}

}  // namespace Zarn::Platform
