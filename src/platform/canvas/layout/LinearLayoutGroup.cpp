#include "platform/canvas/layout/LinearLayoutGroup.h"

#include "platform/base/maths/Maths.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

std::vector<LinearLayoutGroup::Wish> LinearLayoutGroup::Wishes(int axis) const {
    std::vector<Wish> wishes;
    for (const Ref<RectNode>& child : LayoutChildren()) {
        const float own = child->rect().size()[axis];
        LayoutSize size = m_control[axis] ? Layout::Measure(*child, axis) : LayoutSize{own, own, 0};
        if (m_expand[axis]) size.flexible = std::max(size.flexible, 1.0f);
        wishes.push_back({child, size});
    }
    return wishes;
}

LayoutSize LinearLayoutGroup::Total(const std::vector<Wish>& wishes, int axis) const {
    const auto combine = [&](float a, float b) { return axis == m_mainAxis ? a + b : std::max(a, b); };
    LayoutSize total{0, 0, 0};
    for (const auto& [child, size] : wishes) {
        total = {combine(total.min, size.min), combine(total.preferred, size.preferred),
                 combine(total.flexible, size.flexible)};
    }
    float fixed = padding().Total(axis);
    if (axis == m_mainAxis && !wishes.empty()) fixed += m_spacing * static_cast<float>(wishes.size() - 1);
    return {total.min + fixed, total.preferred + fixed, total.flexible};
}

void LinearLayoutGroup::Arrange(int axis) {
    if (axis == m_mainAxis) {
        ArrangeAlong(axis);
    } else {
        ArrangeAcross(axis);
    }
}

void LinearLayoutGroup::ArrangeAlong(int axis) {
    const std::vector<Wish> wishes = Wishes(axis);
    const LayoutSize total = Total(wishes, axis);
    const float room = rectNode()->rect().size()[axis];
    const float spare = std::max(0.0f, room - total.preferred);
    const float perShare = total.flexible > 0 ? spare / total.flexible : 0;
    const float granted = total.preferred > total.min ? (room - total.min) / (total.preferred - total.min) : 0;

    float offset = padding().Start(axis) + (total.flexible > 0 ? 0 : spare * AlignmentAlong(axis));
    for (const auto& [child, size] : wishes) {
        const float cell = Maths::Lerp(size.min, size.preferred, granted) + size.flexible * perShare;
        const float taken = m_control[axis] ? cell : size.preferred;
        if (child) Place(*child, axis, offset + (cell - taken) * AlignmentAlong(axis), taken);
        offset += cell + m_spacing;
    }
}

void LinearLayoutGroup::ArrangeAcross(int axis) {
    const float room = rectNode()->rect().size()[axis] - padding().Total(axis);
    for (const auto& [child, size] : Wishes(axis)) {
        const float most = size.flexible > 0 && m_control[axis] ? room : size.preferred;
        const float taken = std::max(size.min, std::min(room, most));
        if (child) Place(*child, axis, StartOffset(axis, taken), taken);
    }
}

void LinearLayoutGroup::Describe(TypeBuilder<LinearLayoutGroup>& type) {
    type.Base<LayoutGroup>()
        .Property("spacing", &LinearLayoutGroup::spacing, &LinearLayoutGroup::set_spacing)
        .Property("controlWidth", &LinearLayoutGroup::controlWidth, &LinearLayoutGroup::set_controlWidth)
        .Property("controlHeight", &LinearLayoutGroup::controlHeight, &LinearLayoutGroup::set_controlHeight)
        .Property("expandWidth", &LinearLayoutGroup::expandWidth, &LinearLayoutGroup::set_expandWidth)
        .Property("expandHeight", &LinearLayoutGroup::expandHeight, &LinearLayoutGroup::set_expandHeight);
}

void HorizontalLayoutGroup::Describe(TypeBuilder<HorizontalLayoutGroup>& type) {
    type.Base<LinearLayoutGroup>();
}

void VerticalLayoutGroup::Describe(TypeBuilder<VerticalLayoutGroup>& type) {
    type.Base<LinearLayoutGroup>();
}

}  // namespace Zarn::Platform
