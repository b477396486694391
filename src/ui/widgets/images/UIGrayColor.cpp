/*
 * Greys a subtree by telling the canvas, graphic by graphic, which material and colour to draw
 * with. SetGray switches it: m_textMaterial doubles as the on state, since isFiltering only asks
 * whether that copy exists. Each switch that takes effect ends in Refilter, after the state that
 * MaterialFor and ColorFor read is complete.
 */
#include "ui/widgets/images/UIGrayColor.h"

#include "content/loading/ResourceMgr.h"
#include "platform/canvas/graphics/CanvasImage.h"
#include "platform/canvas/graphics/CanvasRawImage.h"
#include "platform/canvas/graphics/TextGraphic.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void UIGrayColor::OnCreate() {
    // Fills only what is empty, so materials set beforehand win and the repeated call from SetGray
    // loads nothing twice.
    if (!m_imageGrayMat) m_imageGrayMat = ResourceMgr::Inst().LoadRes<Material>("ImageGrayMat");
    if (!m_textGrayMat) m_textGrayMat = ResourceMgr::Inst().LoadRes<Material>("TextGrayMat");
}

void UIGrayColor::OnDestroyed() {
    Destroy(m_textMaterial);
    CanvasFilter::OnDestroyed();
}

void UIGrayColor::set_isGray(bool isGray) {
    if (isGray == m_isGray) return;
    SetGray(isGray);
    m_isGray = isGray;
}

void UIGrayColor::SetGray(bool isGray) {
    if (!isGray && !m_textMaterial) return;
    // Greying again while grey replaces the copy, which is how a changed font colour gets applied.
    Destroy(std::exchange(m_textMaterial, nullptr));
    if (isGray) {
        OnCreate();  // An object that has never been active has not had it.
        m_textMaterial = m_textGrayMat->Copy();
        m_textMaterial->set_color(m_fontGrayColor);
        // Kept apart from m_fontGrayColor, so that a later SetFontGrayColor leaves rich texts
        // alone until the next greying.
        m_richTextColor = m_fontGrayColor;
    }
    Refilter();
}

Ref<Material> UIGrayColor::MaterialFor(const Graphic& graphic) const {
    // Comes first, so that a rich text gets no material even if it also passes as a CanvasText.
    if (dynamic_cast<const RichCanvasText*>(&graphic)) return nullptr;
    if (dynamic_cast<const CanvasText*>(&graphic)) return m_textMaterial;
    if (dynamic_cast<const CanvasImage*>(&graphic) || dynamic_cast<const CanvasRawImage*>(&graphic))
        return m_imageGrayMat;
    return nullptr;
}

// A rich text keeps its material, and its colour tags give way to the font colour.
std::optional<Color> UIGrayColor::ColorFor(const Graphic& graphic) const {
    if (dynamic_cast<const RichCanvasText*>(&graphic)) return m_richTextColor;
    return std::nullopt;
}

void UIGrayColor::Describe(TypeBuilder<UIGrayColor>& type) {
    using T = UIGrayColor;
    type.Base<CanvasFilter>()
        .Field("m_imageGrayMat", &T::m_imageGrayMat)
        .Field("m_textGrayMat", &T::m_textGrayMat)
        .Field("m_fontGrayColor", &T::m_fontGrayColor)
        .Method("SetFontGrayColor", &T::SetFontGrayColor)
        .Method("SetGray", &T::SetGray);
    type.Property("isGray", &T::isGray, &T::set_isGray).Transient();
}

}  // namespace Zarn
