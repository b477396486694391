#include "ui/widgets/images/UIGrayColor.h"

#include "content/loading/ResourceMgr.h"
#include "platform/canvas/graphics/CanvasImage.h"
#include "platform/canvas/graphics/CanvasRawImage.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void UIGrayColor::OnCreate() {
    if (!m_imageGrayMat) m_imageGrayMat = ResourceMgr::Inst().LoadRes<Material>("ImageGrayMat");
    if (!m_textGrayMat) m_textGrayMat = ResourceMgr::Inst().LoadRes<Material>("TextGrayMat");
}

void UIGrayColor::set_isGray(bool isGray) {
    if (isGray == m_isGray) return;
    SetGray(isGray);
    m_isGray = isGray;
}

void UIGrayColor::SetGray(bool isGray) {
    // Also before a second greying, which would otherwise remember grey as the rich texts' own colour.
    Restore();
    if (isGray) Gray();
}

void UIGrayColor::Gray() {
    OnCreate();  // An object that has never been active has not had it.
    m_textMaterial = m_textGrayMat->Copy();
    m_textMaterial->set_color(m_fontGrayColor);

    for (const Ref<Graphic>& graphic : sceneObject()->GetComponentsInChildren<Graphic>(true)) {
        if (const auto rich = graphic.As<RichCanvasText>()) {
            m_richTextColors.emplace_back(rich, rich->color());
            rich->set_color(m_fontGrayColor);
            rich->set_overrideColorTags(true);
        } else if (graphic.As<CanvasText>() || graphic.As<CanvasImage>() || graphic.As<CanvasRawImage>()) {
            m_withGrayMaterial.emplace_back(graphic, graphic->material());
            graphic->set_material(graphic.As<CanvasText>() ? m_textMaterial : m_imageGrayMat);
        }
    }
}

void UIGrayColor::Restore() {
    for (const auto& [graphic, material] : std::exchange(m_withGrayMaterial, {})) {
        if (graphic) graphic->set_material(material);
    }
    for (const auto& [text, color] : std::exchange(m_richTextColors, {})) {
        if (!text) continue;
        text->set_color(color);
        text->set_overrideColorTags(false);
    }
    Destroy(std::exchange(m_textMaterial, nullptr));
}

void UIGrayColor::Describe(TypeBuilder<UIGrayColor>& type) {
    using T = UIGrayColor;
    type.Base<Component>()
        .Field("m_imageGrayMat", &T::m_imageGrayMat)
        .Field("m_textGrayMat", &T::m_textGrayMat)
        .Field("m_fontGrayColor", &T::m_fontGrayColor)
        .Method("SetFontGrayColor", &T::SetFontGrayColor)
        .Method("SetGray", &T::SetGray);
    type.Property("isGray", &T::isGray, &T::set_isGray).Transient();
}

}  // namespace Zarn
