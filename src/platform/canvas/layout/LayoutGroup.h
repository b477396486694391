#pragma once

#include "platform/canvas/layout/Layout.h"

namespace Zarn::Platform {

struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    /// Layouts start at the left and at the top.
    float Start(int axis) const { return axis == 0 ? left : top; }
    float Total(int axis) const { return axis == 0 ? left + right : top + bottom; }
    bool operator==(const Padding&) const = default;

    static void Describe(TypeBuilder<Padding>& type);
};

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Base of the components that place their object's active children.
class LayoutGroup : public LayoutController, public LayoutSource {
public:
    Padding padding() const { return m_padding; }
    void set_padding(Padding padding) { Change(m_padding, padding); }
    ChildAlignment childAlignment() const { return m_childAlignment; }
    void set_childAlignment(ChildAlignment alignment) { Change(m_childAlignment, alignment); }

    /// False when the children keep the size that they have.
    virtual bool SizesChildren(int axis) const = 0;

    static void Describe(TypeBuilder<LayoutGroup>& type);

protected:
    void OnChildrenChanged() override { MarkLayoutDirty(); }

    std::vector<Ref<RectNode>> LayoutChildren() const;
    /// 0 for left or upper, 0.5 for centre or middle, 1 for right or lower.
    float AlignmentAlong(int axis) const;
    /// Where content of this size begins, from the left or the top edge.
    float StartOffset(int axis, float contentSize) const;
    /// `offset` runs from the left or the top edge.
    void Place(RectNode& child, int axis, float offset, float size);

private:
    Padding m_padding;
    ChildAlignment m_childAlignment = ChildAlignment::UpperLeft;
};

}  // namespace Zarn::Platform
