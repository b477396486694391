#pragma once

#include "core/Shell.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// Whenever its object is activated, hides it at once and shows it again later.
class Delay : public Component {
public:
    float delayTime = 1;  ///< Seconds of game time.

    static void Describe(TypeBuilder<Delay>& type);

private:
    void OnEnabled() override;
    void DelayFunc();

    bool m_isHiding = false;
};

}  // namespace Zarn
