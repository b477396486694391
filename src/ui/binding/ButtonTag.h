#pragma once

#include <optional>
#include <string>

#include "core/Shell.h"
#include "platform/canvas/pointer/PointerEvent.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// Reports every click on its object to the click-sound hook, `NotifyObserver::OnClickButton`.
class ButtonTag : public Component, public ClickHandler {
public:
    int audioId = 0;
    std::optional<std::string> commonParam;

    void OnClick(const PointerEventPtr& /*event*/) override { Report(audioId, commonParam); }
    static void Report(int audioId, const std::optional<std::string>& commonParam);

    static void Describe(TypeBuilder<ButtonTag>& type);
};

}  // namespace Zarn
