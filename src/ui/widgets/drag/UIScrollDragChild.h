#pragma once

#include "core/Shell.h"
#include "platform/canvas/Canvas.h"

namespace Zarn {

/// An item that a `UIScrollDrag` can pull out of its list. The pointer must hit this object itself.
class UIScrollDragChild : public Component {
public:
    /// Draws the item above its list and free of its mask, unless it has a canvas of its own.
    void SetHightLayer();
    void CancelHightLayer();

    static void Describe(TypeBuilder<UIScrollDragChild>& type);

protected:
    void OnCreate() override { m_parentCanvas = sceneObject()->GetComponentInParent<Canvas>(); }
    void OnDisabled() override { CancelHightLayer(); }

private:
    Ref<Canvas> m_parentCanvas;
    Ref<Canvas> m_thisCanvas;
};

}  // namespace Zarn
