/*
 * Writes one string to a whole set of text components, kept in four lists by kind. Setting the
 * text first lets `Bind` fill the lists from the object and its children, if that is enabled.
 */
#include "ui/widgets/text/TextGroup.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void TextGroup::Bind() {
    // A single filled list stops the search, so lists set by hand are kept, and texts added after
    // the first successful search are not picked up.
    if (!isAutoGetText || !(m_textMesh.empty() && m_text.empty() && m_textProUI.empty() && m_textPro.empty())) return;
    m_textMesh = sceneObject()->GetComponentsInChildren<WorldText>(true);
    // The search for `WorldText` can return rich texts as well. They belong in `m_textPro` and
    // would otherwise be written twice.
    std::erase_if(m_textMesh, [](const Ref<WorldText>& text) { return text.As<RichWorldText>() != nullptr; });
    m_text = sceneObject()->GetComponentsInChildren<CanvasText>(true);
    m_textProUI = sceneObject()->GetComponentsInChildren<RichCanvasText>(true);
    m_textPro = sceneObject()->GetComponentsInChildren<RichWorldText>(true);
}

void TextGroup::set_text(std::string text) {
    Bind();
    m_textContent = std::move(text);
    const auto show = [this](const auto& targets) {
        for (const auto& target : targets) {
            // An empty slot in a list is skipped.
            if (target) target->set_text(m_textContent);
        }
    };
    show(m_text);
    show(m_textProUI);
    show(m_textMesh);
    show(m_textPro);
}

void TextGroup::Describe(TypeBuilder<TextGroup>& type) {
    using T = TextGroup;
    type.Base<Component>()
        .Field("m_textMesh", &T::m_textMesh)
        .Field("m_text", &T::m_text)
        .Field("m_textProUI", &T::m_textProUI)
        .Field("m_textPro", &T::m_textPro)
        .Field("isAutoGetText", &T::isAutoGetText)
        .Field("m_textContent", &T::m_textContent)
        .Method("Bind", &T::Bind);
    type.Property("text", &T::text, &T::set_text).Transient();
}

}  // namespace Zarn
