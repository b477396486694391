/*
 * Advances tweens and turns their time into shown values, callbacks and completion. `TweenRunner`
 * adds up each tween's elapsed time and calls `Seek`, which drives the hooks of the derived class.
 * `Kill` only marks a tween and reports it; the runner's sweep at the end of the phase releases
 * and drops it, when none of its callbacks is still running from that step.
 */
#include "platform/motion/tweens/TweenState.h"

#include <algorithm>
#include <limits>

#include "platform/base/Log.h"
#include "platform/base/maths/Maths.h"
#include "platform/scene/loop/Time.h"

namespace Zarn::Platform {
namespace {

/// Absorbs the rounding of a sum of frames, so that a tween does not end a frame late.
constexpr float kSlackSeconds = 1e-5f;

}  // namespace

TweenState::Callbacks& TweenState::callbacks() {
    if (!m_callbacks) m_callbacks = std::make_unique<Callbacks>();
    return *m_callbacks;
}

float TweenState::totalDuration() const {
    // Infinity keeps `Seek` from ever finding the end of an endless tween.
    return loops < 0 ? std::numeric_limits<float>::infinity() : duration * static_cast<float>(loops);
}

void TweenState::Seek(float time) {
    if (isKilled) return;
    if (hasLostTarget()) return Kill();

    const bool isAtEnd = time >= totalDuration() - kSlackSeconds;
    if (!isAtEnd) isComplete = false;
    const bool wasShown = Guarded(
        [&] {
            // The flag is set before `Begin` runs, so the starting value is read once, on the
            // first seek rather than on creation.
            if (!std::exchange(hasBegun, true)) Begin();
            // At the end exactly `duration` is shown, even if the frame overshot it or fell short
            // within the slack.
            Show(loops == 1 ? (isAtEnd ? duration : time) : TimeInLoop(time, isAtEnd));
        },
        LogKind::Exception);
    if (!wasShown) Kill();

    // Not from inside itself, so that it can complete the tween.
    if (m_callbacks && !isKilled && !std::exchange(m_isReportingUpdate, true)) {
        Report(&Callbacks::onUpdate);
        m_isReportingUpdate = false;
    }
    if (isAtEnd && !isKilled && !isComplete) Finish();
}

// With a duration of 2, time 5 is 1 second into loop 2. As a yoyo, time 3.5 lies 1.5 into loop 1,
// which runs backwards and shows 0.5. A yoyo of two loops ends at 0, its starting value.
float TweenState::TimeInLoop(float time, bool isAtEnd) {
    const int loop = isAtEnd ? loops - 1 : duration > 0 ? Maths::FloorToInt(time / duration) : 0;
    const float within = isAtEnd ? duration : time - duration * static_cast<float>(loop);
    if (loopType == LoopType::Yoyo) return loop % 2 == 0 ? within : duration - within;
    // Wraps only when moving forwards, and once even if a long frame skips several loops.
    if (std::exchange(m_loop, loop) < loop) WrapAround();
    return within;
}

void TweenState::Finish() {
    isComplete = true;
    // Both flags are set before the callback, so that a restart from inside it is not overwritten.
    isPlaying = false;
    Report(&Callbacks::onComplete);
    // The callback may have started it again.
    if (isComplete && killsItself) Kill();
}

void TweenState::Rewind() {
    elapsed = 0;
    m_loop = 0;
    isComplete = false;
    if (!hasBegun || isKilled) return;
    if (hasLostTarget() || !Guarded([&] { ShowStart(); }, LogKind::Exception)) Kill();
}

void TweenState::Kill() {
    // Marked first, so a kill callback that kills again returns here.
    if (std::exchange(isKilled, true)) return;
    isPlaying = false;
    OnKilled();
    Report(&Callbacks::onKill);
}

void TweenState::Report(Action Callbacks::* which) const {
    if (m_callbacks && (*m_callbacks).*which) Guarded((*m_callbacks).*which, LogKind::Exception);
}

void TweenState::ReportWaypoint(int index) const {
    if (m_callbacks && m_callbacks->onWaypoint) Guarded([&] { m_callbacks->onWaypoint(index); }, LogKind::Exception);
}

TweenRunner::~TweenRunner() {
    for (const auto& tween : m_tweens) {
        // Set directly instead of through `Kill`, so no kill callbacks run during teardown.
        // `Release` then breaks cycles of callbacks that hold their own tween.
        tween->isKilled = true;
        tween->Release();
    }
}

Tween TweenRunner::Start(std::shared_ptr<TweenState> state, float seconds, const Ref<Object>& target) {
    state->duration = seconds > 0 ? seconds : 0;
    state->target = target;
    Engine::Service<TweenRunner>().m_tweens.push_back(state);
    return Tween(std::move(state));
}

void TweenRunner::KillAllOf(const Ref<Object>& target, bool complete) {
    for (std::size_t index = 0, count = m_tweens.size(); index < count; ++index) {
        // An empty target matches nothing; otherwise it would equal that of every tween without
        // one.
        if (target.lifetime() && m_tweens[index]->target == target) Tween(m_tweens[index]).Kill(complete);
    }
}

void TweenRunner::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Animation) return;
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();

    // By position, and only those that are here now: callbacks start further tweens.
    bool anyHasLeft = false;
    for (std::size_t index = 0, count = m_tweens.size(); index < count; ++index) {
        TweenState& tween = *m_tweens[index];
        if (tween.isPlaying) tween.elapsed += tween.isUnscaled ? unscaled : scaled;
        // `elapsed` includes the delay: 0.6 with a delay of 0.5 seeks to 0.1. Tweens that are
        // paused or still waiting never reach `Seek`, so the branch below checks their target.
        if (tween.isPlaying && tween.elapsed >= tween.delay) {
            tween.Seek(tween.elapsed - tween.delay);
        } else if (tween.hasLostTarget()) {
            tween.Kill();
        }
        anyHasLeft |= tween.isKilled || tween.isNested;
    }
    if (!anyHasLeft) return;

    std::erase_if(m_tweens, [](const std::shared_ptr<TweenState>& tween) {
        // Nested tweens leave the list unreleased, because their sequence still uses them.
        if (tween->isKilled) tween->Release();
        return tween->isKilled || tween->isNested;
    });
}

}  // namespace Zarn::Platform
