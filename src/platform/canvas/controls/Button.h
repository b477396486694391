#pragma once

#include "platform/canvas/controls/Selectable.h"

namespace Zarn::Platform {

/// Raises `onClick` for a click or for Enter while it has the focus, when it is usable. Main thread only.
class Button : public Selectable, public ClickHandler {
public:
    Event<> onClick;

    void OnClick(const PointerEventPtr& /*event*/) override { OnSubmit(); }

    static void Describe(TypeBuilder<Button>& type);

protected:
    void OnSubmit() override;
};

}  // namespace Zarn::Platform
