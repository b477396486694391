#pragma once

#include "platform/base/maths/Rect.h"
#include "platform/scene/Node.h"

namespace Zarn::Platform {

/// A node with a rectangle that follows its parent's. The anchors span a part of the parent's rectangle, from (0, 0)
/// at its bottom left to (1, 1) at its top right; the pivot is the point of the own rectangle that the position means.
class RectNode : public Node {
public:
    Vector2 anchorMin() const { return m_anchorMin; }
    void set_anchorMin(Vector2 anchor) { Change(m_anchorMin, anchor); }
    Vector2 anchorMax() const { return m_anchorMax; }
    void set_anchorMax(Vector2 anchor) { Change(m_anchorMax, anchor); }
    Vector2 pivot() const { return m_pivot; }
    void set_pivot(Vector2 pivot) { Change(m_pivot, pivot); }
    /// Where the pivot lies, from the same point of the anchors' span.
    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    void set_anchoredPosition(Vector2 position) { Change(m_anchoredPosition, position); }
    /// How much larger than the anchors' span the rectangle is.
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void set_sizeDelta(Vector2 size) { Change(m_sizeDelta, size); }

    /// The bottom left corner from `anchorMin`, and the top right one from `anchorMax`.
    Vector2 offsetMin() const;
    void set_offsetMin(Vector2 offset) { SetOffsets(offset, offsetMax()); }
    Vector2 offsetMax() const { return offsetMin() + m_sizeDelta; }
    void set_offsetMax(Vector2 offset) { SetOffsets(offsetMin(), offset); }

    /// In the node's own space, so the pivot is at (0, 0).
    const Rect& rect() const { return m_rect; }
    /// Makes the rectangle this wide (axis 0) or high (axis 1), whatever the anchors.
    void SetSize(int axis, float size);

    void set_localPosition(Vector3 position) override;

    /// The settings that a component writes, and that an editing tool therefore should not offer.
    enum Driven { kDrivenPosition = 1, kDrivenSize = 2, kDrivenAnchors = 4, kDrivenPivot = 8, kDrivenAll = 15 };
    /// Holds while `driver` runs, and replaces an earlier claim.
    void MarkDriven(Component& driver, int properties);
    int drivenProperties() const { return m_driver && m_driver->isActiveAndEnabled() ? m_drivenProperties : 0; }

    static void Describe(TypeBuilder<RectNode>& type);

protected:
    void FitToParent() override;

private:
    void Change(Vector2& setting, Vector2 value);
    void SetOffsets(Vector2 min, Vector2 max);
    Rect AnchorSpan() const;
    Vector2 AnchorPoint() const;

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition;
    Vector2 m_sizeDelta{100, 100};
    Rect m_rect{-50, -50, 100, 100};
    Ref<Component> m_driver;
    int m_drivenProperties = 0;
};

}  // namespace Zarn::Platform
