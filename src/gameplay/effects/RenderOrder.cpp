/*
 * Shifts the sorting orders of a subtree's renderers and remembers what they were. The list of own
 * orders, filled by Refresh, is what Recover and SetRenderOrder work on, so renderers added later
 * are left out until the next Refresh.
 */
#include "gameplay/effects/RenderOrder.h"

#include "platform/base/maths/Maths.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace Zarn {

void RenderOrder::Refresh() {
    // Without this, a raised order would be recorded as the renderer's own: 3 becomes 53 with an
    // offset of 50, and a second Refresh would make it 103.
    Recover();
    m_ownOrders.clear();
    for (const Ref<Renderer>& renderer : sceneObject()->GetComponentsInChildren<Renderer>(true)) {
        m_ownOrders.emplace_back(renderer, renderer->sortingOrder);
        // Added as doubles, since the sum of two ints could overflow.
        renderer->sortingOrder = Maths::ToInt(static_cast<double>(renderer->sortingOrder) + m_startOrder);
    }
}

void RenderOrder::Recover() {
    for (const auto& [renderer, order] : m_ownOrders) {
        // A renderer may have been destroyed since it was listed.
        if (renderer) renderer->sortingOrder = order;
    }
}

void RenderOrder::SetRenderOrder(int order) {
    for (const auto& [renderer, ownOrder] : m_ownOrders) {
        if (renderer) renderer->sortingOrder = order;
    }
}

void RenderOrder::Describe(TypeBuilder<RenderOrder>& type) {
    type.Base<Component>()
        .Field("m_startOrder", &RenderOrder::m_startOrder)
        .Method("Refresh", &RenderOrder::Refresh)
        .Method("Recover", &RenderOrder::Recover)
        .Method("SetRenderOrder", &RenderOrder::SetRenderOrder);
}

}  // namespace Zarn
