#pragma once

#include <string>
#include <vector>

#include "platform/base/Event.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {

/// The one scene that is running. Main thread only.
class Scene {
public:
    /// Raised with the new scene's name when its components have been created, before any has its first frame.
    static inline Event<const std::string&> loaded;

    static const std::string& name() { return s_name; }
    /// Destroys every root that is not kept across scenes, and lets these templates enter in their place. Their
    /// children's references to one another stay as they are.
    static void Replace(std::string name, const std::vector<Ref<SceneObject>>& templates);
    /// Every object without a parent, oldest first, templates included.
    static std::vector<Ref<SceneObject>> Roots();

    static void Describe(TypeBuilder<Scene>& type);

private:
    static inline std::string s_name;
};

}  // namespace Zarn::Platform
