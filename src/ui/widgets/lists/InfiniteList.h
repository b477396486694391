#pragma once

#include <deque>
#include <vector>

#include "platform/canvas/controls/ScrollView.h"
#include "ui/widgets/lists/InfiniteListChild.h"

namespace Zarn {

/// A vertical list of any length, shown with a few items of any height: those that leave one end are refilled and put
/// at the other. It sits on the content of a scroll view. Main thread only.
class InfiniteList : public CanvasElement {
public:
    Ref<InfiniteListChild> m_ChildPrb;
    /// Fills an item for its `index`. The item is measured afterwards.
    Callback<void(const Ref<InfiniteListChild>&)> onVisible;

    /// Starts over with `showCount` items: at the top or, with `reversal`, at the bottom. Until the list is active,
    /// as when a panel's script starts it before the panel's widgets are made, that waits for it to be.
    void Initialize(int totalCount, int showCount, bool reversal);
    /// The items on show stay as they are.
    void SetTotalCount(int totalCount) { m_TotalCount = totalCount; }

    static void Describe(TypeBuilder<InfiniteList>& type);

protected:
    void OnCreate() override { SetUp(); }
    void OnEnabled() override;

private:
    using Item = Ref<InfiniteListChild>;

    /// Once, at creation or at an earlier `Initialize`: a panel's script may call that before its widgets are made.
    void SetUp();

    void OnFrame() override;

    Item PooledItem(std::size_t position);
    /// False when the handler has started the list over or destroyed it, so that the caller must stop.
    bool Fill(const Item& item, int index);
    void LoadAtBottom();
    void LoadAtTop();
    void Reanchor();
    /// Once in the list's life: with fewer items than fill the view and a load more, rows are skipped or unreachable.
    void WarnIfTooFew();
    std::string Where() const { return "The InfiniteList of " + node()->path(); }
    Rect Viewport() const { return node()->parent().As<RectNode>()->rect(); }
    int DownIndex() const { return m_UpIndex + static_cast<int>(m_CurShowChildList.size()) - 1; }

    std::deque<Item> m_CurShowChildList;  ///< From top to bottom.
    std::vector<Item> m_AllChildList;
    Ref<ScrollView> m_scrollView;
    int m_TotalCount = 0;
    int m_UpIndex = 0;
    float m_LastPositionY = 0;
    std::uint32_t m_generation = 0;  ///< Counts the calls of `Initialize`.
    bool m_isSetUp = false;
    bool m_hasWarnedOfTooFew = false;
    struct Start {
        int totalCount, showCount;
        bool reversal;
    };
    std::optional<Start> m_waiting;  ///< The `Initialize` of a list that was not active.
};

}  // namespace Zarn
