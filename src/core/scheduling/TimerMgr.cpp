/*
 * Counts timers down against the unscaled clock. Every push ends in one task list, which each
 * frame ticks with the current time. TimerFor builds on a loop timer that cancels itself after its
 * last step.
 */
#include "core/scheduling/TimerMgr.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Time.h"

namespace Zarn {
namespace {

constexpr double kDueSeconds = 1e-6;

}

bool TimerMgr::Countdown::Advance(double now) {
    const double elapsed = now - std::exchange(lastTime, now);
    // At a time scale of 0 the countdown holds while lastTime still moves on, so a pause is not
    // made up later.
    time -= isTimeScale ? elapsed * Time::timeScale() : elapsed;
    if (time > kDueSeconds) return false;
    // Overshoot is dropped: with an interval of 1, 0.01 left and 0.03 elapsed, time falls to -0.02
    // and restarts at 1, not 0.98.
    time = interval;
    return true;
}

std::uint32_t TimerMgr::PushOnceTimer(float interval, Action call, bool isTimeScale) {
    return PushTimer(interval, false, std::move(call), isTimeScale);
}

std::uint32_t TimerMgr::PushLoopTimer(float interval, Action call, bool isTimeScale) {
    return PushTimer(interval, true, std::move(call), isTimeScale);
}

std::uint32_t TimerMgr::PushTimer(float interval, bool loops, Action call, bool isTimeScale) {
    return m_timers.Push({Time::unscaledTime(), interval, interval, isTimeScale}, loops, std::move(call));
}

std::uint32_t TimerMgr::TimerFor(int count, float interval, Callback<void(int)> call, Action completd,
                                 bool timerScale) {
    if (count > 0 && call) call(0);
    if (count == 1 && completd) completd();
    if (count == 0 || count == 1) return 0;

    // The step cancels itself by its handle, which exists only after the push, so both share this
    // cell.
    const auto code = std::make_shared<std::uint32_t>();
    // A count of 3 calls 1 and 2 here, then ends. A negative count calls 0 after one interval,
    // then ends.
    auto step = [=, this, index = count > 0 ? 1 : 0]() mutable {
        if (call.expired()) return PopTimer(*code);
        if (call) call(index);
        if (++index < count) return;
        PopTimer(*code);
        if (completd) completd();
    };
    return *code = PushLoopTimer(interval, std::move(step), timerScale);
}

void TimerMgr::Clear() {
    TaskList<Countdown>::Clear({&m_timers, 1}, m_ledger);
}

void TimerMgr::OnFrame() {
    m_timers.Tick(Time::unscaledTime());
}

void TimerMgr::Describe(TypeBuilder<TimerMgr>& type) {
    using T = TimerMgr;
    DescribeSingleton(type)
        .Method("PopTimer", &T::PopTimer)
        .Method("CheckExist", &T::CheckExist)
        .Method("Clear", &T::Clear)
        .Property("LoopTaskCount", &T::LoopTaskCount, &T::set_LoopTaskCount)
        .Property("OnceTaskCount", &T::OnceTaskCount, &T::set_OnceTaskCount);
    type.Method("PushOnceTimer", &T::PushOnceTimer).Defaults(false);
    type.Method("PushLoopTimer", &T::PushLoopTimer).Defaults(false);
    type.Method("TimerFor", &T::TimerFor).Defaults(nullptr, false);
}

}  // namespace Zarn
