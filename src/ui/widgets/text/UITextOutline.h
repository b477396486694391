#pragma once

#include "core/Shell.h"
#include "platform/canvas/graphics/Gradient.h"
#include "platform/canvas/graphics/TextGraphic.h"

namespace Zarn {

/// How an editing tool presents a field: an attribute of its description.
struct EditorHint {
    std::string label;
    std::optional<Vector2> range;
};

/// Gives the canvas text on its object an outline, a shadow and vertical gradients, even while it is disabled. It
/// owns the material that it gives the text. Widths and offsets are in canvas units. Main thread only.
///
/// Script code has a property for each setting, with a capital first letter, that also refreshes the effect.
class UITextOutline : public MeshEffect {
public:
    bool bUseTextGradient = false;
    /// Keeps a plain copy, the child "SubText", on top, so that no glyph's outline covers its neighbour.
    bool m_OriginalUp = true;
    Gradient textGradient;
    Color outlineColor = Color::white();
    float outlineWidth = 0;
    bool bUseShadow = false;
    bool bShadowAlphaStand = false;  ///< The shadow's alpha does not follow the text's.
    bool bUseShadowGradient = false;
    Gradient shadowGradient;  ///< Its first key is the shadow's colour, unless the whole of it is used.
    Color shadowOutlineColor = Color::white();
    Vector2 shadowOutlineOffset;
    float shadowOutlineWidth = 0;

    /// Applies changed settings.
    void Refresh();
    void SetShaderParams();
    void SetShaderChannels();
    /// Logs what is missing.
    bool CheckShader() const;
    void RefreshSubText();

    /// For an editing tool: a field was edited, or the component was reset.
    void OnValidate();
    void Reset();

    void ModifyMesh(std::vector<Vertex>& vertices) override;

    static void Describe(TypeBuilder<UITextOutline>& type);

protected:
    void OnCreate() override;
    void OnFirstFrame() override { RefreshSubText(); }
    void OnDestroyed() override;

private:
    void GiveOwnMaterial();
    void CheckPreviewCanvas();
    void Delay();
    void SetUpSubText();
    bool IsSubTextCurrent() const;
    void RefreshSubTextContent();
    void SyncSubText();

    Ref<CanvasText> m_subText;
    Ref<CanvasText> m_orgText;
    Ref<Material> m_ownMaterial;
    std::uint32_t m_delayCode = 0;
    std::uint32_t m_syncCode = 0;
    bool m_hasCheckedPreviewCanvas = false;
};

}  // namespace Zarn
