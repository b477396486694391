#pragma once

#include <vector>

#include "core/Shell.h"
#include "platform/canvas/graphics/TextGraphic.h"

namespace Zarn {

/// Greys out the images and texts on and below its object, active or not. Restoring gives them the default material,
/// whatever they had before, and leaves alone what has been added since.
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

    std::vector<Ref<Graphic>> m_withGrayMaterial;
    std::vector<std::pair<Ref<RichCanvasText>, Color>> m_richTextColors;
    Ref<Material> m_textMaterial;  ///< One copy serves all the texts, which keeps them in one draw call.
    bool m_isGray = false;
};

}  // namespace Zarn
