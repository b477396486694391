#pragma once

#include "core/singleton/SingletonMono.h"
#include "platform/base/Event.h"

namespace Zarn {

/// Tells when the engine's time scale has changed.
class GameAction : public SingletonMono<GameAction> {
public:
    /// Raised in the late step. Without `Init` the first late step raises it too.
    static inline Event<> onTimeScaleChange;

    void Init() override;

    static void Describe(TypeBuilder<GameAction>& type);

private:
    void OnLateStep() override;

    float m_lastTimeScale = 0;
};

}  // namespace Zarn
