/*
 * Turns a click on rich text into a call with the id of the link under the pointer, using the text
 * and camera that OnCreate looked up.
 */
#include "ui/widgets/text/UIRichTextClick.h"

#include "platform/reflect/TypeBuilder.h"
#include "ui/panels/UIMgr.h"

namespace Zarn {

void UIRichTextClick::OnCreate() {
    text = GetComponent<RichCanvasText>();
    uiCamera = UIMgr::Inst().uiCamera();
}

void UIRichTextClick::OnClick(const PointerEventPtr& event) {
    // A click that hits no link gives an empty value and is dropped.
    const std::optional<std::string> link = text->LinkAt(event->position, uiCamera);
    if (link && onClick) onClick(*link);
}

void UIRichTextClick::Describe(TypeBuilder<UIRichTextClick>& type) {
    using T = UIRichTextClick;
    type.Base<Component>();
    type.Field("text", &T::text).Transient();
    type.Field("uiCamera", &T::uiCamera).Transient();
    type.Field("onClick", &T::onClick).Transient();
}

}  // namespace Zarn
