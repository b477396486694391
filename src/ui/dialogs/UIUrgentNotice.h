#pragma once

#include <string>

#include "platform/canvas/graphics/TextGraphic.h"
#include "ui/panels/UIBase.h"

namespace Zarn {

/// The maintenance notice, which stops the start-up. Closing it quits the app.
class UIUrgentNotice : public UIBase {
public:
    /// `content` is a JSON object of texts by language number. Anything else leaves the text as it was.
    static void OpenImmediate(const std::string& content);

    void Init() override;
    void Open() override;

    static void Describe(TypeBuilder<UIUrgentNotice>& type);

private:
    void OnCloseBtnCall();

    Ref<CanvasText> m_TextContent;
};

}  // namespace Zarn
