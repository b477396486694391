#include "platform/canvas/controls/InputField.h"

#include "platform/base/text/Strings.h"
#include "platform/canvas/CanvasSpace.h"
#include "platform/canvas/pointer/PointerRouter.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Time.h"

namespace Zarn::Platform {
namespace {

constexpr float kCaretWidth = 2;
constexpr double kBlinkSeconds = 1;

}  // namespace

std::string InputField::text() const {
    return Strings::ToUtf8(m_text);
}

void InputField::set_text(const std::string& text) {
    if (Strings::ToUtf32(text) == m_text) return;
    SetTextSilently(text);
    onValueChanged(this->text());
}

void InputField::SetTextSilently(const std::string& text) {
    m_text = Strings::ToUtf32(text);
    m_caret = m_text.size();
    Show();
}

void InputField::OnEnabled() {
    Selectable::OnEnabled();
    Show();
}

void InputField::OnPress(const PointerEventPtr& event) {
    Selectable::OnPress(event);
    if (!IsUsable()) return;
    if (textComponent) {
        const auto point = CanvasSpace::ScreenToLocal(*textComponent->node(), event->position, event->camera);
        if (point) m_caret = std::min(m_text.size(), m_firstShown + textComponent->layout().PositionAt(*point));
    }
    PointerRouter::SetFocus(this);
    Show();
}

void InputField::OnFocusChanged() {
    Selectable::OnFocusChanged();
    Show();
    if (hasFocus()) return;
    if (m_caretImage) Destroy(std::exchange(m_caretImage, nullptr)->sceneObject());
    onEndEdit(text());
}

void InputField::OnSubmit() {
    PointerRouter::SetFocus(nullptr);
}

void InputField::OnKey(Key key) {
    if (key == Key::Backspace && m_caret > 0) return Replace(m_caret - 1, 1, {});
    if (key == Key::Delete && m_caret < m_text.size()) return Replace(m_caret, 1, {});
    if (key == Key::Left && m_caret > 0) --m_caret;
    if (key == Key::Right && m_caret < m_text.size()) ++m_caret;
    if (key == Key::Home) m_caret = 0;
    if (key == Key::End) m_caret = m_text.size();
    Show();
}

void InputField::OnText(const std::string& typed) {
    std::u32string added = Strings::ToUtf32(typed);
    std::erase_if(added, [](char32_t character) { return character < U' '; });
    if (characterLimit > 0) {
        const auto limit = static_cast<std::size_t>(characterLimit);
        added = added.substr(0, limit - std::min(limit, m_text.size()));
    }
    if (!added.empty()) Replace(m_caret, 0, added);
}

void InputField::Replace(std::size_t from, std::size_t count, std::u32string_view with) {
    m_text.replace(from, count, with);
    m_caret = from + with.size();
    Show();
    onValueChanged(text());
}

std::size_t InputField::FitWindow() {
    const Ref<Font> font = textComponent->font() ? textComponent->font() : Font::Default();
    float room = textComponent->rectNode()->rect().width;
    const auto fits = [&](std::size_t position) {
        const float advance = font->Advance(m_text[position], textComponent->fontSize(), textComponent->fontStyle());
        if (advance > room) return false;
        room -= advance;
        return true;
    };

    // From the caret back to where the window began, then forwards, then further back if there is room still.
    std::size_t first = hasFocus() ? m_caret : 0;
    std::size_t end = first;
    while (first > m_firstShown && fits(first - 1)) --first;
    while (end < m_text.size() && fits(end)) ++end;
    while (first > 0 && fits(first - 1)) --first;
    m_firstShown = first;
    return end;
}

void InputField::Show() {
    if (!isActiveAndEnabled()) return;
    if (placeholder) placeholder->set_tint(m_text.empty() ? Color::white() : Color::clear());
    if (!textComponent) return;

    const std::size_t end = FitWindow();
    textComponent->set_richText(false);
    textComponent->set_horizontalOverflow(HorizontalWrapMode::Overflow);
    textComponent->set_text(Strings::ToUtf8(m_text.substr(m_firstShown, end - m_firstShown)));
    if (hasFocus()) ShowCaret();
}

void InputField::ShowCaret() {
    if (!m_caretImage) {
        m_caretImage = SceneObject::Create("Caret", textComponent->rectNode())->AddComponent<CanvasImage>();
        m_caretImage->raycastTarget = false;
    }
    const Rect place = textComponent->layout().CaretAt(static_cast<int>(m_caret - m_firstShown));
    m_caretImage->set_color(textComponent->color());
    m_caretImage->rectNode()->set_sizeDelta({kCaretWidth, place.height});
    m_caretImage->rectNode()->set_localPosition(Vector3::From(place.center()));
    m_caretMovedAt = Time::unscaledTime();
}

void InputField::OnLateStep() {
    if (!m_caretImage) return;
    const bool isLit = std::fmod(Time::unscaledTime() - m_caretMovedAt, kBlinkSeconds) < kBlinkSeconds / 2;
    m_caretImage->set_tint(isLit ? Color::white() : Color::clear());
}

void InputField::Describe(TypeBuilder<InputField>& type) {
    type.Base<Selectable>()
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Property("text", &InputField::text, &InputField::set_text)
        .Method("SetTextSilently", &InputField::SetTextSilently);
}

}  // namespace Zarn::Platform
