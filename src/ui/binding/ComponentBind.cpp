/*
 * Fills marked fields of a target with what is found at their paths below a node. Script fields
 * and native fields have separate `Bind` functions, but both end in `Resolve`, except that script
 * component fields go to `ResolveScriptComponent`. The resolvers return an empty value after a
 * warning, which makes the caller skip the field. Only the script route also prepares the controls
 * that it binds.
 */
#include "ui/binding/ComponentBind.h"

#include <algorithm>
#include <array>

#include "core/tools/Tools.h"
#include "platform/base/Log.h"
#include "platform/canvas/controls/Selectable.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/runtime/ScriptDomain.h"
#include "platform/runtime/ScriptType.h"
#include "script/HotScriptMgr.h"
#include "script/ILBehaviour.h"
#include "ui/binding/ButtonTag.h"

namespace Zarn {
namespace {

constexpr std::string_view kSelf = "this";
constexpr std::array<std::string_view, 4> kTaggedTypes{"Toggle", "DropDown", "InputField", "UIObjectDrag"};

// Returns an empty value, so a resolver can warn and give up in one expression.
Value Missing(const std::string& warning) {
    Log::Warning(warning);
    return {};
}

Value Resolve(const Node& root, const std::string& path, const std::string& typeName) {
    // Null for an unregistered name. The lookup then finds no component and ends in the same
    // warning as a missing one.
    const Type* type = TypeRegistry::Find(typeName);
    const auto componentOf = [type](const Node& node) {
        return type ? node.sceneObject()->GetComponent(*type) : nullptr;
    };
    if (path == kSelf) {
        const Ref<Component> own = componentOf(root);
        return own ? own : Missing(root.name() + "上没有" + typeName + "组件");
    }

    const Ref<Node> node = Tools::FindTransform(&root, path);
    if (!node) return Missing(root.name() + "节点下不存在路径:" + path);
    // A scene object is not a component, so it has to be returned before the component lookup.
    if (type == &TypeOf<SceneObject>()) return node->sceneObject();
    const Ref<Component> component = componentOf(*node);
    return component ? component : Missing("节点" + path + "上没有" + typeName + "组件");
}

Value ResolveScriptComponent(const Node& root, const std::string& path, const std::string& typeName) {
    const Ref<ILBehaviour> host =
        path == kSelf ? root.GetComponent<ILBehaviour>() : Tools::FindComponent<ILBehaviour>(&root, path);
    const std::string lacks = root.name() + (path == kSelf ? "上" : "/.../" + path) + "没有ILBehaviour";
    if (!host) return Missing(lacks + "组件");
    // The names must be equal. A host that runs a class derived from the field's type is turned
    // down.
    if (host->m_scriptName != typeName) return Missing(lacks + "(" + typeName + ")组件");
    return host->ScriptInstance();
}

bool IsScriptComponent(const std::string& typeName) {
    const ScriptType* type = HotScriptMgr::Appdomain()->FindType(typeName);
    // The comparison by name accepts the base itself even if the domain does not find it as a
    // type.
    return typeName == ComponentBind::FakeBehaviour || (type && type->IsA(ComponentBind::FakeBehaviour));
}

// The tag depends on the declared type of the field, not on the control found: a toggle bound to a
// `Selectable` field loses its navigation but gets no tag. A tag already present is kept with its
// settings.
void PrepareControl(const Value& bound, const std::string& typeName) {
    if (auto* control = bound.TryGet<Selectable>()) control->navigation = NavigationMode::None;
    if (std::ranges::find(kTaggedTypes, typeName) != kTaggedTypes.end())
        bound.Get<Component>().sceneObject()->GetOrAddComponent<ButtonTag>();
}

}  // namespace

// The reference points to the object that `target` holds, so the value must outlive its use.
const ScriptObject& ScriptTarget(const Value& target) {
    const ScriptObject* object = target.TryGet<ScriptObject>();
    if (!object) throw NullReferenceError("Only an object of a script class can be bound.");
    return *object;
}

void ComponentBind::Bind(const Node& node, const ScriptObject& target) {
    for (const ScriptField& field : target.type().fields()) {
        if (!field.bindPath) continue;
        const auto resolve = IsScriptComponent(field.typeName) ? ResolveScriptComponent : Resolve;
        const Value found = resolve(node, *field.bindPath, field.typeName);
        if (found.IsNull()) continue;
        PrepareControl(found, field.typeName);
        target.SetField(field.name, found);
    }
}

void ComponentBind::Bind(const SceneObject& object, const Value& target) {
    if (target.IsNull()) throw NullReferenceError("There is no object to bind.");
    for (const Field* field : target.type()->fields()) {
        const auto* attribute = field->FindAttribute<ComponentBind>();
        if (!attribute) continue;
        // The field's type is passed on by name and looked up in the registry again, so it has to
        // be registered.
        const Value found = Resolve(*object.node(), attribute->componentPath(), field->type.type->name());
        if (!found.IsNull()) field->Set(target, found);
    }
}

void ComponentBind::Describe(TypeBuilder<ComponentBind>& type) {
    type.StaticMethod("Bind", [](const Node& node, const Value& target) { Bind(node, ScriptTarget(target)); });
}

}  // namespace Zarn
