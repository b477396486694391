#pragma once

#include <string>
#include <vector>

#include "core/Shell.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {
class ScriptObject;
}

namespace Zarn {

/// An attribute that makes the buttons at some child paths call a method; "this" is the bound node itself. A problem
/// is a warning, and skips the rest of that method's paths. Main thread only.
///
///     type.Method("OnClose", &Bag::OnClose).With(BtnOnClickBind({"Top/Close", "Mask"}));
class BtnOnClickBind {
public:
    /// Seconds of real time within which a second click, on whichever bound button, is dropped.
    static inline float ButtonClickMinInterval = 0.1f;

    explicit BtnOnClickBind(std::initializer_list<const char*> paths) : m_buttonPaths(paths.begin(), paths.end()) {}

    const std::vector<std::string>& buttonPaths() const { return m_buttonPaths; }

    /// For the methods that a script class marks with `onClick`. A button without a `ButtonTag` gets the default
    /// click sound.
    static void Bind(const Node& node, const ScriptObject& target);
    static void Bind(Component& component) { Bind(*component.sceneObject(), component); }
    static void Bind(const SceneObject& object, const Value& target);
    /// Lets the next click through, however soon it comes.
    static void ResetClickJudge();

    static void Describe(TypeBuilder<BtnOnClickBind>& type);

private:
    std::vector<std::string> m_buttonPaths;
};

}  // namespace Zarn
