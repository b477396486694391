#pragma once

#include <algorithm>

#include "core/Shell.h"
#include "platform/scene/SceneObject.h"

namespace Zarn {

/// By the child's own flag, whatever its parents'.
inline bool IsActiveChild(const Ref<Node>& child) {
    return child && child->sceneObject()->activeSelf();
}

inline int CountActiveChildren(const Node& parent) {
    return static_cast<int>(std::ranges::count_if(parent.children(), IsActiveChild));
}

}  // namespace Zarn
