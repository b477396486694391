/*
 * Turns a drag over a scrolling list into pulling one item out of it. `OnBeginDrag` picks the
 * candidate `m_clickNode`, `OnDrag` waits until the movement counts as a pull, and from then on
 * `m_isFishUp` marks the item as out. Letting go starts a glide, kept per item in `m_glides` with
 * its home, so several items can be on their way back while another is pulled. Homes are local
 * positions.
 */
#include "ui/widgets/drag/UIScrollDrag.h"

#include "core/tools/Tools.h"
#include "platform/canvas/CanvasSpace.h"
#include "platform/canvas/pointer/PointerRouter.h"
#include "platform/motion/tweens/Tweens.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/panels/UIMgr.h"

namespace Zarn {
namespace {

constexpr float kReferencePixels = 1080;
// At the default speed a glide lasts this long for a distance of 90000, whose root is 300; shorter
// ones take less.
constexpr float kSkippedGlideSeconds = 1;

}  // namespace

void UIScrollDrag::OnCreate() {
    if (!m_scrollRect) return;
    // Measured once, so a scroll view that moves later is still judged by its first place. Without
    // a camera the width check is skipped.
    m_bounds = CanvasSpace::WorldEdges(*m_scrollRect->rectNode());
    if (const Ref<Canvas> canvas = sceneObject()->GetComponentInParent<Canvas>())
        m_camera = canvas->rootCanvas()->camera;
}

void UIScrollDrag::OnBeginDrag(const PointerEventPtr& /*event*/) {
    StopScrolling();
    // A second finger, or a lost release, must not strand the item that is out.
    if (m_isFishUp) ForceResetToOrgPosition();
    m_startPos = Input::mousePosition();
    // An appointed item wins over whatever lies under the pointer. If neither gives an item, the
    // whole drag is ignored here.
    m_clickNode = m_appointChild;
    if (m_clickNode) return;
    if (const Ref<Graphic> hit = PointerRouter::RayCast(m_startPos))
        m_clickNode = hit->GetComponent<UIScrollDragChild>();
}

void UIScrollDrag::OnDrag(const PointerEventPtr& event) {
    if (!m_clickNode) return;
    if (m_isFishUp) {
        StopScrolling();
        FollowPointer();
        if (onDrag) onDrag(Item(m_clickNode));
    } else if (IsPull(event->delta)) {
        PullOut(event);
    }
}

bool UIScrollDrag::IsPull(Vector2 step) const {
    const Vector2 pointer = Input::mousePosition();
    if (boundaryRestrictions && m_camera) {
        const float x = Tools::ScreenToWorldPoint(m_camera, Vector3::From(pointer)).x;
        if (x < m_bounds.min().x || x > m_bounds.max().x) return false;
    }
    // With the default ratio of 2, a step of 3 across and 8 up passes, as 8 > 6, while 5 across
    // and 8 up fails. The default distance of 0.02 asks for a rise of more than 21.6 pixels since
    // the start.
    return step.y > 0 && step.y > fishUpJudgeRatio * std::abs(step.x) &&
           pointer.y / kReferencePixels - m_startPos.y / kReferencePixels > fishUpJudgeDistance;
}

void UIScrollDrag::PullOut(const PointerEventPtr& event) {
    // An item caught in mid-glide is not at home, so its home comes from the glide. This must
    // precede `SetHightLayer`, because killing the glide takes the raised layer away.
    m_clickNodeOrgPos = StopGlide(m_clickNode).value_or(m_clickNode->node()->localPosition());
    // The scroll view is told that its drag is over, as the pointer now moves the item.
    if (m_scrollRect) m_scrollRect->OnEndDrag(event);
    m_isFishUp = true;
    m_clickNode->SetHightLayer();
    if (onBeginDrag) onBeginDrag(Item(m_clickNode));
}

void UIScrollDrag::FollowPointer() {
    m_clickNode->node()->set_position(UIMgr::Inst().ScreenPointToUI(Input::mousePosition()));
}

void UIScrollDrag::OnLateStep() {
    // Keeps the item under the pointer also when no drag event arrives, for instance while the
    // pointer rests.
    if (m_isFishUp && m_clickNode) FollowPointer();
}

void UIScrollDrag::OnEndDrag(const PointerEventPtr& event) {
    const Item item = m_clickNode;
    // The flag is cleared first, so a callback that calls `ForceResetToOrgPosition` does not end
    // the pull a second time.
    if (!std::exchange(m_isFishUp, false) || !item) return;
    StopScrolling();
    // Before the callback, which may well put the item back at once or disable the list.
    if (event) GlideBack(item, m_clickNodeOrgPos);
    if (onEndDrag) onEndDrag(item);
}

void UIScrollDrag::GlideBack(const Item& item, Vector3 home) {
    // A distance of 900 at the default speed takes 30 / 300 = 0.1 s. A speed of zero or less gives
    // a duration of 0.
    const float root = std::sqrt(Vector3::Distance(item->node()->localPosition(), home));
    const Action land{this, [this, item] {
                          m_glides.erase(item);
                          if (item) item->CancelHightLayer();
                      }};
    m_glides[item] = {
        Tweens::LocalMove(item->node(), home, autoRestorationSpeed > 0 ? root / autoRestorationSpeed : 0).OnKill(land),
        home};
}

std::optional<Vector3> UIScrollDrag::StopGlide(const Item& item) {
    // Taken out of the map before the kill, whose callback erases the same key; the home thus
    // stays readable until the return.
    const auto entry = m_glides.extract(item);
    if (!entry) return std::nullopt;
    entry.mapped().tween.Kill();
    return entry.mapped().home;
}

void UIScrollDrag::ForceResetToOrgPosition() {
    // An item that is neither out nor gliding has no home here and is left where it is.
    const std::optional<Vector3> home = m_isFishUp ? m_clickNodeOrgPos : StopGlide(m_clickNode);
    if (home && m_clickNode) {
        m_clickNode->node()->set_localPosition(*home);
        m_clickNode->CancelHightLayer();
    }
    OnEndDrag(nullptr);
}

void UIScrollDrag::OnPause(bool paused) {
    if (paused && m_isFishUp) ForceResetToOrgPosition();
}

void UIScrollDrag::OnDisabled() {
    ForceResetToOrgPosition();
    // The map is emptied first, because each kill runs a callback that erases from `m_glides` and
    // would otherwise upset this loop.
    for (const auto& [item, glide] : std::exchange(m_glides, {})) {
        glide.tween.Goto(kSkippedGlideSeconds);
        glide.tween.Kill();
    }
}

void UIScrollDrag::StopScrolling() {
    if (m_scrollRect) m_scrollRect->StopMovement();
}

void UIScrollDrag::Describe(TypeBuilder<UIScrollDrag>& type) {
    using T = UIScrollDrag;
    type.Base<Component>()
        .Field("fishUpJudgeRatio", &T::fishUpJudgeRatio)
        .Field("fishUpJudgeDistance", &T::fishUpJudgeDistance)
        .Field("m_scrollRect", &T::m_scrollRect)
        .Field("m_appointChild", &T::m_appointChild)
        .Field("autoRestorationSpeed", &T::autoRestorationSpeed)
        .Field("boundaryRestrictions", &T::boundaryRestrictions)
        .Method("ForceResetToOrgPosition", &T::ForceResetToOrgPosition);
    type.Field("onBeginDrag", &T::onBeginDrag).Transient();
    type.Field("onDrag", &T::onDrag).Transient();
    type.Field("onEndDrag", &T::onEndDrag).Transient();
}

}  // namespace Zarn
