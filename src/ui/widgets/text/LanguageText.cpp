/*
 * Looks up the text for `m_TextId` and writes it to a text component on the same object, at
 * creation, on enabling and on each language change while enabled. `Bind` picks the component on
 * first use and `Show` writes to it. Outside play nothing is touched.
 */
#include "ui/widgets/text/LanguageText.h"

#include "core/tools/Tools.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/App.h"
#include "ui/widgets/text/TextGroup.h"

namespace Zarn {

// The first kind found wins and is kept. While none is found, each call searches again.
void LanguageText::Bind() {
    if (!m_bound) m_bound = GetComponent<CanvasText>();
    if (!m_bound) m_bound = GetComponent<RichCanvasText>();
    if (!m_bound) m_bound = GetComponent<RichWorldText>();
    if (!m_bound) m_bound = GetComponent<WorldText>();
    if (!m_bound) m_bound = GetComponent<TextGroup>();
}

void LanguageText::Show(const std::string& text) {
    Bind();
    if (const auto onCanvas = m_bound.As<TextGraphic>()) onCanvas->set_text(text);
    if (const auto inWorld = m_bound.As<WorldText>()) inWorld->set_text(text);
    if (const auto group = m_bound.As<TextGroup>()) group->set_text(text);
}

void LanguageText::OnLanguageChange() {
    if (!App::isPlaying) return;
    m_Language = LanguageMgr::Inst().language();
    const std::optional<std::string> text = Tools::CLText(m_TextId);
    if (text && !text->empty()) Show(*text);
}

void LanguageText::OnEnabled() {
    if (!App::isPlaying) return;
    LanguageMgr::Inst().onLanguageChanged.Add({this, &LanguageText::OnLanguageChange});
    // Catches up with a language change that happened while the component was disabled and not
    // subscribed.
    OnLanguageChange();
}

void LanguageText::OnDisabled() {
    if (App::isPlaying) LanguageMgr::Inst().onLanguageChanged.Remove({this, &LanguageText::OnLanguageChange});
}

void LanguageText::Describe(TypeBuilder<LanguageText>& type) {
    using T = LanguageText;
    type.Base<Component>()
        .Field("m_TextId", &T::m_TextId)
        .Field("m_Language", &T::m_Language)
        .Method("OnLanguageChange", &T::OnLanguageChange);
}

}  // namespace Zarn
