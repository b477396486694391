/*
 * Shows a long list through a few reused items. Initialize fills the first window, and OnFrame
 * then watches the content's height and has LoadAtBottom or LoadAtTop carry items from one end to
 * the other. Fill hands each item to the onVisible handler and measures it, and Reanchor stacks
 * the window from the content's top again. m_CurShowChildList holds the items for indices
 * m_UpIndex to DownIndex(), so deque and index must change together. The handler may restart or
 * destroy the list, so a false Fill means that the caller must touch nothing more.
 */
#include "ui/widgets/lists/InfiniteList.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/text/Format.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {
namespace {

constexpr int kMaxLoadsPerFrame = 6;
constexpr float kEdgeMargin = 100;  // Canvas units.
constexpr float kLeastMove = 0.0001f;

float YOf(const CanvasElement& element) {
    return element.rectNode()->anchoredPosition().y;
}

void SetY(const CanvasElement& element, float y) {
    element.rectNode()->set_anchoredPosition({element.rectNode()->anchoredPosition().x, y});
}

}  // namespace

void InfiniteList::SetUp() {
    if (std::exchange(m_isSetUp, true)) return;
    m_scrollView = sceneObject()->GetComponentInParent<ScrollView>();
    RectNode& content = *rectNode();
    content.MarkDriven(*this, RectNode::kDrivenAll);
    // Hung from the top edge of its parent, the content has y = 0 at the start of the list, and y
    // grows as it scrolls towards the end. Initialize and OnFrame count on this.
    content.set_anchorMin({0, 1});
    content.set_anchorMax({1, 1});
    content.set_pivot({0, 1});
    if (m_ChildPrb) m_ChildPrb->SetActive(false);
}

void InfiniteList::OnEnabled() {
    if (const std::optional<Start> waiting = std::exchange(m_waiting, std::nullopt))
        Initialize(waiting->totalCount, waiting->showCount, waiting->reversal);
}

InfiniteList::Item InfiniteList::PooledItem(std::size_t position) {
    // Initialize asks for positions in rising order from 0, so the pool is never more than one
    // item short.
    if (position < m_AllChildList.size()) return m_AllChildList[position];
    Item item = Instantiate(m_ChildPrb, node());
    item->set_name(std::to_string(position + 1));
    m_AllChildList.push_back(item);
    return item;
}

bool InfiniteList::Fill(const Item& item, int index) {
    // Read before the handler runs: if it calls Initialize, the number differs afterwards and the
    // caller's position and index belong to a list that has been replaced.
    const std::uint32_t generation = m_generation;
    item->SetIndex(index);
    if (onVisible) onVisible(item);
    if (generation != m_generation || isDying()) return false;
    // Measured after the handler, whose content decides the height.
    item->UpdateSize();
    return true;
}

void InfiniteList::Initialize(int totalCount, int showCount, bool reversal) {
    SetUp();
    if (!m_scrollView) throw NullReferenceError(Format("{0} is not on a ScrollView's content.", Where()));
    if (!m_ChildPrb) throw NullReferenceError(Format("{0} has no item template, m_ChildPrb.", Where()));
    // Counted before the inactive case returns, so even a start that has to wait stops a fill in
    // progress.
    ++m_generation;
    // Items are measured by the layout, which leaves what is inactive alone.
    m_waiting.reset();
    if (!isActiveAndEnabled()) {
        m_waiting = Start{totalCount, showCount, reversal};
        return;
    }
    m_TotalCount = totalCount;
    // A showCount of 10 for 3 entries gives 3, and negative counts give 0.
    const int count = std::max(0, std::min(showCount, totalCount));
    m_CurShowChildList.clear();
    for (std::size_t surplus = count; surplus < m_AllChildList.size(); ++surplus)
        m_AllChildList[surplus]->SetActive(false);
    // Reanchor reads the front item, so an empty window must not get that far.
    if (count == 0) return;

    // Reversed, 100 entries with 10 items begin at 90 and show 90 to 99.
    m_UpIndex = reversal ? totalCount - count : 0;
    for (int position = 0; position < count; ++position) {
        const Item item = PooledItem(position);
        // Earlier scrolling may have mixed the siblings, so their order is made to follow the list
        // again.
        item->node()->SetAsLastSibling();
        m_CurShowChildList.push_back(item);
        item->SetActive(true);
        if (!Fill(item, m_UpIndex + position)) return;
        SetY(*item, 0);
    }
    Reanchor();
    if (count < totalCount) WarnIfTooFew();
    // Content 1000 high in a view of 600 starts at 400, with its end in sight; content that fits
    // starts at 0.
    m_LastPositionY = reversal ? std::max(0.0f, rectNode()->rect().height - Viewport().height) : 0;
    SetY(*this, m_LastPositionY);
}

