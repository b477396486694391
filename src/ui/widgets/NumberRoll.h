#pragma once

#include <cstdint>

#include "core/Shell.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// Rolls a whole number towards a target on game time, enabled or not. It draws nothing: the listener shows the
/// number. Main thread only.
class NumberRoll : public Component {
public:
    float interval = 1.5f;        ///< Seconds that a roll of 10 or more takes; a shorter one is done sooner.
    float updateInterval = 0.1f;  ///< Least seconds between two reports.
    Callback<void(std::int64_t)> onChanged;

    /// Reports at once. A running roll goes on from there.
    void SetCurValue(std::int64_t value);
    /// The number that is shown already is ignored, even during a roll to another.
    void SetTargetValue(std::int64_t value);

    static void Describe(TypeBuilder<NumberRoll>& type);

protected:
    void OnDestroyed() override { StopRoll(); }

private:
    void TMUpdate();
    void StopRoll();

    double m_curSumNumber = 0;
    std::int64_t m_curNumber = 0;
    std::int64_t m_targetNumber = 0;
    float m_speed = 0;  ///< Units per second.
    float m_upSum = 0;  ///< Seconds since the last report.
    std::uint32_t m_FMCode = 0;
};

}  // namespace Zarn
