/*
 * Works out a node's local position and rectangle from its anchors, pivot, anchored position and
 * size delta. Setters store a value and call `FitToParent`, which passes a changed rectangle on to
 * the children. Setting the local position goes the other way and derives the anchored position
 * from it.
 */
#include "platform/scene/RectNode.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {

void RectNode::Change(Vector2& setting, Vector2 value) {
    if (std::exchange(setting, value) != value) FitToParent();
}

Vector2 RectNode::offsetMin() const {
    // With the default pivot (0.5, 0.5) and size delta (100, 100), an anchored position of (0, 0)
    // gives (-50, -50) here and (50, 50) for `offsetMax`.
    return m_anchoredPosition - Vector2::Scale(m_sizeDelta, m_pivot);
}

void RectNode::SetOffsets(Vector2 min, Vector2 max) {
    m_sizeDelta = max - min;
    m_anchoredPosition = min + Vector2::Scale(m_sizeDelta, m_pivot);
    FitToParent();
}

void RectNode::SetSize(int axis, float size) {
    Vector2 delta = m_sizeDelta;
    // The size delta is what the span lacks: for a span 300 wide, a size of 200 is stored as -100.
    delta[axis] = size - AnchorSpan().size()[axis];
    set_sizeDelta(delta);
}

void RectNode::set_localPosition(Vector3 position) {
    m_anchoredPosition = position.xy() - AnchorPoint();
    Node::set_localPosition(position);
}

void RectNode::MarkDriven(Component& driver, int properties) {
    m_driver = &driver;
    m_drivenProperties = properties;
}

Rect RectNode::AnchorSpan() const {
    const auto* above = dynamic_cast<const RectNode*>(parent().get());
    // A root, or a child of a plain node, has no outer rectangle to follow and gets a default
    // `Rect`.
    const Rect outer = above ? above->m_rect : Rect{};
    return Rect::MinMax(outer.min() + Vector2::Scale(outer.size(), m_anchorMin),
                        outer.min() + Vector2::Scale(outer.size(), m_anchorMax));
}

Vector2 RectNode::AnchorPoint() const {
    const Rect span = AnchorSpan();
    return span.min() + Vector2::Scale(span.size(), m_pivot);
}

void RectNode::FitToParent() {
    // Calls the base's setter, because the override here would derive the anchored position anew
    // from the result.
    Node::set_localPosition(Vector3::From(AnchorPoint() + m_anchoredPosition, localPosition().z));

    const Vector2 size = AnchorSpan().size() + m_sizeDelta;
    // Puts the pivot at (0, 0): a size of (200, 100) with the pivot (0.25, 0.5) gives a corner at
    // (-50, -50).
    const Rect rect{-size.x * m_pivot.x, -size.y * m_pivot.y, size.x, size.y};
    // Children depend on this rectangle and not on where the node lies, so a mere move ends here.
    if (std::exchange(m_rect, rect) == rect) return;
    // By position, since a child's `OnRectChanged` may change the list during the walk.
    for (std::size_t index = 0; index < children().size(); ++index) {
        if (Node* child = children()[index].get()) child->FitToParent();
    }
    if (sceneObject()) sceneObject()->Announce(&Component::OnRectChanged);
}

void RectNode::Describe(TypeBuilder<RectNode>& type) {
    type.Base<Node>()
        .Property("anchorMin", &RectNode::anchorMin, &RectNode::set_anchorMin)
        .Property("anchorMax", &RectNode::anchorMax, &RectNode::set_anchorMax)
        .Property("pivot", &RectNode::pivot, &RectNode::set_pivot)
        .Property("sizeDelta", &RectNode::sizeDelta, &RectNode::set_sizeDelta)
        .Property("anchoredPosition", &RectNode::anchoredPosition, &RectNode::set_anchoredPosition)
        .Property("rect", &RectNode::rect)
        .Property("drivenProperties", &RectNode::drivenProperties)
        .Method("SetSize", &RectNode::SetSize);
    type.Property("offsetMin", &RectNode::offsetMin, &RectNode::set_offsetMin).Transient();
    type.Property("offsetMax", &RectNode::offsetMax, &RectNode::set_offsetMax).Transient();
}

}  // namespace Zarn::Platform
