#pragma once

#include <string>

#include "platform/render/text/TextLayout.h"
#include "platform/render/world/Renderer.h"

namespace Zarn::Platform {

/// Shows a text in the world, around its node, with no line breaks but its own.
class WorldText : public Renderer {
public:
    const std::string& text() const { return m_text; }
    void set_text(std::string text) { Change(m_text, std::move(text)); }
    const Ref<Font>& font() const { return m_settings.font; }
    void set_font(Ref<Font> font) { Change(m_settings.font, std::move(font)); }
    /// In pixels of the font's texture.
    float fontSize() const { return m_settings.fontSize; }
    void set_fontSize(float size) { Change(m_settings.fontSize, size); }
    /// How many of those pixels make one world unit.
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    void set_pixelsPerUnit(float pixels) { Change(m_pixelsPerUnit, pixels); }
    FontStyle fontStyle() const { return m_settings.fontStyle; }
    void set_fontStyle(FontStyle style) { Change(m_settings.fontStyle, style); }
    Color color() const { return m_settings.color; }
    void set_color(Color color) { Change(m_settings.color, color); }
    /// The point of the text that lies on the node.
    TextAnchor alignment() const { return m_settings.alignment; }
    void set_alignment(TextAnchor anchor) { Change(m_settings.alignment, anchor); }

    static void Describe(TypeBuilder<WorldText>& type);

protected:
    const TextLayout& layout() const { return m_layout; }
    /// Has the last word on how the text is laid out.
    virtual void Adjust(TextSettings& /*settings*/) const {}

private:
    void Build(Geometry& geometry) override;
    bool IsStale() const override { return m_layout.isStale(); }

    std::string m_text;
    TextSettings m_settings{.fontSize = 32,
                            .richText = false,
                            .alignment = TextAnchor::MiddleCenter,
                            .horizontalOverflow = HorizontalWrapMode::Overflow,
                            .verticalOverflow = VerticalWrapMode::Overflow};
    float m_pixelsPerUnit = 100;
    TextLayout m_layout;
};

/// A world text that reads tags (see `Markup`) and can wrap.
class RichWorldText : public WorldText {
public:
    /// In world units; 0 does not wrap.
    float wrapWidth() const { return m_wrapWidth; }
    void set_wrapWidth(float width) { Change(m_wrapWidth, width); }

    /// The id of the link at a point of the world, if there is one.
    std::optional<std::string> LinkAt(Vector3 world);

    static void Describe(TypeBuilder<RichWorldText>& type);

private:
    void Adjust(TextSettings& settings) const override;

    float m_wrapWidth = 0;
};

}  // namespace Zarn::Platform
