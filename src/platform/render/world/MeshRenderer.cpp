/*
 * Marks itself changed and lends out an emptied m_next, which the next Build swaps in.
 */
#include "platform/render/world/MeshRenderer.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

Geometry& MeshRenderer::Redraw() {
    MarkChanged();
    m_next.Clear();
    return m_next;
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    type.Base<Renderer>();
}

}  // namespace Zarn::Platform
