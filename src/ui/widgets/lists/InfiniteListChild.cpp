/*
 * Pins an item's rect to its parent's top centre at creation and, on request, has the fitter on
 * the same object recompute the item's size.
 */
#include "ui/widgets/lists/InfiniteListChild.h"

#include "platform/base/text/Format.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void InfiniteListChild::OnCreate() {
    constexpr Vector2 kTopCentre{0.5f, 1};
    RectNode& rect = *rectNode();
    rect.MarkDriven(*this, RectNode::kDrivenAnchors | RectNode::kDrivenPivot);
    // With both anchors on one point the rect does not stretch with its parent, and with the pivot
    // on its top edge a change of height moves the bottom edge alone.
    rect.set_pivot(kTopCentre);
    rect.set_anchorMin(kTopCentre);
    rect.set_anchorMax(kTopCentre);
}

void InfiniteListChild::UpdateSize() {
    // Looked up on each call, so a fitter that was added after creation is found as well.
    const Ref<UIContentSizeFitter> fitter = GetComponent<UIContentSizeFitter>();
    if (!fitter) {
        throw NullReferenceError(
            Format("The InfiniteList item {0} has no UIContentSizeFitter beside its InfiniteListChild, which sizes it.",
                   node()->path()));
    }
    fitter->RefreshLayout();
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
