/*
 * Places marked children along a slant: TiltChild finds the height of its row and applies an x,
 * and TiltLayout multiplies the one by its slope to get the other. Nothing here runs per frame, so
 * a moved row needs another RefreshLayout.
 */
#include "ui/widgets/layouts/TiltLayout.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void TiltChild::OnCreate() {
    m_parentRectTrans = rectNode()->parent().As<RectNode>();
}

float TiltChild::RowY(const Node& layout) const {
    return (node()->parent() == &layout ? node() : node()->parent())->localPosition().y;
}

void TiltChild::SetLocalX(float x) {
    const Vector3 position = node()->localPosition();
    node()->set_localPosition({x, position.y, position.z});
}

void TiltChild::Describe(TypeBuilder<TiltChild>& type) {
    using T = TiltChild;
    type.Base<CanvasElement>().Property("rectTrans", &T::rectTrans).Property("parentRectTrans", &T::parentRectTrans);
}

void TiltLayout::RefreshLayout() {
    // At slope 2 a row at -50 puts its child at x = -100.
    for (const Ref<TiltChild>& child : sceneObject()->GetComponentsInChildren<TiltChild>())
        child->SetLocalX(child->RowY(*node()) * m_slope);
}

void TiltLayout::Describe(TypeBuilder<TiltLayout>& type) {
    using T = TiltLayout;
    type.Base<Component>().Field("m_slope", &T::m_slope).Method("RefreshLayout", &T::RefreshLayout);
}

}  // namespace Zarn
