#pragma once

#include "platform/canvas/layout/LayoutGroup.h"

namespace Zarn::Platform {

/// Places the children in one row or one column. Children whose size it controls get their least size, then their
/// preferred size as far as the room goes, then their share of the rest.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_spacing; }
    void set_spacing(float spacing) { Change(m_spacing, spacing); }
    /// When off, as it is at first, the children keep their own width or height.
    bool controlWidth() const { return m_control[0]; }
    void set_controlWidth(bool control) { Change(m_control[0], control); }
    bool controlHeight() const { return m_control[1]; }
    void set_controlHeight(bool control) { Change(m_control[1], control); }
    /// Every child takes a share of the spare room, whether it asks for one or not.
    bool expandWidth() const { return m_expand[0]; }
    void set_expandWidth(bool expand) { Change(m_expand[0], expand); }
    bool expandHeight() const { return m_expand[1]; }
    void set_expandHeight(bool expand) { Change(m_expand[1], expand); }

    LayoutSize Measure(int axis) const override { return Total(Wishes(axis), axis); }
    void Arrange(int axis) override;
    bool SizesChildren(int axis) const override { return m_control[axis]; }

    static void Describe(TypeBuilder<LinearLayoutGroup>& type);

protected:
    explicit LinearLayoutGroup(int mainAxis) : m_mainAxis(mainAxis) {}

private:
    struct Wish {
        Ref<RectNode> child;
        LayoutSize size;
    };

    std::vector<Wish> Wishes(int axis) const;
    LayoutSize Total(const std::vector<Wish>& wishes, int axis) const;
    void ArrangeAlong(int axis);
    void ArrangeAcross(int axis);

    int m_mainAxis;
    float m_spacing = 0;
    std::array<bool, 2> m_control{};
    std::array<bool, 2> m_expand{};
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
    static void Describe(TypeBuilder<HorizontalLayoutGroup>& type);
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
    static void Describe(TypeBuilder<VerticalLayoutGroup>& type);
};

}  // namespace Zarn::Platform
