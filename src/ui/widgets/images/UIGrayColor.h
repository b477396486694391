#pragma once

#include <vector>

#include "core/Shell.h"
#include "platform/canvas/graphics/TextGraphic.h"

namespace Zarn {

/// Greys out the images and texts on and below its object, active or not. Restoring gives them back the materials
/// that they had, such as a text outline's, and leaves alone what has been added since.
class UIGrayColor : public Component {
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

    static void Describe(TypeBuilder<UIGrayColor>& type);

protected:
    void OnCreate() override;
    void OnDestroyed() override { Destroy(m_textMaterial); }

private:
    void Gray();
    void Restore();

    /// Each with the material that it had before.
    std::vector<std::pair<Ref<Graphic>, Ref<Material>>> m_withGrayMaterial;
    std::vector<std::pair<Ref<RichCanvasText>, Color>> m_richTextColors;
    Ref<Material> m_textMaterial;  ///< One copy serves all the texts, which keeps them in one draw call.
    bool m_isGray = false;
};

}  // namespace Zarn
