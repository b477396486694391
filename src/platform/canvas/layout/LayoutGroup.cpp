#include "platform/canvas/layout/LayoutGroup.h"

#include "platform/canvas/layout/LayoutOverride.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

Vector2 With(Vector2 vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

}  // namespace

void Padding::Describe(TypeBuilder<Padding>& type) {
    type.ValueType()
        .Factory([](float left, float right, float top, float bottom) { return Padding{left, right, top, bottom}; })
        .Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
}

std::vector<Ref<RectNode>> LayoutGroup::LayoutChildren() const {
    std::vector<Ref<RectNode>> children;
    for (const Ref<Node>& child : node()->children()) {
        Ref<RectNode> rect = child.As<RectNode>();
        if (!rect || !child->sceneObject()->activeInHierarchy()) continue;
        const auto* given = FindRunning<LayoutOverride>(*child);
        if (!given || !given->ignoreLayout()) children.push_back(std::move(rect));
    }
    return children;
}

float LayoutGroup::AlignmentAlong(int axis) const {
    const int place = static_cast<int>(m_childAlignment);
    const int step = axis == 0 ? place % 3 : place / 3;
    return 0.5f * static_cast<float>(step);
}

float LayoutGroup::StartOffset(int axis, float contentSize) const {
    const float spare = rectNode()->rect().size()[axis] - m_padding.Total(axis) - contentSize;
    return m_padding.Start(axis) + spare * AlignmentAlong(axis);
}

void LayoutGroup::Place(RectNode& child, int axis, float offset, float size) {
    const int sized = SizesChildren(axis) ? RectNode::kDrivenSize : 0;
    child.MarkDriven(*this, RectNode::kDrivenAnchors | RectNode::kDrivenPosition | sized);

    const float edge = axis == 0 ? 0 : 1;
    const float pivot = child.pivot()[axis];
    const float position = axis == 0 ? offset + size * pivot : -offset - size * (1 - pivot);
    child.set_anchorMin(With(child.anchorMin(), axis, edge));
    child.set_anchorMax(With(child.anchorMax(), axis, edge));
    child.set_sizeDelta(With(child.sizeDelta(), axis, size));
    child.set_anchoredPosition(With(child.anchoredPosition(), axis, position));
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type) {
    type.Base<LayoutController>()
        .Property("padding", &LayoutGroup::padding, &LayoutGroup::set_padding)
        .Property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::set_childAlignment);
}

}  // namespace Zarn::Platform
