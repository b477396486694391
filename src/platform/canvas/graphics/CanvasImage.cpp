/*
 * Builds the triangles of a sprite or a plain coloured rectangle, and tells the layout how much
 * room the sprite asks for. Setters only mark the mesh dirty; FillMesh runs later, from
 * Graphic::RebuildIfNeeded, and picks one shape by type, sprite and corner radius. FilledPart
 * trims the rectangle and the texture coordinates by the same rule, which keeps the two in step.
 */
#include "platform/canvas/graphics/CanvasImage.h"

#include "platform/base/maths/Maths.h"
#include "platform/canvas/graphics/Shapes.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

// NaN becomes 0, because NaN never equals itself and ChangeLook would then see a change at every
// call.
void CanvasImage::set_fillAmount(float amount) {
    ChangeLook(m_fillAmount, std::isnan(amount) ? 0 : Maths::Clamp01(amount));
}

void CanvasImage::SetNativeSize() {
    if (m_sprite) Resize(m_sprite->rect().size());
}

LayoutSize CanvasImage::Measure(int axis) const {
    if (!m_sprite) return {};
    // A sliced sprite asks for no more than its borders, since its middle can shrink to nothing: 4
    // on the left and 6 on the right give a width of 10.
    const Vector4 border = m_sprite->border;
    const Vector2 borders{border.x + border.z, border.y + border.w};
    return {.preferred = (m_type == ImageType::Sliced ? borders : m_sprite->rect().size())[axis]};
}

Rect CanvasImage::FilledPart(const Rect& whole) const {
    if (m_type != ImageType::Filled) return whole;
    // With an amount of 0.25, a width of 200 leaves the first 50 units, or the last 50 when
    // reversed. A radial fill is cut along the width too, but FillMesh uses that result just to
    // find out whether anything is left.
    const int axis = m_fillMethod == FillMethod::Vertical ? 1 : 0;
    Vector2 size = whole.size();
    size[axis] *= m_fillAmount;
    return m_fillReversed ? Rect::MinMax(whole.max() - size, whole.max())
                          : Rect::MinMax(whole.min(), whole.min() + size);
}

void CanvasImage::FillMesh(std::vector<Vertex>& vertices) {
    const Rect whole = rectNode()->rect();
    const Rect place = FilledPart(whole);
    // Written as a negation so that a NaN size also ends here. An amount of 0 leaves an empty part
    // and so no vertices.
    if (!(place.width > 0 && place.height > 0 && color().a > 0)) return;
    const Color32 shade = Color32::From(color());
    const Rect uv = m_sprite ? m_sprite->uvRect() : Rect{0, 0, 1, 1};

    if (m_type == ImageType::Filled && m_fillMethod == FillMethod::Radial) {
        Shapes::AppendSweep(vertices, whole, uv, m_fillReversed ? -m_fillAmount : m_fillAmount, shade);
    } else if (const Ref<Texture> texture = mainTexture(); texture && m_type == ImageType::Sliced) {
        // Borders are in pixels and must become shares of the texture: 8 of 64 pixels are 0.125. A
        // texture here implies a sprite, as mainTexture gets it from there.
        const Vector4 border = m_sprite->border;
        const auto width = static_cast<float>(std::max(1, texture->width()));
        const auto height = static_cast<float>(std::max(1, texture->height()));
        const Vector4 uvBorder{border.x / width, border.y / height, border.z / width, border.w / height};
        Shapes::AppendSliced(vertices, place, border, uv, uvBorder, shade);
    } else if (!m_sprite && m_cornerRadius > 0) {
        Shapes::AppendRoundedRect(vertices, place, m_cornerRadius, 1 / pixelsPerUnit(), shade);
    } else {
        // Cutting the texture coordinates by the same share crops the picture instead of squeezing
        // it.
        AppendQuad(vertices, place, FilledPart(uv), shade);
    }
}

void CanvasImage::Describe(TypeBuilder<CanvasImage>& type) {
    type.Base<Graphic>()
        .Property("sprite", &CanvasImage::sprite, &CanvasImage::set_sprite)
        .Property("type", &CanvasImage::type, &CanvasImage::set_type)
        .Property("cornerRadius", &CanvasImage::cornerRadius, &CanvasImage::set_cornerRadius)
        .Property("fillAmount", &CanvasImage::fillAmount, &CanvasImage::set_fillAmount)
        .Property("fillMethod", &CanvasImage::fillMethod, &CanvasImage::set_fillMethod)
        .Property("fillReversed", &CanvasImage::fillReversed, &CanvasImage::set_fillReversed);
}

}  // namespace Zarn::Platform
