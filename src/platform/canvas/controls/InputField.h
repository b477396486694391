#pragma once

#include <string>

#include "platform/canvas/controls/Selectable.h"
#include "platform/canvas/graphics/CanvasImage.h"
#include "platform/canvas/graphics/TextGraphic.h"

namespace Zarn::Platform {

/// One line of text that the player edits. A press begins the edit; Enter, or losing the focus, ends it. A text that
/// is too long for the field moves along with the caret.
class InputField : public Selectable {
public:
    Ref<CanvasText> textComponent;
    Ref<Graphic> placeholder;  ///< Drawn while the text is empty.
    int characterLimit = 0;    ///< Of what is typed; 0 is none.
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    std::string text() const;
    void set_text(const std::string& text);
    void SetTextSilently(const std::string& text);

    void OnPress(const PointerEventPtr& event) override;

    static void Describe(TypeBuilder<InputField>& type);

protected:
    void OnEnabled() override;
    void OnRectChanged() override { Show(); }
    void OnFocusChanged() override;
    void OnSubmit() override;
    void OnKey(Key key) override;
    void OnText(const std::string& typed) override;

private:
    void OnLateStep() override;

    void Replace(std::size_t from, std::size_t count, std::u32string_view with);
    void Show();
    /// Moves the window of characters over the caret, and gives its end.
    std::size_t FitWindow();
    void ShowCaret();

    std::u32string m_text;
    std::size_t m_caret = 0;
    std::size_t m_firstShown = 0;
    Ref<CanvasImage> m_caretImage;
    double m_caretMovedAt = 0;
};

}  // namespace Zarn::Platform
