#include "platform/canvas/layout/ContentSizeFitter.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

void ContentSizeFitter::Arrange(int axis) {
    if (m_fit[axis] == FitMode::Unconstrained) return;
    const LayoutSize size = Layout::Measure(*rectNode(), axis);
    rectNode()->MarkDriven(*this, RectNode::kDrivenSize);
    rectNode()->SetSize(axis, m_fit[axis] == FitMode::MinSize ? size.min : size.preferred);
}

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& type) {
    type.Base<LayoutController>()
        .Property("horizontalFit", &ContentSizeFitter::horizontalFit, &ContentSizeFitter::set_horizontalFit)
        .Property("verticalFit", &ContentSizeFitter::verticalFit, &ContentSizeFitter::set_verticalFit);
}

}  // namespace Zarn::Platform
