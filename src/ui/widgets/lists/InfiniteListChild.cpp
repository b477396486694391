#include "ui/widgets/lists/InfiniteListChild.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void InfiniteListChild::OnCreate() {
    constexpr Vector2 kTopCentre{0.5f, 1};
    RectNode& rect = *rectNode();
    rect.MarkDriven(*this, RectNode::kDrivenAnchors | RectNode::kDrivenPivot);
    rect.set_pivot(kTopCentre);
    rect.set_anchorMin(kTopCentre);
    rect.set_anchorMax(kTopCentre);
}

void InfiniteListChild::Describe(TypeBuilder<InfiniteListChild>& type) {
    using T = InfiniteListChild;
    type.Base<CanvasElement>()
        .Property("index", &T::index)
        .Property("rectTrans", &T::rectTrans)
        .Property("height", &T::height)
        .Property("width", &T::width)
        .Method("SetIndex", &T::SetIndex)
        .Method("UpdateSize", &T::UpdateSize)
        .Method("SetActive", &T::SetActive);
}

}  // namespace Zarn
