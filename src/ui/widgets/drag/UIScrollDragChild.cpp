/*
 * Raises an item by giving it a temporary canvas, sorted one above the canvas it lies in, and
 * lowers it by destroying that canvas.
 */
#include "ui/widgets/drag/UIScrollDragChild.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void UIScrollDragChild::SetHightLayer() {
    // Removes our own canvas at once, so that the check below finds only one that belongs to the
    // item.
    CancelHightLayer();
    if (GetComponent<Canvas>()) return;
    // A panel may be created before it is put under the UI root.
    if (!m_parentCanvas) m_parentCanvas = sceneObject()->GetComponentInParent<Canvas>();
    const int order = m_parentCanvas->sortingOrder();

    m_thisCanvas = sceneObject()->AddComponent<Canvas>();
    m_thisCanvas->set_overrideSorting(true);
    // An order of 5 becomes 6; the largest int stays, since adding one would overflow.
    m_thisCanvas->set_sortingOrder(order < std::numeric_limits<int>::max() ? order + 1 : order);
    m_thisCanvas->set_extraChannels(m_parentCanvas->extraChannels());
}

void UIScrollDragChild::CancelHightLayer() {
    DestroyImmediate(std::exchange(m_thisCanvas, nullptr));
}

void UIScrollDragChild::Describe(TypeBuilder<UIScrollDragChild>& type) {
    using T = UIScrollDragChild;
    type.Base<Component>().Method("SetHightLayer", &T::SetHightLayer).Method("CancelHightLayer", &T::CancelHightLayer);
}

}  // namespace Zarn
