/*
 * Draws one quad over the node's rectangle with the chosen part of a texture, and can size the
 * rectangle to that part's pixels.
 */
#include "platform/canvas/graphics/CanvasRawImage.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

void CanvasRawImage::SetNativeSize() {
    if (!m_texture) return;
    const Vector2 pixels{static_cast<float>(m_texture->width()), static_cast<float>(m_texture->height())};
    // Half the width of a texture 256 pixels wide gives 128 units.
    Resize(Vector2::Scale(pixels, m_uvRect.size()));
}

void CanvasRawImage::FillMesh(std::vector<Vertex>& vertices) {
    AppendQuad(vertices, rectNode()->rect(), m_uvRect, Color32::From(color()));
}

void CanvasRawImage::Describe(TypeBuilder<CanvasRawImage>& type) {
    type.Base<Graphic>()
        .Property("texture", &CanvasRawImage::texture, &CanvasRawImage::set_texture)
        .Property("uvRect", &CanvasRawImage::uvRect, &CanvasRawImage::set_uvRect);
}

}  // namespace Zarn::Platform
