/*
 * Connects a text and its settings to TextLayout, for measuring, drawing and finding links.
 * Measuring works from the text and settings alone and leaves the stored layout as it is.
 * BuildLayout refreshes that layout, which then supplies the vertices, the font texture and the
 * link positions. Anything that can change the wanted size has to mark both the mesh and the
 * layout dirty.
 */
#include "platform/canvas/graphics/TextGraphic.h"

#include "platform/canvas/CanvasSpace.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

// The other's colour, area and scale come along in the settings, but BuildLayout overwrites all
// three before they are used for drawing.
void TextGraphic::CopySettings(const TextGraphic& other) {
    m_settings = other.m_settings;
    SetVerticesDirty();
    MarkLayoutDirty();
}

float TextGraphic::preferredWidth() const {
    return TextLayout::PreferredSize(m_text, m_settings).x;
}

// When lines wrap, the height depends on the rectangle's current width, so the width has to be
// settled before this is asked. Otherwise no limit is passed.
float TextGraphic::preferredHeight() const {
    const bool wraps = m_settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const std::optional<float> width = wraps ? std::optional(rectNode()->rect().width) : std::nullopt;
    return TextLayout::PreferredSize(m_text, m_settings, width).y;
}

// Rounded up, so that a rectangle made to measure is not a rounding error too small.
LayoutSize TextGraphic::Measure(int axis) const {
    return {.preferred = std::ceil(axis == 0 ? preferredWidth() : preferredHeight())};
}

// Colour, rectangle and scale belong to the graphic and its node; they are copied in here, just
// before use, so setters need not keep the settings in step.
void TextGraphic::BuildLayout() {
    m_settings.color = color();
    m_settings.area = rectNode()->rect();
    m_settings.pixelsPerUnit = pixelsPerUnit();
    m_layout.Build(m_text, m_settings);
}

// After a change and before the next rebuild the stored layout is out of date, so it is built on
// demand. The dirty flag stays set, as the mesh still has to follow; until then each call builds
// again.
const TextLayout& TextGraphic::layout() {
    if (isDirty()) BuildLayout();
    return m_layout;
}

void TextGraphic::FillMesh(std::vector<Vertex>& vertices) {
    BuildLayout();
    // The vertices are copied, so mesh effects alter the graphic's list while the layout keeps its
    // own for later rebuilds and look-ups.
    vertices = m_layout.vertices();
}

// A new width can wrap the lines differently and change the preferred height, so the layout is
// marked as well as the mesh.
void TextGraphic::OnRectChanged() {
    Graphic::OnRectChanged();
    MarkLayoutDirty();
}

void TextGraphic::Describe(TypeBuilder<TextGraphic>& type) {
    type.Base<Graphic>()
        .Property("text", &TextGraphic::text, &TextGraphic::set_text)
        .Property("font", &TextGraphic::font, &TextGraphic::set_font)
        .Property("fontSize", &TextGraphic::fontSize, &TextGraphic::set_fontSize)
        .Property("fontStyle", &TextGraphic::fontStyle, &TextGraphic::set_fontStyle)
        .Property("lineSpacing", &TextGraphic::lineSpacing, &TextGraphic::set_lineSpacing)
        .Property("richText", &TextGraphic::richText, &TextGraphic::set_richText)
        .Property("alignment", &TextGraphic::alignment, &TextGraphic::set_alignment)
        .Property("alignByGeometry", &TextGraphic::alignByGeometry, &TextGraphic::set_alignByGeometry)
        .Property("horizontalOverflow", &TextGraphic::horizontalOverflow, &TextGraphic::set_horizontalOverflow)
        .Property("verticalOverflow", &TextGraphic::verticalOverflow, &TextGraphic::set_verticalOverflow)
        .Property("bestFit", &TextGraphic::bestFit, &TextGraphic::set_bestFit)
        .Property("minSize", &TextGraphic::minSize, &TextGraphic::set_minSize)
        .Property("maxSize", &TextGraphic::maxSize, &TextGraphic::set_maxSize)
        .Property("preferredWidth", &TextGraphic::preferredWidth)
        .Property("preferredHeight", &TextGraphic::preferredHeight);
}

void CanvasText::Describe(TypeBuilder<CanvasText>& type) {
    type.Base<TextGraphic>();
}

// The layout works in the node's own space, so the point is converted first; where that fails
// there is no link. Going through layout() lets a text that changed this frame be searched as it
// now stands.
std::optional<std::string> RichCanvasText::LinkAt(Vector2 screenPoint, const Ref<Camera>& camera) {
    const std::optional<Vector2> point = CanvasSpace::ScreenToLocal(*rectNode(), screenPoint, camera);
    return point ? layout().LinkAt(*point) : std::nullopt;
}

// Tag colours are already in the vertices, so they are overwritten after the build, alpha
// included. Mesh effects run later and can still recolour the result.
void RichCanvasText::FillMesh(std::vector<Vertex>& vertices) {
    TextGraphic::FillMesh(vertices);
    if (!m_overrideColorTags) return;
    const Color32 own = Color32::From(color());
    for (Vertex& vertex : vertices) vertex.color = own;
}

void RichCanvasText::Describe(TypeBuilder<RichCanvasText>& type) {
    type.Base<TextGraphic>()
        .Property("overrideColorTags", &RichCanvasText::overrideColorTags, &RichCanvasText::set_overrideColorTags)
        .Method("LinkAt", &RichCanvasText::LinkAt);
}

}  // namespace Zarn::Platform
