#pragma once

#include <limits>
#include <unordered_set>
#include <vector>

#include "ui/widgets/layouts/TiltLayout.h"

namespace Zarn {

/// A slanted column for a scroll view's content: the slant stays fixed on screen while the list scrolls. It lays out
/// by itself only in frames in which it has moved.
class SuperTiltLayout : public CanvasElement {
public:
    float m_slope = 1;
    bool m_forceReBind = false;         ///< Looks for its `TiltChild`ren at every layout.
    bool m_isAnchoredPosition = false;  ///< Works on anchored positions instead of local ones.
    float m_offsetX = 0;

    void ReBindChild();
    void RefreshLayout();

    static void Describe(TypeBuilder<SuperTiltLayout>& type);

protected:
    void OnCreate() override { ReBindChild(); }

private:
    void OnLateStep() override;

    bool HaveChildrenChanged() const;
    void Shift(TiltChild& child) const;

    std::vector<Ref<TiltChild>> m_childs;
    std::unordered_set<Ref<Node>> m_BindChildRoots;  ///< The active direct children at the last bind.
    float m_posY = std::numeric_limits<float>::lowest();
};

}  // namespace Zarn
