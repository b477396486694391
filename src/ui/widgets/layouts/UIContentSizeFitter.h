#pragma once

#include <limits>
#include <vector>

#include "core/Shell.h"
#include "platform/canvas/layout/ContentSizeFitter.h"

namespace Zarn {

/// A size fitter with limits, which can keep the layout of its subtree switched off between refreshes.
class UIContentSizeFitter : public ContentSizeFitter {
public:
    float minHorizontalSize = 0;
    float minVerticalSize = 0;
    float maxHorizontalSize = std::numeric_limits<float>::max();
    /// The subtree's fitters, and the layout groups beside them, run only inside `RefreshLayout`.
    bool isAutoDisable = true;

    /// Lays the subtree out at once, from the inside out.
    void RefreshLayout();
    void SetAllEnable();

    void Arrange(int axis) override;

    static void Describe(TypeBuilder<UIContentSizeFitter>& type);

private:
    /// Those of the active subtree, each after its descendants.
    std::vector<Ref<UIContentSizeFitter>> CollectFitters();
};

}  // namespace Zarn
