#pragma once

#include <string>

#include "core/Shell.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {
class ScriptObject;
}

namespace Zarn {

/// An attribute that fills a field with the node, the scene object or the component at a child path, as the field's
/// type says. "this" is the bound node itself, and finds components only. A problem is a warning, and leaves that field
/// as it was. Main thread only.
///
///     type.Field("m_title", &Bag::m_title).With(ComponentBind("Top/Title"));
class ComponentBind {
public:
    /// A script field whose class derives from this one receives the script object of an `ILBehaviour`.
    static constexpr const char* FakeBehaviour = "FakeBehaviour";

    explicit ComponentBind(std::string path) : m_componentPath(std::move(path)) {}

    const std::string& componentPath() const { return m_componentPath; }

    /// For the fields that a script class declares with `bind`. Controls bound so lose their keyboard navigation, and
    /// those that are not buttons get a `ButtonTag`.
    static void Bind(const Node& node, const ScriptObject& target);
    static void Bind(Component& component) { Bind(*component.sceneObject(), component); }
    static void Bind(const SceneObject& object, const Value& target);

    static void Describe(TypeBuilder<ComponentBind>& type);

private:
    std::string m_componentPath;
};

/// The script object that script code passed to a binder; anything else is a `NullReferenceError`.
const ScriptObject& ScriptTarget(const Value& target);

}  // namespace Zarn
