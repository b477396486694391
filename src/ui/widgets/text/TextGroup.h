#pragma once

#include <vector>

#include "core/Shell.h"
#include "platform/canvas/graphics/TextGraphic.h"
#include "platform/render/world/WorldText.h"

namespace Zarn {

/// Sets one string on several texts of any kind.
class TextGroup : public Component {
public:
    std::vector<Ref<WorldText>> m_textMesh;
    std::vector<Ref<CanvasText>> m_text;
    std::vector<Ref<RichCanvasText>> m_textProUI;
    std::vector<Ref<RichWorldText>> m_textPro;
    /// While all four lists are empty, they are filled with the texts on and below the object, active or not.
    bool isAutoGetText = true;
    std::string m_textContent;

    const std::string& text() const { return m_textContent; }
    void set_text(std::string text);
    void Bind();

    static void Describe(TypeBuilder<TextGroup>& type);

protected:
    void OnCreate() override { set_text(m_textContent); }
};

}  // namespace Zarn
