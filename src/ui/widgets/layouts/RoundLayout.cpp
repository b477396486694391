/*
 * Fans the active children out around the node. OnFrame compares the child count, angle and radius
 * with those last applied and calls LayOut only on a difference.
 */
#include "ui/widgets/layouts/RoundLayout.h"

#include "platform/canvas/Canvas.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/widgets/ActiveChildren.h"

namespace Zarn {

void RoundLayout::OnCreate() {
    m_childCount = CountActiveChildren(*node());
}

void RoundLayout::OnFrame() {
    const int count = CountActiveChildren(*node());
    // The remembered angle and radius start at 0, so the default values lead to a layout on the
    // first frame.
    if (count == m_childCount && angle == m_curAngle && radius == m_curRadius) return;
    m_childCount = count;
    m_curAngle = angle;
    m_curRadius = radius;
    LayOut();
}

void RoundLayout::LayOut() {
    // Positions are set in world space, so the radius is scaled by the canvas.
    const float reach = radius * sceneObject()->GetComponentInParent<Canvas>()->node()->lossyScale().x;
    // Three children at 30 degrees lean 30, 0 and -30, which centres the fan.
    float lean = angle * static_cast<float>(m_childCount - 1) / 2;
    for (const Ref<Node>& child : node()->children()) {
        if (!IsActiveChild(child)) continue;
        child->set_localEulerAngles({0, 0, lean});
        child->set_position(node()->position() + child->rotation() * Vector3::up() * reach);
        // The tilt was needed to find the place, so it is cleared only afterwards.
        if (!isRotaChild) child->set_localRotation({});
        lean -= angle;
    }
}

void RoundLayout::Describe(TypeBuilder<RoundLayout>& type) {
    using T = RoundLayout;
    type.Base<Component>()
        .Field("angle", &T::angle)
        .Field("radius", &T::radius)
        .Field("isRotaChild", &T::isRotaChild)
        .Method("OnFrame", &T::OnFrame);
}

}  // namespace Zarn
