/*
 * Moves a node with the pointer and restores it from the home that `OnCreate` records: parent,
 * sibling index and local position. `OnBeginDrag` opens the drag, and the move and end handlers do
 * nothing unless `m_inDrag` is set. `CancelDrag` merely raises a flag, which the next move or end
 * event turns into a silent stop.
 */
#include "ui/widgets/drag/UIObjectDrag.h"

#include "platform/canvas/CanvasSpace.h"
#include "platform/device/display/Input.h"
#include "platform/motion/tweens/Tweens.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/panels/UIMgr.h"

namespace Zarn {

void UIObjectDrag::OnCreate() {
    if (!m_followNode) return;
    m_oriChildIndex = m_followNode->GetSiblingIndex();
    m_orgPos = m_followNode->localPosition();
    const Ref<Node>& parent = m_followNode->parent();
    m_followNodeOrgParent = parent ? parent->sceneObject() : nullptr;
    // Settled once, here, because during a drag the parent is the canvas and would no longer tell
    // where the node belongs.
    m_followParentIsChild = parent && parent->IsChildOf(*node());
}

void UIObjectDrag::SetCameraAndCanvas(const Ref<Camera>& camera, const Ref<Canvas>& canvas) {
    m_camera = camera;
    m_canvasRectTrans = canvas->rectNode();
}

Ref<RectNode> UIObjectDrag::GetCanvasRect() {
    // The first call fixes the result, so `SetCameraAndCanvas` has to come earlier to affect where
    // the node is lifted to.
    if (!m_canvaTrans) m_canvaTrans = m_canvasRectTrans ? m_canvasRectTrans : UIMgr::Inst().mainCanvas()->rectNode();
    return m_canvaTrans;
}

void UIObjectDrag::Follow() {
    if (!m_followNode || !m_isFollow) return;
    const Vector2 pointer = Input::mousePosition();
    m_followNode->set_position(
        m_camera && m_canvasRectTrans
            ? CanvasSpace::ScreenToWorld(*m_canvasRectTrans, pointer, m_camera).value_or(Vector3{})
            : UIMgr::Inst().ScreenPointToUI(pointer));
}

void UIObjectDrag::OnBeginDrag(const PointerEventPtr& /*event*/) {
    if (!isEnable || !m_followNode || !m_isFollow) return;
    // Taken before the change of parent, which may move the node.
    m_startDragPos = m_followNode->position();
    // A glide left over from the last drop would otherwise go on moving the node against the
    // pointer.
    m_resetPosTween.Kill();
    m_followNode->SetParent(GetCanvasRect(), false);
    Follow();
    m_inDrag = true;
    // A cancellation made between drags must not end this one.
    m_isCancelDrag = false;
    Report(kBegin);
}

void UIObjectDrag::OnDrag(const PointerEventPtr& /*event*/) {
    if (!isEnable || !m_inDrag) return;
    // Once cancelled, the drag is closed here, so `OnEndDrag` later returns early and neither
    // restores the node nor reports.
    m_inDrag = !m_isCancelDrag;
    if (!m_inDrag) return;
    Follow();
    Report(kMove);
}

void UIObjectDrag::OnEndDrag(const PointerEventPtr& /*event*/) {
    if (!isEnable || !m_inDrag) return;
    m_inDrag = !m_isCancelDrag;
    if (!m_inDrag || !m_followNode) return;
    if (m_autoRestoration) Restore();
    m_inDrag = false;
    // Reported last, when the drag is closed and the way back has begun; a callback can still call
    // `ResetPos` to cut the glide short.
    Report(kEnd);
}

void UIObjectDrag::OnClick(const PointerEventPtr& /*event*/) {
    if (isEnable && !m_inDrag && onClick) onClick();
}

void UIObjectDrag::Report(Phase phase) {
    if (onDrag) onDrag(phase);
}

void UIObjectDrag::Restore() {
    // A speed of zero or less also means a jump, which keeps it out of the division below.
    if (!m_needPlayResetAni || autoRestorationSpeed <= 0) return ResetPos();
    // At the default speed of 20 a distance of 100 takes 10 / 20 = 0.5 s and one of 400 takes 1 s:
    // four times the way, twice the time.
    const float seconds = std::sqrt(Vector3::Distance(m_followNode->position(), m_startDragPos)) / autoRestorationSpeed;
    m_resetPosTween = Tweens::Move(m_followNode, m_startDragPos, seconds).OnComplete({this, &UIObjectDrag::ResetPos});
}

void UIObjectDrag::ResetPos() {
    if (!m_followNode) return;
    m_resetPosTween.Kill();
    if (m_followParentIsChild) {
        // The order matters: the sibling index counts within the parent, and the local position is
        // relative to it.
        m_followNode->SetParent(m_followNodeOrgParent->node(), false);
        m_followNode->SetSiblingIndex(m_oriChildIndex);
    }
    m_followNode->set_localPosition(m_orgPos);
}

void UIObjectDrag::OnEnabled() {
    if (!OwnsNode()) return;
    // A node that still hangs under the canvas does not follow this object's active state, so it
    // is switched by hand.
    m_followNode->sceneObject()->SetActive(true);
    ResetPos();
}

void UIObjectDrag::OnDisabled() {
    if (!OwnsNode()) return;
    m_resetPosTween.Kill();
    m_followNode->sceneObject()->SetActive(false);
    // The parent is left as it is; `ResetPos` puts the node back under it on the next enabling.
    m_followNode->set_localPosition(m_orgPos);
}

void UIObjectDrag::OnDestroyed() {
    if (!OwnsNode()) return;
    m_resetPosTween.Kill();
    Destroy(m_followNode->sceneObject());
}

void UIObjectDrag::OnPause(bool paused) {
    if (!paused || !m_inDrag) return;
    // Ends the drag before the flag is raised, since a raised flag would skip the return and the
    // report. The flag then stops a drag that `OnEndDrag` ignored because `isEnable` was off.
    OnEndDrag(nullptr);
    m_isCancelDrag = true;
}

void UIObjectDrag::Describe(TypeBuilder<UIObjectDrag>& type) {
    using T = UIObjectDrag;
    type.Base<Component>()
        .Field("m_followNode", &T::m_followNode)
        .Field("m_isFollow", &T::m_isFollow)
        .Field("m_autoRestoration", &T::m_autoRestoration)
        .Field("autoRestorationSpeed", &T::autoRestorationSpeed)
        .Field("m_needPlayResetAni", &T::m_needPlayResetAni)
        .Method("SetCameraAndCanvas", &T::SetCameraAndCanvas)
        .Method("GetCanvasRect", &T::GetCanvasRect)
        .Method("Follow", &T::Follow)
        .Method("ResetPos", &T::ResetPos)
        .Method("CancelDrag", &T::CancelDrag);
    type.Field("isEnable", &T::isEnable).Transient();
    type.Field("onDrag", &T::onDrag).Transient();
    type.Field("onClick", &T::onClick).Transient();
}

}  // namespace Zarn
