/*
 * Tests the cells of a large grid against a box in world space and tells the owner what changed
 * since the last test. `SpawnList` computes the cells' centres and the rect's size, then `OnFrame`
 * repeats the test whenever the node has moved far enough. The owner answers the callbacks by
 * placing its objects with `SetChildPos`. `m_visible` and `m_localPositions` share their indexes
 * and are resized together. Outside play, `Arrange` places the actual children with the same
 * arithmetic.
 */
#include "ui/widgets/lists/UISuperLayoutGroup.h"

#include <algorithm>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasSpace.h"
#include "platform/canvas/graphics/Masks.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/App.h"
#include "script/HotScriptMgr.h"
#include "ui/panels/UIMgr.h"

namespace Zarn {
namespace {

constexpr float kMargin = 200;  // Canvas units around the view, in which cells are filled ahead of time.
constexpr float kRefreshSquaredMove = 12.5f;
constexpr int kMostCells = 10'000'000;  // Each takes memory, and the system ends a process that asks for too much.

}  // namespace

void UISuperLayoutGroup::OnCreate() {
    m_lastPos = node()->localPosition();
    RefreshVisibleSize();
}

void UISuperLayoutGroup::RefreshVisibleSize() {
    if (!App::isPlaying) return;
    const RectNode& canvas = *UIMgr::Inst().mainCanvas()->rectNode();
    Rect box = CanvasSpace::WorldEdges(canvas);
    // A stencil mask above this object takes precedence; a rect mask is looked for just when there
    // is none.
    Ref<CanvasMask> mask = sceneObject()->GetComponentInParent<StencilMask>();
    if (!mask) mask = sceneObject()->GetComponentInParent<RectMask>();
    if (mask) box = CanvasSpace::Intersection(box, CanvasSpace::WorldEdges(*mask->rectNode()));

    // The margin is given in canvas units and the box in world units: at a canvas scale of 0.01 it
    // adds 2 on each side.
    const Vector2 margin = canvas.lossyScale().xy() * kMargin;
    m_visibleSize = Rect::MinMax(box.min() - margin, box.max() + margin);
}

void UISuperLayoutGroup::ComputeCells(int count) {
    const Grid grid = GridFor(count);
    // All cells start as invisible, so the refresh that follows reports the whole visible set as
    // new.
    m_visible.assign(count, false);
    m_localPositions.resize(count);
    for (int index = 0; index < count; ++index) {
        const Vector2 centre = CellOffset(grid, index) + cellSize() / 2;
        // Offsets count downwards from the top left corner while y points up. An offset of (0, 50)
        // with cells of 100 by 50 gives the centre (50, -75).
        m_localPositions[index] = {centre.x, -centre.y};
    }

    // Rows that fill horizontally make the grid grow downwards, hence axis 1. That axis is set to
    // the content's extent, while the other is merely raised to its minimum.
    const int growing = startAxis() == GridAxis::Horizontal ? 1 : 0;
    const Vector2 least{minHorizontalSize, minVerticalSize};
    Vector2 size = rectNode()->sizeDelta();
    size[growing] = count > 0 ? std::max(Extent(growing, grid.lines), least[growing]) : least[growing];
    if (count > 0) size[1 - growing] = std::max(size[1 - growing], least[1 - growing]);
    rectNode()->set_sizeDelta(size);
}

void UISuperLayoutGroup::SpawnList(int count) {
    // Must precede the allocation, where a negative count would turn into a huge unsigned size.
    if (count < 0 || count > kMostCells)
        throw OutOfRangeError("A list cannot have " + std::to_string(count) + " cells.");
    ComputeCells(count);
    RefreshVisible();
}

// The item has to be a child of this node, since its local position is taken from the cell table.
// The centre pivot matches the table, which holds centres.
void UISuperLayoutGroup::SetChildPos(const Ref<Node>& item, int index) {
    constexpr Vector2 kCentre{0.5f, 0.5f};
    const Vector2 position = m_localPositions[CheckIndex(index, m_localPositions.size())];
    const Ref<RectNode> rect = item->sceneObject()->RequireRectNode();
    rect->MarkDriven(*this, RectNode::kDrivenAll);
    rect->set_anchorMin(kCentre);
    rect->set_anchorMax(kCentre);
    rect->set_pivot(kCentre);
    rect->set_sizeDelta(cellSize());
    rect->set_localPosition(Vector3::From(position));
}

void UISuperLayoutGroup::OnFrame() {
    // The threshold is a squared distance, so about 3.5 units of movement trigger a refresh. Slow
    // movement adds up, because `m_lastPos` changes only on a refresh. A moved parent does not
    // alter the local position and needs an explicit `RefreshVisible`.
    if (App::isPlaying && (node()->localPosition() - m_lastPos).sqrMagnitude() >= kRefreshSquaredMove) RefreshVisible();
}

void UISuperLayoutGroup::RefreshVisible() {
    m_lastPos = node()->localPosition();
    const Vector2 origin = node()->position().xy();
    const Vector2 scale = node()->lossyScale().xy();
    // Widening the box by half a cell lets a test of the centre alone stand for an overlap test.
    // Subtracting the origin once spares adding it to each cell.
    const Vector2 half = Vector2::Scale(cellSize(), scale) / 2;
    const Vector2 min = m_visibleSize.min() - half - origin;
    const Vector2 max = m_visibleSize.max() + half - origin;

    std::vector<int> appeared;
    std::vector<int> vanished;
    // Walks in step with `m_localPositions`, and its distance from the start is the cell's index.
    char* told = m_visible.data();
    for (const Vector2 local : m_localPositions) {
        const Vector2 centre = Vector2::Scale(local, scale);
        const bool isVisible = centre.y >= min.y && centre.y <= max.y && centre.x >= min.x && centre.x <= max.x;
        if (*told != static_cast<char>(isVisible)) {
            *told = static_cast<char>(isVisible);
            (isVisible ? appeared : vanished).push_back(static_cast<int>(told - m_visible.data()));
        }
        ++told;
    }
    // Cells that left are told first, so an owner can reuse their objects for those that appeared.
    // The flags are already up to date when either callback runs.
    if (onInvisible) onInvisible(std::move(vanished));
    if (onVisible) onVisible(std::move(appeared));
}

void UISuperLayoutGroup::Clear() {
    if (!HotScriptMgr::appQuit) std::ranges::fill(m_visible, false);
}

void UISuperLayoutGroup::Arrange(int /*axis*/) {
    if (App::isPlaying) return;
    // Comes before the children are placed, because their positions are measured from this corner.
    rectNode()->set_pivot({0, 1});
    const std::vector<Ref<RectNode>> children = LayoutChildren();
    ComputeCells(static_cast<int>(children.size()));
    int index = 0;
    for (const Ref<RectNode>& child : children) SetChildPos(child, index++);
}

void UISuperLayoutGroup::Describe(TypeBuilder<UISuperLayoutGroup>& type) {
    using T = UISuperLayoutGroup;
    type.Base<GridLayoutGroup>()
        .Field("minHorizontalSize", &T::minHorizontalSize)
        .Field("minVerticalSize", &T::minVerticalSize)
        .Method("SpawnList", &T::SpawnList)
        .Method("SetChildPos", &T::SetChildPos)
        .Method("RefreshVisible", &T::RefreshVisible)
        .Method("RefreshVisibleSize", &T::RefreshVisibleSize)
        .Method("Clear", &T::Clear);
    type.Field("onVisible", &T::onVisible).Transient();
    type.Field("onInvisible", &T::onInvisible).Transient();
}

}  // namespace Zarn
