#pragma once

#include <string>

#include "platform/canvas/graphics/Graphic.h"
#include "platform/canvas/layout/Layout.h"
#include "platform/render/Camera.h"
#include "platform/render/text/TextLayout.h"

namespace Zarn::Platform {

/// What the two kinds of text on a canvas share. `TextSettings` explains the settings.
class TextGraphic : public Graphic, public LayoutSource {
public:
    const std::string& text() const { return m_text; }
    void set_text(std::string text) { ChangeSize(m_text, std::move(text)); }
    const Ref<Font>& font() const { return m_settings.font; }
    void set_font(Ref<Font> font) { ChangeSize(m_settings.font, std::move(font)); }
    float fontSize() const { return m_settings.fontSize; }
    void set_fontSize(float size) { ChangeSize(m_settings.fontSize, size); }
    FontStyle fontStyle() const { return m_settings.fontStyle; }
    void set_fontStyle(FontStyle style) { ChangeSize(m_settings.fontStyle, style); }
    float lineSpacing() const { return m_settings.lineSpacing; }
    void set_lineSpacing(float spacing) { ChangeSize(m_settings.lineSpacing, spacing); }
    bool richText() const { return m_settings.richText; }
    void set_richText(bool readsTags) { ChangeSize(m_settings.richText, readsTags); }
    TextAnchor alignment() const { return m_settings.alignment; }
    void set_alignment(TextAnchor anchor) { ChangeLook(m_settings.alignment, anchor); }
    bool alignByGeometry() const { return m_settings.alignByGeometry; }
    void set_alignByGeometry(bool byGeometry) { ChangeLook(m_settings.alignByGeometry, byGeometry); }
    HorizontalWrapMode horizontalOverflow() const { return m_settings.horizontalOverflow; }
    void set_horizontalOverflow(HorizontalWrapMode mode) { ChangeSize(m_settings.horizontalOverflow, mode); }
    VerticalWrapMode verticalOverflow() const { return m_settings.verticalOverflow; }
    void set_verticalOverflow(VerticalWrapMode mode) { ChangeLook(m_settings.verticalOverflow, mode); }
    bool bestFit() const { return m_settings.bestFit; }
    void set_bestFit(bool fits) { ChangeLook(m_settings.bestFit, fits); }
    int minSize() const { return m_settings.minSize; }
    void set_minSize(int size) { ChangeLook(m_settings.minSize, size); }
    int maxSize() const { return m_settings.maxSize; }
    void set_maxSize(int size) { ChangeLook(m_settings.maxSize, size); }

    /// Takes the other's font and every setting above, but not its text or colour.
    void CopySettings(const TextGraphic& other);

    /// With no line breaks but the text's own, as the glyphs lie: not rounded to whole units.
    float preferredWidth() const;
    /// At the rectangle's present width, not rounded either.
    float preferredHeight() const;
    /// Where the characters lie now, in the node's own space.
    const TextLayout& layout();

    Ref<Texture> mainTexture() const override { return m_layout.font() ? m_layout.font()->texture() : nullptr; }
    LayoutSize Measure(int axis) const override;

    static void Describe(TypeBuilder<TextGraphic>& type);

protected:
    TextGraphic() = default;

    void FillMesh(std::vector<Vertex>& vertices) override;
    bool IsStale() const override { return m_layout.isStale(); }
    void OnRectChanged() override;

private:
    void BuildLayout();

    std::string m_text;
    TextSettings m_settings;
    TextLayout m_layout;
};

/// A text on a canvas.
class CanvasText : public TextGraphic {
public:
    static void Describe(TypeBuilder<CanvasText>& type);
};

/// A text on a canvas whose links can be found, and whose colour tags can be overruled.
class RichCanvasText : public TextGraphic {
public:
    /// Every glyph takes the text's own colour.
    bool overrideColorTags() const { return m_overrideColorTags; }
    void set_overrideColorTags(bool overrides) { ChangeLook(m_overrideColorTags, overrides); }

    /// The id of the link under a screen point, as seen through `camera`.
    std::optional<std::string> LinkAt(Vector2 screenPoint, const Ref<Camera>& camera);

    static void Describe(TypeBuilder<RichCanvasText>& type);

protected:
    void FillMesh(std::vector<Vertex>& vertices) override;

private:
    bool m_overrideColorTags = false;
};

}  // namespace Zarn::Platform
