/*
 * Switching a mask on or off, or changing whether its graphic shows, marks the canvas order dirty,
 * because masking is passed down to the graphics below. Their meshes are not marked here.
 */
#include "platform/canvas/graphics/Masks.h"

#include "platform/canvas/drawing/CanvasSystem.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

void CanvasMask::OnEnabled() {
    CanvasSystem::MarkOrderDirty();
}

void CanvasMask::OnDisabled() {
    CanvasSystem::MarkOrderDirty();
}

void CanvasMask::Describe(TypeBuilder<CanvasMask>& type) {
    type.Base<CanvasElement>();
}

void RectMask::Describe(TypeBuilder<RectMask>& type) {
    type.Base<CanvasMask>();
}

void StencilMask::set_showGraphic(bool show) {
    // The exchange returns the old value, so setting the same one again costs nothing.
    if (std::exchange(m_showGraphic, show) != show) CanvasSystem::MarkOrderDirty();
}

void StencilMask::Describe(TypeBuilder<StencilMask>& type) {
    type.Base<CanvasMask>().Property("showGraphic", &StencilMask::showGraphic, &StencilMask::set_showGraphic);
}

}  // namespace Zarn::Platform
