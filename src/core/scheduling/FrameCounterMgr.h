#pragma once

#include <array>
#include <cstdint>

#include "core/scheduling/TaskList.h"
#include "core/singleton/SingletonMono.h"

namespace Zarn {

enum class FCMUpdateType { Frame, PhysicsStep, LateStep };

/// Runs callbacks after a number of ticks of one phase of the frame. A task that throws is logged and dropped.
/// Any thread may push, which is how the worker hands its completions over; the rest is main thread only.
class FrameCounterMgr : public SingletonMono<FrameCounterMgr> {
public:
    /// Runs `call` at the `frame`-th tick after the push; 0 and 1 both mean the next. Gives the task's code, never 0.
    std::uint32_t PushOnceFarmeCounter(int frame, Action call, FCMUpdateType upType = FCMUpdateType::LateStep);
    /// Runs `call` at every `frame`-th tick until it is cancelled.
    std::uint32_t PushLoopFarmeCounter(int frame, Action call, FCMUpdateType upType = FCMUpdateType::LateStep);
    /// A code that names no task is ignored.
    void PopFarmeCounter(std::uint32_t code);
    /// Calls `call` with 0 to `count` - 1, starting no item after `maxFrameMs` of a frame, and then `completd`. The
    /// code cancels the whole run. With a count of 0 it completes at once and gives 0.
    std::uint32_t FrameFor(int count, int maxFrameMs, Callback<void(int)> call, Action completd = {});
    void Clear();

    int LoopTaskCount() const { return m_ledger.loopCount; }
    void set_LoopTaskCount(int count) { m_ledger.loopCount = count; }
    int OnceTaskCount() const { return m_ledger.onceCount; }
    void set_OnceTaskCount(int count) { m_ledger.onceCount = count; }

    static void Describe(TypeBuilder<FrameCounterMgr>& type);

private:
    struct Countdown {
        int framNum;
        int counter = 0;

        bool Advance() {
            if (++counter < framNum) return false;
            counter = 0;
            return true;
        }
    };
    using Phase = TaskList<Countdown>;

    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnLateStep() override;
    Phase& PhaseOf(FCMUpdateType upType);

    TaskLedger m_ledger;
    std::array<Phase, 3> m_phases{Phase(m_ledger), Phase(m_ledger), Phase(m_ledger)};
};

}  // namespace Zarn
