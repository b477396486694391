/*
 * Rolls a number at constant speed through a callback that runs each frame. `SetTargetValue` sets
 * the speed and registers `TMUpdate`, which adds to `m_curSumNumber` and reports through
 * `onChanged` at intervals. The sum keeps the fractions that `m_curNumber` drops.
 */
#include "ui/widgets/NumberRoll.h"

#include "core/scheduling/FrameCounterMgr.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Time.h"

namespace Zarn {
namespace {

constexpr float kLongestShortRoll = 9;
constexpr float kShortRollUnitsPerInterval = 20;
// The largest double below 2^63, which itself does not fit a signed 64-bit integer.
constexpr double kLargestConvertible = 0x1p63 - 1024;

/// `to - from`, which may not fit 64 bits.
float Difference(std::int64_t from, std::int64_t to) {
    const auto low = static_cast<std::uint64_t>(std::min(from, to));
    // Unsigned subtraction wraps to the true distance: from -5 to 3 it gives 8.
    const auto distance = static_cast<float>(static_cast<std::uint64_t>(std::max(from, to)) - low);
    return to > from ? distance : -distance;
}

}  // namespace

void NumberRoll::SetCurValue(std::int64_t value) {
    m_curNumber = value;
    m_curSumNumber = static_cast<double>(value);
    if (onChanged) onChanged(value);
}

void NumberRoll::SetTargetValue(std::int64_t value) {
    if (value == m_curNumber) return;
    m_targetNumber = value;
    const float difference = Difference(m_curNumber, value);
    m_speed = difference / interval;
    // With an `interval` of 1.5, a roll of 100 runs at about 67 per second. One of 5 runs at 5 /
    // 1.5 * 20 / 5, about 13.3 per second, and takes some 0.375 seconds.
    if (std::abs(difference) <= kLongestShortRoll)
        m_speed = m_speed * kShortRollUnitsPerInterval / std::abs(difference);

    StopRoll();
    m_FMCode = FrameCounterMgr::Inst().PushLoopFarmeCounter(1, {this, &NumberRoll::TMUpdate}, FCMUpdateType::Frame);
}

void NumberRoll::TMUpdate() {
    if (m_curNumber == m_targetNumber) return StopRoll();
    m_curSumNumber += m_speed * Time::deltaTime();
    m_upSum += Time::deltaTime();
    if (m_upSum < updateInterval) return;
    m_upSum = 0;

    const auto target = static_cast<double>(m_targetNumber);
    const bool hasArrived = m_speed > 0 ? m_curSumNumber >= target : m_speed < 0 && m_curSumNumber <= target;
    // Ends on the exact target; the next call then finds the numbers equal and unregisters itself.
    if (hasArrived || !std::isfinite(m_curSumNumber)) return SetCurValue(m_targetNumber);

    // A roll down from the largest integer starts with a sum of 2^63, which has to be capped
    // before the conversion.
    const auto shown = static_cast<std::int64_t>(std::min(m_curSumNumber, kLargestConvertible));
    if (std::exchange(m_curNumber, shown) != shown && onChanged) onChanged(shown);
}

void NumberRoll::StopRoll() {
    if (m_FMCode != 0) FrameCounterMgr::Inst().PopFarmeCounter(std::exchange(m_FMCode, 0));
}

void NumberRoll::Describe(TypeBuilder<NumberRoll>& type) {
    using T = NumberRoll;
    type.Base<Component>().Method("SetCurValue", &T::SetCurValue).Method("SetTargetValue", &T::SetTargetValue);
    type.Field("interval", &T::interval).Transient();
    type.Field("updateInterval", &T::updateInterval).Transient();
    type.Field("onChanged", &T::onChanged).Transient();
}

}  // namespace Zarn
