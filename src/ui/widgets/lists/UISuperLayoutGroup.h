#pragma once

#include <vector>

#include "core/Shell.h"
#include "platform/canvas/layout/GridLayoutGroup.h"

namespace Zarn {

/// A grid for very long lists, which creates nothing: it tells its owner which cells have come into view or left it,
/// and the owner puts objects on them. Its pivot is its top left corner. Main thread only.
class UISuperLayoutGroup : public GridLayoutGroup {
public:
    /// Each refresh calls `onInvisible` and then `onVisible`, even with nothing to tell.
    Callback<void(std::vector<int>)> onVisible;
    Callback<void(std::vector<int>)> onInvisible;
    float minHorizontalSize = 0;
    float minVerticalSize = 0;

    /// Starts over. The cells of the former list are not reported as invisible.
    void SpawnList(int count);
    void SetChildPos(const Ref<Node>& item, int index);
    void RefreshVisible();
    /// The visible box is otherwise only taken at creation, from the main canvas and the nearest mask.
    void RefreshVisibleSize();
    /// The next refresh reports every visible cell again.
    void Clear();

    /// While the app plays, only `SetChildPos` places anything.
    void Arrange(int axis) override;

    static void Describe(TypeBuilder<UISuperLayoutGroup>& type);

protected:
    void OnCreate() override;
    void OnDestroyed() override { Clear(); }

private:
    void OnFrame() override;

    void ComputeCells(int count);

    std::vector<Vector2> m_localPositions;  ///< The cells' centres.
    std::vector<char> m_visible;            ///< For each cell, what the owner was last told.
    Rect m_visibleSize;                     ///< In world units.
    Vector3 m_lastPos;
};

}  // namespace Zarn
