/*
 * Looks up the object's rectangle node on first use and keeps it in a mutable member, so that the
 * const getter can fill it.
 */
#include "platform/canvas/CanvasElement.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

const Ref<RectNode>& CanvasElement::rectNode() const {
    if (!m_rectNode) m_rectNode = sceneObject()->RequireRectNode();
    return m_rectNode;
}

void CanvasElement::Describe(TypeBuilder<CanvasElement>& type) {
    type.Base<Component>().Property("rectNode", &CanvasElement::rectNode);
}

}  // namespace Zarn::Platform
