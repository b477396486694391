/*
 * Shifts a strip of grid cells along one axis, by drag, by `Next` and `Last`, or by a timer. A
 * drag's snap and a step both end in `EndMove`, which clears `m_isMove` and reports the selection.
 * `OnLateStep` puts the strip back home once it has strayed by a copy's length, which shows the
 * same items because the copies follow each other in the same order. `RefreshList` fills the strip
 * and needs the grid and the item prefab to be set.
 */
#include "ui/widgets/lists/LoopList.h"

#include "platform/motion/tweens/Tweens.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Time.h"
#include "ui/widgets/ActiveChildren.h"

namespace Zarn {
namespace {

constexpr int kCopies = 3;
constexpr float kStepSeconds = 0.3f;
// By axis: the share of a cell that takes a drag on to the next, and how early the strip wraps.
constexpr Vector2 kSnapShare{0.05f, 0.2f};
constexpr Vector2 kWrapSlack{0.1f, 0};

}  // namespace

// The strip's arithmetic takes neighbours to be exactly one cell apart. An unknown direction gives
// 0, on which `SnapTarget` stays put and `OnLateStep` does nothing.
float LoopList::Cell() const {
    const bool isKnown = m_direction == DropDirection::Horizatal || m_direction == DropDirection::Verticle;
    return isKnown ? m_gridLayoutGroup->cellSize()[Axis()] : 0;
}

int LoopList::ActiveCount() const {
    return CountActiveChildren(Grid());
}

int LoopList::ItemCount() const {
    return ActiveCount() / kCopies;
}

// Counts on the active children standing in front of the inactive ones, as `RefreshList` leaves
// them. On a tie the earlier child wins, and with no active child the result is 0.
int LoopList::CenterPosition() const {
    const Vector3 centre = node()->position();
    const auto distance = [&](const Ref<Node>& child) { return Vector3::Distance(child->position(), centre); };
    const auto candidates = std::span(Grid().children()).first(ActiveCount());
    return static_cast<int>(std::ranges::min_element(candidates, {}, distance) - candidates.begin());
}

int LoopList::GetCenterIndex() const {
    const int items = ItemCount();
    // With 5 items there are 15 cells, and position 7 is item 7 % 5 = 2 in the middle copy.
    return items > 0 ? CenterPosition() % items : CenterPosition();
}

std::vector<Ref<SceneObject>> LoopList::GetObjectsByIndex(int index) const {
    std::vector<Ref<SceneObject>> found;
    for (const Ref<Node>& child : Grid().children()) {
        if (child->name() == std::to_string(index)) found.push_back(child->sceneObject());
    }
    return found;
}

void LoopList::ResetPos() {
    // Five items in cells of 100 with three shown give 250 - 150 = 100. The vertical home is the
    // negative of that, as y points up while the cells run down.
    const float home = Cell() * static_cast<float>(ItemCount()) / 2 - Cell() * static_cast<float>(showCount) / 2;
    m_startPos = Grid().anchoredPosition();
    m_startPos[Axis()] = Axis() == 0 ? home : -home;
    Grid().set_anchoredPosition(m_startPos);
}

void LoopList::RefreshList(int itemCount) {
    // Checked first, because the multiplication by `kCopies` below would overflow an int.
    if (itemCount > std::numeric_limits<int>::max() / kCopies) throw OutOfRangeError("Too many items for a carousel.");
    const int needed = kCopies * std::max(0, itemCount);
    // Surplus objects are hidden rather than destroyed, so a later, longer list uses them again.
    for (int surplus = needed; surplus < Grid().childCount(); ++surplus)
        Grid().GetChild(surplus)->sceneObject()->SetActive(false);
    for (int present = Grid().childCount(); present < needed; ++present) Instantiate(m_itemPrb, Ref<Node>(&Grid()));

    const auto items = std::make_shared<Items>();
    for (int position = 0; position < needed; ++position) {
        const Ref<SceneObject> item = Grid().GetChild(position)->sceneObject();
        item->SetActive(true);
        // `GetObjectsByIndex` finds objects by this name. For 4 items position 9 is named "1". The
        // modulo never sees a zero, as the loop does not run for an empty list.
        item->set_name(std::to_string(position % itemCount));
        items->set_Item(item, position % itemCount);
    }
    // Must come before `ReportSelection`, which measures the children's positions to find the
    // centre.
    Layout::RebuildNow(&Grid());
    if (onRefreshItem) onRefreshItem(items);
    ReportSelection();
}

void LoopList::OnBeginDrag(const PointerEventPtr& /*event*/) {
    if (onStartMove) onStartMove();
    m_isMove = true;
    m_dragStartPos = Grid().anchoredPosition();
}

void LoopList::OnDrag(const PointerEventPtr& event) {
    MoveBy(event->delta[Axis()]);
}

// Resting places lie one cell apart, and the nudge before truncation lets a small drag reach the
// next one. With 9 active cells of 100, dragged horizontally from 0 to 10, (10 + 450 - 50) / 100 +
// 0.95 = 5.05 becomes 5, and the target is 50 + 500 - 450 = 100. A drag to 4 gives 4.99, so the
// strip returns to 0.
float LoopList::SnapTarget() const {
    const int axis = Axis();
    const float position = Grid().anchoredPosition()[axis];
    const float cell = Cell();
    if (cell == 0) return position;
    const float halfStrip = cell * static_cast<float>(ActiveCount()) / 2;
    const float nudge = position > m_dragStartPos[axis] ? 1 - kSnapShare[axis] : kSnapShare[axis];
    return cell / 2 + cell * std::trunc((position + halfStrip - cell / 2) / cell + nudge) - halfStrip;
}

void LoopList::OnEndDrag(const PointerEventPtr& /*event*/) {
    Vector2 target = Grid().anchoredPosition();
    target[Axis()] = SnapTarget();
    // A distance of 60 at speed 300 takes 0.2 seconds. A speed of zero or less gives a duration of
    // 0 and avoids the division.
    const float seconds = speed > 0 ? Vector2::Distance(Grid().anchoredPosition(), target) / speed : 0;
    Tweens::AnchoredMove(&Grid(), target, seconds)
        .OnUpdate({this, &LoopList::ReportMove})
        .OnComplete({this, &LoopList::EndMove});
}

void LoopList::Step(float cells) {
    // Claims the strip and tests it in one go: a step during a drag, a snap or another step is
    // dropped before `onStartMove` is called.
    if (std::exchange(m_isMove, true)) return;
    if (onStartMove) onStartMove();
    // Adds just the distance gained since the last call instead of setting a position, so a
    // `ResetPos` in the middle of a step does not disturb the rest of it.
    const auto follow = [this, covered = 0.0f](float now) mutable { MoveBy(now - std::exchange(covered, now)); };
    const float distance = Cell() * (Axis() == 0 ? -cells : cells);
    Tweens::To<float>([] { return 0.0f; }, {this, follow}, distance, kStepSeconds)
        .OnComplete({this, &LoopList::EndMove});
}

void LoopList::MoveBy(float distance) {
    Vector2 position = Grid().anchoredPosition();
    position[Axis()] += distance;
    Grid().set_anchoredPosition(position);
    ReportMove();
}

void LoopList::ReportMove() {
    if (onMove) onMove();
}

void LoopList::EndMove() {
    m_isMove = false;
    ReportSelection();
}

void LoopList::ReportSelection() {
    // An empty strip has no centre object to hand over, so nothing is reported.
    if (onSelectItem && !isDying() && ActiveCount() > 0) onSelectItem(GetCenterIndex(), GetCenterObj());
}

void LoopList::OnEnabled() {
    m_runningTime = 0;
    // The enum's value is the unit's length in seconds: an interval of 10 with the unit of 60
    // makes 600.
    m_maxTime = fAutoIntervalTime * static_cast<float>(eAutoTimeType);
}

void LoopList::OnPhysicsStep() {
    if (!bAutoTiming) return;
    m_runningTime += Time::fixedDeltaTime();
    if (m_runningTime >= m_maxTime) {
        // Subtracting keeps the overshoot, so the intervals do not drift by fractions of a physics
        // step.
        m_runningTime -= m_maxTime;
        m_dueStep = eAutoExcType;
    }
    // A step that falls due during a move waits here until the move ends. There is room for one,
    // so several that fall due in the meantime become a single step.
    if (m_dueStep && !m_isMove) Step(std::exchange(m_dueStep, std::nullopt) == AutoExcType::Last ? -1 : 1);
}

void LoopList::OnLateStep() {
    const int axis = Axis();
    const float copyLength = Cell() * static_cast<float>(ItemCount());
    // With 5 cells of 100 the strip wraps at 499.9 units from home horizontally and at 500
    // vertically. The first test keeps an empty strip from being reset on each late step.
    if (copyLength <= 0 || std::abs(Grid().anchoredPosition()[axis] - m_startPos[axis]) < copyLength - kWrapSlack[axis])
        return;
    ResetPos();
    // The centre object now belongs to another copy. During a move the report is left to
    // `EndMove`.
    if (!m_isMove) ReportSelection();
}

void LoopList::Describe(TypeBuilder<LoopList>& type) {
    using T = LoopList;
    type.Base<Component>()
        .Field("m_direction", &T::m_direction)
        .Field("showCount", &T::showCount)
        .Field("m_gridLayoutGroup", &T::m_gridLayoutGroup)
        .Field("m_itemPrb", &T::m_itemPrb)
        .Field("speed", &T::speed)
        .Field("bAutoTiming", &T::bAutoTiming)
        .Field("eAutoTimeType", &T::eAutoTimeType)
        .Field("eAutoExcType", &T::eAutoExcType)
        .Field("fAutoIntervalTime", &T::fAutoIntervalTime)
        .Method("RefreshList", &T::RefreshList)
        .Method("ResetPos", &T::ResetPos)
        .Method("Next", &T::Next)
        .Method("Last", &T::Last)
        .Method("GetCenterIndex", &T::GetCenterIndex)
        .Method("GetCenterObj", &T::GetCenterObj)
        .Method("GetObjectsByIndex", &T::GetObjectsByIndex);
    type.Field("onRefreshItem", &T::onRefreshItem).Transient();
    type.Field("onMove", &T::onMove).Transient();
    type.Field("onStartMove", &T::onStartMove).Transient();
    type.Field("onSelectItem", &T::onSelectItem).Transient();
}

}  // namespace Zarn