void InfiniteList::OnFrame() {
    const float y = YOf(*this);
    if (!m_CurShowChildList.empty() && rectNode()->rect().height > Viewport().height) {
        const InfiniteListChild& last = *m_CurShowChildList.back();
        if (y > m_LastPositionY + kLeastMove) {
            // Loads before the edge comes into view. If the view's lower edge is at -600, a last
            // item at -900, 100 high, in content at 350 ends at -650, which is above -700, so more
            // are loaded.
            if (YOf(last) + y - last.height() > Viewport().min().y - kEdgeMargin) LoadAtBottom();
        } else if (y < m_LastPositionY - kLeastMove) {
            if (YOf(*m_CurShowChildList.front()) + y < Viewport().max().y + kEdgeMargin) LoadAtTop();
        }
    }
    // Read anew, because Reanchor may have moved the content; the old y would look like a scroll
    // in the next frame.
    if (!isDying()) m_LastPositionY = YOf(*this);
}

// The neighbour's place is read before the item moves: in a list of one, the item is its own neighbour.
void InfiniteList::LoadAtBottom() {
    int loaded = 0;
    for (; loaded < kMaxLoadsPerFrame && DownIndex() + 1 < m_TotalCount; ++loaded) {
        const Item item = m_CurShowChildList.front();
        const InfiniteListChild& last = *m_CurShowChildList.back();
        const Vector2 below = last.rectNode()->anchoredPosition() - Vector2{0, last.height()};
        item->node()->SetAsLastSibling();
        m_CurShowChildList.pop_front();
        m_CurShowChildList.push_back(item);
        // The deque keeps its size, so this raises DownIndex() by one too: with 10 items it goes
        // from 9 to 10, the index to fill next.
        ++m_UpIndex;
        if (!Fill(item, DownIndex())) return;
        item->rectNode()->set_anchoredPosition(below);
    }
    if (loaded > 0) Reanchor();
}

void InfiniteList::LoadAtTop() {
    int loaded = 0;
    for (; loaded < kMaxLoadsPerFrame && m_UpIndex > 0; ++loaded) {
        const Item item = m_CurShowChildList.back();
        const Vector2 top = m_CurShowChildList.front()->rectNode()->anchoredPosition();
        item->node()->SetAsFirstSibling();
        m_CurShowChildList.pop_back();
        m_CurShowChildList.push_front(item);
        if (!Fill(item, --m_UpIndex)) return;
        // The height is known only once the item is filled. Above a top at 0, an item 80 high goes
        // to 80, outside the content until Reanchor.
        item->rectNode()->set_anchoredPosition(top + Vector2{0, item->height()});
    }
    if (loaded > 0) Reanchor();
}

void InfiniteList::WarnIfTooFew() {
    if (m_hasWarnedOfTooFew) return;
    const float view = Viewport().height;
    float height = 0;
    int filling = 0;
    for (const Item& item : m_CurShowChildList) {
        // Counts the items that fill the view: at 200 each, a view of 600 takes 3, so 9 are
        // needed.
        if (height >= view) break;
        height += item->height();
        ++filling;
    }
    // Items that do not fill the view tell by their average height how many would.
    if (height < view) {
        // Without any height there is nothing to judge by, and the warning stays available for a
        // later Initialize.
        if (height <= 0) return;
        // Two items of 100 in a view of 600 give 6, so 12 are needed.
        filling = static_cast<int>(std::ceil(view / (height / static_cast<float>(m_CurShowChildList.size()))));
    }
    const int needed = filling + kMaxLoadsPerFrame;
    const auto shown = static_cast<int>(m_CurShowChildList.size());
    if (shown >= needed) return;
    m_hasWarnedOfTooFew = true;
    Log::Warning(
        Format("{0} shows {1} items, and its view needs {2}: {3} fill it, and a scroll moves up to {4} at a time. "
               "With fewer, rows are skipped or cannot be reached; give Initialize a showCount of {2}.",
               Where(), shown, needed, filling, kMaxLoadsPerFrame));
}

// The content moves one way by as much as the items move the other, so nothing on screen does.
void InfiniteList::Reanchor() {
    // With the front item at 80 and the content at 10, the item goes to 0 and the content to 90:
    // the sum stays 90.
    const float shift = YOf(*m_CurShowChildList.front());
    SetY(*this, YOf(*this) + shift);
    float height = 0;
    for (const Item& item : std::deque(m_CurShowChildList)) {
        SetY(*item, -height);
        height += item->height();
    }
    // The content is as high as the items on show, not as the whole list.
    rectNode()->set_sizeDelta({rectNode()->sizeDelta().x, height});

    // The start of a drag shifts along with the content, and the bounds are updated before they
    // are stored, so that what is stored matches the new place.
    m_scrollView->dragStartPosition.y += shift;
    m_scrollView->UpdateBounds();
    m_scrollView->StoreAsPrevious();
}

void InfiniteList::Describe(TypeBuilder<InfiniteList>& type) {
    using T = InfiniteList;
    type.Base<CanvasElement>()
        .Field("m_ChildPrb", &T::m_ChildPrb)
        .Method("Initialize", &T::Initialize)
        .Method("SetTotalCount", &T::SetTotalCount);
    type.Field("onVisible", &T::onVisible).Transient();
}

}  // namespace Zarn
