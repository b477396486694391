#pragma once

#include <cstdint>

#include "core/scheduling/TaskList.h"
#include "core/singleton/SingletonMono.h"

namespace Zarn {

/// Runs callbacks after a time in seconds: real time, or game time with `isTimeScale`. A timer that throws is logged
/// and dropped. Main thread only.
class TimerMgr : public SingletonMono<TimerMgr> {
public:
    /// Gives the timer's handle, never 0.
    std::uint32_t PushOnceTimer(float interval, Action call, bool isTimeScale = false);
    /// Each period starts at the frame in which the last one fired, so the timer drifts by up to a frame a period.
    std::uint32_t PushLoopTimer(float interval, Action call, bool isTimeScale = false);
    /// A handle that names no timer is ignored.
    void PopTimer(std::uint32_t code) { m_timers.Cancel(code); }
    bool CheckExist(std::uint32_t code) { return m_timers.IsLive(code); }
    /// Calls `call` with 0 at once and with 1 to `count` - 1 an interval apart, and then `completd`. The handle cancels
    /// the remaining steps; it is 0 when there are none. A count of 0 calls nothing, not even `completd`.
    std::uint32_t TimerFor(int count, float interval, Callback<void(int)> call, Action completd = {},
                           bool timerScale = false);
    void Clear();

    int LoopTaskCount() const { return m_ledger.loopCount; }
    void set_LoopTaskCount(int count) { m_ledger.loopCount = count; }
    int OnceTaskCount() const { return m_ledger.onceCount; }
    void set_OnceTaskCount(int count) { m_ledger.onceCount = count; }

    static void Describe(TypeBuilder<TimerMgr>& type);

private:
    struct Countdown {
        double lastTime;
        double time;
        float interval;
        bool isTimeScale;

        bool Advance(double now);
    };

    void OnFrame() override;
    std::uint32_t PushTimer(float interval, bool loops, Action call, bool isTimeScale);

    TaskLedger m_ledger;
    TaskList<Countdown> m_timers{m_ledger};
};

}  // namespace Zarn
