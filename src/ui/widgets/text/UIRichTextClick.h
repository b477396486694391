#pragma once

#include "core/Shell.h"
#include "platform/canvas/graphics/TextGraphic.h"
#include "platform/canvas/pointer/PointerEvent.h"

namespace Zarn {

/// Reports which link of the rich text on its object was clicked.
class UIRichTextClick : public Component, public ClickHandler {
public:
    Ref<RichCanvasText> text;
    Ref<Camera> uiCamera;                        ///< The UI manager's, from its creation on.
    Callback<void(const std::string&)> onClick;  ///< Gets the link's id.

    void OnClick(const PointerEventPtr& event) override;

    static void Describe(TypeBuilder<UIRichTextClick>& type);

protected:
    void OnCreate() override;
};

}  // namespace Zarn
