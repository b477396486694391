/*
 * Shifts the marked children sideways by their height plus that of the content, so a row's x
 * depends on where it stands in the view. OnLateStep notices that the content has moved and calls
 * RefreshLayout, which binds again if the active children differ from those remembered, then
 * shifts each one.
 */
#include "ui/widgets/layouts/SuperTiltLayout.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/App.h"
#include "ui/widgets/ActiveChildren.h"

namespace Zarn {

void SuperTiltLayout::ReBindChild() {
    m_childs = sceneObject()->GetComponentsInChildren<TiltChild>();
    m_BindChildRoots.clear();
    for (const Ref<Node>& child : rectNode()->children()) {
        if (IsActiveChild(child)) m_BindChildRoots.insert(child);
    }
}

bool SuperTiltLayout::HaveChildrenChanged() const {
    // The count alone would miss one child being hidden while another is shown.
    const auto isNew = [this](const Ref<Node>& child) {
        return IsActiveChild(child) && !m_BindChildRoots.contains(child);
    };
    return CountActiveChildren(*node()) != std::ssize(m_BindChildRoots) ||
           std::ranges::any_of(node()->children(), isNew);
}

void SuperTiltLayout::OnLateStep() {
    const float y = rectNode()->anchoredPosition().y;
    // m_posY starts at the lowest float, so the first step lays out. Outside play mode every step
    // does.
    if (y == m_posY && App::isPlaying) return;
    // New children get their places from a layout group only after this step, so the next frame lays out once more.
    if (!HaveChildrenChanged()) m_posY = y;
    RefreshLayout();
}

void SuperTiltLayout::RefreshLayout() {
    if (!sceneObject()->activeInHierarchy()) return;
    if (m_forceReBind || HaveChildrenChanged()) ReBindChild();
    // Runs over a copy, so a rebind during the loop would not disturb it.
    for (const Ref<TiltChild>& child : std::vector(m_childs)) {
        if (child) Shift(*child);
    }
}

void SuperTiltLayout::Shift(TiltChild& child) const {
    // With slope 1 and no offset, a row at -100 in content at 30 gets x = -70.
    if (!m_isAnchoredPosition)
        return child.SetLocalX(m_offsetX + m_slope * (child.RowY(*node()) + node()->localPosition().y));

    RectNode& own = *child.rectNode();
    // A child lying directly in the layout is its own row; otherwise the parent it had at creation
    // gives the height.
    const RectNode& row = child.parentRectTrans() == rectNode() ? own : *child.parentRectTrans();
    const float height = row.anchoredPosition().y + rectNode()->anchoredPosition().y;
    own.set_anchoredPosition({m_offsetX + m_slope * height, own.anchoredPosition().y});
}

void SuperTiltLayout::Describe(TypeBuilder<SuperTiltLayout>& type) {
    using T = SuperTiltLayout;
    type.Base<CanvasElement>()
        .Field("m_slope", &T::m_slope)
        .Field("m_forceReBind", &T::m_forceReBind)
        .Field("m_isAnchoredPosition", &T::m_isAnchoredPosition)
        .Field("m_offsetX", &T::m_offsetX)
        .Method("ReBindChild", &T::ReBindChild)
        .Method("RefreshLayout", &T::RefreshLayout);
}

}  // namespace Zarn
