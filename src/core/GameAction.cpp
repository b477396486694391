#include "core/GameAction.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Engine.h"
#include "platform/scene/loop/Time.h"

namespace Zarn {

void GameAction::Init() {
    m_lastTimeScale = Time::timeScale();
}

void GameAction::OnLateStep() {
    if (std::exchange(m_lastTimeScale, Time::timeScale()) != Time::timeScale()) onTimeScaleChange();
}

void GameAction::Describe(TypeBuilder<GameAction>& type) {
    ResetAtShutdown(onTimeScaleChange);
    DescribeSingleton(type).StaticField("onTimeScaleChange", &onTimeScaleChange).AnyThread();
}

}  // namespace Zarn
