#pragma once

#include <vector>

#include "core/Shell.h"
#include "platform/render/world/Renderer.h"

namespace Zarn {

/// Raises the sorting order of every renderer on and below its object, from its creation to its destruction.
class RenderOrder : public Component {
public:
    int m_startOrder = 50;

    /// Takes in renderers that have come since, and a new `m_startOrder`.
    void Refresh();
    /// Gives the renderers their own orders back.
    void Recover();
    /// Gives them all this very order, until the next `Refresh` or `Recover`.
    void SetRenderOrder(int order);

    static void Describe(TypeBuilder<RenderOrder>& type);

private:
    void OnCreate() override { Refresh(); }
    void OnDestroyed() override { Recover(); }

    std::vector<std::pair<Ref<Renderer>, int>> m_ownOrders;
};

}  // namespace Zarn
