#pragma once

#include "platform/canvas/layout/Layout.h"

namespace Zarn::Platform {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Sizes its rectangle to what the text, image or layout group on its object asks for.
class ContentSizeFitter : public LayoutController {
public:
    FitMode horizontalFit() const { return m_fit[0]; }
    void set_horizontalFit(FitMode mode) { Change(m_fit[0], mode); }
    FitMode verticalFit() const { return m_fit[1]; }
    void set_verticalFit(FitMode mode) { Change(m_fit[1], mode); }

    void Arrange(int axis) override;

    static void Describe(TypeBuilder<ContentSizeFitter>& type);

private:
    std::array<FitMode, 2> m_fit{};
};

}  // namespace Zarn::Platform
