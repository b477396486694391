/*
 * Lays out a text in pixels and scales it down to world units for the renderer base. The rich
 * variant joins in through `Adjust`, which alters a copy of the settings on each build, so the
 * stored settings keep their values.
 */
#include "platform/render/world/WorldText.h"

#include "platform/assets/Texture.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {

void WorldText::Build(Geometry& geometry) {
    TextSettings settings = m_settings;
    Adjust(settings);
    // Laid out before the scale is checked, since `IsStale` and `LinkAt` read the layout even when
    // no vertices come of it.
    m_layout.Build(m_text, settings);
    if (!(m_pixelsPerUnit > 0)) return;
    geometry.vertices = m_layout.vertices();
    for (Vertex& vertex : geometry.vertices) vertex.position = vertex.position / m_pixelsPerUnit;
    geometry.EndRun(m_layout.font()->texture());
}

void WorldText::Describe(TypeBuilder<WorldText>& type) {
    type.Base<Renderer>()
        .Property("text", &WorldText::text, &WorldText::set_text)
        .Property("font", &WorldText::font, &WorldText::set_font)
        .Property("fontSize", &WorldText::fontSize, &WorldText::set_fontSize)
        .Property("pixelsPerUnit", &WorldText::pixelsPerUnit, &WorldText::set_pixelsPerUnit)
        .Property("fontStyle", &WorldText::fontStyle, &WorldText::set_fontStyle)
        .Property("color", &WorldText::color, &WorldText::set_color)
        .Property("alignment", &WorldText::alignment, &WorldText::set_alignment);
}

void RichWorldText::Adjust(TextSettings& settings) const {
    settings.richText = true;
    if (!(m_wrapWidth > 0)) return;
    // The layout works in pixels: a wrap width of 2 at 100 pixels per unit gives 200, and with a
    // horizontal share of 0.5 the area starts at -100.
    const float width = m_wrapWidth * pixelsPerUnit();
    settings.horizontalOverflow = HorizontalWrapMode::Wrap;
    settings.area = {-width * SharesOf(settings.alignment).x, 0, width, 0};
}

std::optional<std::string> RichWorldText::LinkAt(Vector3 world) {
    // Called for its effect: it brings the layout up to date before the links are looked up.
    geometry();
    return layout().LinkAt(node()->InverseTransformPoint(world).xy() * pixelsPerUnit());
}

void RichWorldText::Describe(TypeBuilder<RichWorldText>& type) {
    type.Base<WorldText>()
        .Property("wrapWidth", &RichWorldText::wrapWidth, &RichWorldText::set_wrapWidth)
        .Method("LinkAt", &RichWorldText::LinkAt);
}

}  // namespace Zarn::Platform
