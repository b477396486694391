#pragma once

#include "core/Shell.h"
#include "platform/canvas/CanvasFilter.h"

namespace Zarn {

/// Greys out the images and texts on and below its object, active or not: those made, rebuilt or moved there later
/// too. It changes how they are drawn, not the elements, so each shows what it showed before once no grey above it is
/// on, a text outline's material included; of nested greys that are on, the nearest gives its colours.
class UIGrayColor : public CanvasFilter {
public:
    Ref<Material> m_imageGrayMat;  ///< This and the next come from the built-in resources unless they are set.
    Ref<Material> m_textGrayMat;
    Color m_fontGrayColor{164 / 255.0f, 164 / 255.0f, 164 / 255.0f, 1};

    bool isGray() const { return m_isGray; }
    void set_isGray(bool isGray);
    /// For the next greying.
    void SetFontGrayColor(Color color) { m_fontGrayColor = color; }
    /// Does the work, whatever `isGray` says.
    void SetGray(bool isGray);

    bool isFiltering() const override { return m_textMaterial != nullptr; }
    Ref<Material> MaterialFor(const Graphic& graphic) const override;
    std::optional<Color> ColorFor(const Graphic& graphic) const override;

    static void Describe(TypeBuilder<UIGrayColor>& type);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    Ref<Material> m_textMaterial;  ///< One copy serves all the texts, which keeps them in one draw call.
    Color m_richTextColor;         ///< The font colour of the greying that is on.
    bool m_isGray = false;
};

}  // namespace Zarn
