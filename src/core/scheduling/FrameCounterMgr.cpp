/*
 * Sorts counted callbacks into three task lists, one for each phase, and ticks each list from the
 * matching frame hook. The lists share one ledger, so a code is unique across them and a cancel
 * can simply ask each list. A long job spread over frames is itself a looping task that cancels
 * itself when done.
 */
#include "core/scheduling/FrameCounterMgr.h"

#include "platform/base/time/Stopwatch.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

std::uint32_t FrameCounterMgr::PushOnceFarmeCounter(int frame, Action call, FCMUpdateType upType) {
    return PhaseOf(upType).Push({frame}, false, std::move(call));
}

std::uint32_t FrameCounterMgr::PushLoopFarmeCounter(int frame, Action call, FCMUpdateType upType) {
    return PhaseOf(upType).Push({frame}, true, std::move(call));
}

void FrameCounterMgr::PopFarmeCounter(std::uint32_t code) {
    for (Phase& phase : m_phases) phase.Cancel(code);
}

std::uint32_t FrameCounterMgr::FrameFor(int count, int maxFrameMs, Callback<void(int)> call, Action completd) {
    if (count == 0) {
        if (completd) completd();
        return 0;
    }

    // A shared cell, because the step is built before its code exists; the assignment at the end
    // fills it before a tick can run the step.
    const auto code = std::make_shared<std::uint32_t>();
    auto step = [=, this, index = 0]() mutable {
        if (call.expired()) return PopFarmeCounter(*code);
        // The index outlives the frame but the watch does not: if 4 of 10 items fit, the next
        // frame starts at index 4. The limit must be above 0 for a frame to get anywhere.
        for (const Stopwatch watch = Stopwatch::StartNew(); index < count; ++index) {
            if (watch.ElapsedMilliseconds() >= maxFrameMs) return;
            if (call) call(index);
        }
        // Without this the loop would call completd again at every tick.
        PopFarmeCounter(*code);
        if (completd) completd();
    };
    return *code = PushLoopFarmeCounter(0, std::move(step), FCMUpdateType::Frame);
}

void FrameCounterMgr::Clear() {
    Phase::Clear(m_phases, m_ledger);
}

void FrameCounterMgr::OnFrame() {
    PhaseOf(FCMUpdateType::Frame).Tick();
}

void FrameCounterMgr::OnPhysicsStep() {
    PhaseOf(FCMUpdateType::PhysicsStep).Tick();
}

void FrameCounterMgr::OnLateStep() {
    PhaseOf(FCMUpdateType::LateStep).Tick();
}

FrameCounterMgr::Phase& FrameCounterMgr::PhaseOf(FCMUpdateType upType) {
    return m_phases[CheckIndex(static_cast<int>(upType), m_phases.size())];
}

void FrameCounterMgr::Describe(TypeBuilder<FrameCounterMgr>& type) {
    using T = FrameCounterMgr;
    DescribeSingleton(type)
        .Method("PopFarmeCounter", &T::PopFarmeCounter)
        .Method("Clear", &T::Clear)
        .Property("LoopTaskCount", &T::LoopTaskCount, &T::set_LoopTaskCount)
        .Property("OnceTaskCount", &T::OnceTaskCount, &T::set_OnceTaskCount);
    // The default is given again because a member pointer does not carry default arguments.
    type.Method("PushOnceFarmeCounter", &T::PushOnceFarmeCounter).Defaults(FCMUpdateType::LateStep).AnyThread();
    type.Method("PushLoopFarmeCounter", &T::PushLoopFarmeCounter).Defaults(FCMUpdateType::LateStep).AnyThread();
    type.Method("FrameFor", &T::FrameFor).Defaults(nullptr);
}

}  // namespace Zarn
