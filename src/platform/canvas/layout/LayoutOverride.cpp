#include "platform/canvas/layout/LayoutOverride.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

LayoutSize LayoutOverride::ApplyTo(LayoutSize size, int axis) const {
    if (m_minSize[axis] >= 0) size.min = m_minSize[axis];
    if (m_preferredSize[axis] >= 0) size.preferred = m_preferredSize[axis];
    if (m_flexibleSize[axis] >= 0) size.flexible = m_flexibleSize[axis];
    return size;
}

void LayoutOverride::Describe(TypeBuilder<LayoutOverride>& type) {
    type.Base<CanvasElement>()
        .Property("minSize", &LayoutOverride::minSize, &LayoutOverride::set_minSize)
        .Property("preferredSize", &LayoutOverride::preferredSize, &LayoutOverride::set_preferredSize)
        .Property("flexibleSize", &LayoutOverride::flexibleSize, &LayoutOverride::set_flexibleSize)
        .Property("ignoreLayout", &LayoutOverride::ignoreLayout, &LayoutOverride::set_ignoreLayout);
}

}  // namespace Zarn::Platform
