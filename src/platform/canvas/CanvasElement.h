#pragma once

#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {

/// Base of the toolkit's components: one that needs its object's node to be a rectangle node. Main thread only.
class CanvasElement : public Component {
public:
    const Ref<RectNode>& rectNode() const;

    static void Describe(TypeBuilder<CanvasElement>& type);

protected:
    bool NeedsRectNode() const override { return true; }

private:
    mutable Ref<RectNode> m_rectNode;
};

/// The first running component of `node`'s object that is a `T`, which may be an interface.
template <class T>
T* FindRunning(const Node& node) {
    for (const Ref<Component>& component : node.sceneObject()->components()) {
        if (!component || !component->isActiveAndEnabled()) continue;
        if (T* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
}

/// Visits every running `T` of `node`'s object. The visitor may add and destroy components, or the object itself.
template <class T, class Visitor>
void ForEachRunning(const Node& node, Visitor visit) {
    if (!node.sceneObject()) return;
    for (const Ref<Component>& component : std::vector(node.sceneObject()->components())) {
        if (!component || !component->isActiveAndEnabled()) continue;
        if (T* found = dynamic_cast<T*>(component.get())) visit(*found);
    }
}

}  // namespace Zarn::Platform
