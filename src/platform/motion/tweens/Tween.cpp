/*
 * Implements the handle through which callers set up and control a tween; the data lives in a
 * `TweenState` that the handle points to. Setters and controls go through `Change`, which does
 * nothing on an empty or killed tween and returns a handle, so chains carry on harmlessly.
 * Controls wrapped in `OnItsOwn` are also ignored while a sequence holds the tween. The properties
 * at the end read the state directly.
 */
#include "platform/motion/tweens/Tween.h"

#include <algorithm>

#include "platform/motion/tweens/TweenSequence.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

// Runs inside `Change`, so the error is raised only for an active tween; on a dead handle the
// sequence calls do nothing.
TweenSequence& AsSequence(TweenState& state) {
    auto* sequence = dynamic_cast<TweenSequence*>(&state);
    if (!sequence) throw InvalidOperationError("This tween is not a sequence.");
    return *sequence;
}

/// What a sequence controls in its tweens' place is ignored by them.
auto OnItsOwn(auto control) {
    // Captures by value, since the returned function outlives the parameter.
    return [control](TweenState& state) {
        if (!state.isNested) control(state);
    };
}

// `seconds` leaves out the delay, while `elapsed` includes it. With a delay of 1 and a total of 4,
// a jump to 6 is cut to 4 and sets `elapsed` to 5. Negative and NaN input goes to 0.
void JumpTo(TweenState& state, float seconds) {
    seconds = std::min(seconds > 0 ? seconds : 0, state.totalDuration());
    state.elapsed = state.delay + seconds;
    state.Seek(seconds);
}

}  // namespace

// Calls the function before it returns, so the setters below may capture their parameters by
// reference.
template <class F>
Tween Tween::Change(F change) const {
    // A copy, because a callback may overwrite this handle.
    Tween held = *this;
    if (held.isActive()) change(*held.m_state);
    return held;
}

Tween Tween::SetEase(Ease ease) const {
    return Change([=](TweenState& state) { state.ease = ease; });
}

Tween Tween::SetDelay(float seconds) const {
    // Negative and NaN delays become 0.
    return Change([=](TweenState& state) { state.delay = seconds > 0 ? seconds : 0; });
}

Tween Tween::SetLoops(int count, LoopType type) const {
    return Change([=](TweenState& state) {
        // Zero becomes a single run. A negative count is kept, and `Complete` takes it to have no
        // end.
        state.loops = count == 0 ? 1 : count;
        state.loopType = type;
    });
}

Tween Tween::SetUnscaled(bool isUnscaled) const {
    return Change([=](TweenState& state) { state.isUnscaled = isUnscaled; });
}

Tween Tween::SetAutoKill(bool killsItself) const {
    return Change(OnItsOwn([=](TweenState& state) { state.killsItself = killsItself; }));
}

Tween Tween::SetTarget(const Ref<Object>& target) const {
    return Change([&](TweenState& state) { state.target = target; });
}

Tween Tween::OnUpdate(Action callback) const {
    // Assigns, so a second call replaces the earlier callback; the same holds for the other
    // callback setters.
    return Change([&](TweenState& state) { state.callbacks().onUpdate = std::move(callback); });
}

Tween Tween::OnWaypoint(Callback<void(int)> callback) const {
    return Change([&](TweenState& state) { state.callbacks().onWaypoint = std::move(callback); });
}

Tween Tween::OnComplete(Action callback) const {
    return Change([&](TweenState& state) { state.callbacks().onComplete = std::move(callback); });
}

Tween Tween::OnKill(Action callback) const {
    return Change([&](TweenState& state) { state.callbacks().onKill = std::move(callback); });
}

Tween Tween::Append(const Tween& tween) const {
    return Change([&](TweenState& state) { AsSequence(state).Append(tween.m_state); });
}

Tween Tween::Join(const Tween& tween) const {
    return Change([&](TweenState& state) { AsSequence(state).Join(tween.m_state); });
}

Tween Tween::Insert(float seconds, const Tween& tween) const {
    return Change([&](TweenState& state) { AsSequence(state).Insert(seconds, tween.m_state); });
}

Tween Tween::AppendInterval(float seconds) const {
    // A pause is itself a tween, so the sequence needs no separate notion of a gap.
    return Append(Tween(TweenSequence::Interval(seconds)));
}

Tween Tween::AppendCallback(Action callback) const {
    // An interval of no length whose completion runs the callback at that place in the sequence.
    return Append(Tween(TweenSequence::Interval(0)).OnComplete(std::move(callback)));
}

void Tween::Play() const {
    // A complete tween is not set going by this; `Restart` does so without asking whether it is
    // complete.
    Change(OnItsOwn([](TweenState& state) { state.isPlaying = !state.isComplete; }));
}

void Tween::Pause() const {
    Change([](TweenState& state) { state.isPlaying = false; });
}

void Tween::Restart() const {
    Change(OnItsOwn([](TweenState& state) {
        state.isPlaying = true;
        state.Rewind();
    }));
}

void Tween::Rewind() const {
    Change(OnItsOwn([](TweenState& state) {
        state.isPlaying = false;
        state.Rewind();
    }));
}

void Tween::Goto(float seconds, bool andPlay) const {
    Change(OnItsOwn([=](TweenState& state) {
        // Set before the jump, so that any change `Seek` makes to it stands.
        state.isPlaying = andPlay;
        JumpTo(state, seconds);
    }));
}

void Tween::Complete() const {
    Change(OnItsOwn([](TweenState& state) {
        // An endless tween has no last moment to jump to, and one already complete is not sought
        // to its end again.
        if (state.loops > 0 && !state.isComplete) JumpTo(state, state.totalDuration());
    }));
}

void Tween::Kill(bool complete) const {
    // Completing may run a callback that overwrites this handle; the copy makes sure that the same
    // tween is killed. If completing has already killed it, `Change` skips the second step.
    const Tween held = *this;
    if (complete) held.Complete();
    held.Change(OnItsOwn([](TweenState& state) { state.Kill(); }));
}

bool Tween::isActive() const {
    return m_state && !m_state->isKilled;
}

bool Tween::isPlaying() const {
    return isActive() && m_state->isPlaying;
}

bool Tween::isComplete() const {
    // Does not ask `isActive`, so a killed tween still answers from its state, as it does in
    // `duration`.
    return m_state && m_state->isComplete;
}

float Tween::duration() const {
    return m_state ? m_state->duration : 0;
}

void Tween::Describe(TypeBuilder<Tween>& type) {
    type.ValueType()
        .Method("SetEase", &Tween::SetEase)
        .Method("SetDelay", &Tween::SetDelay)
        .Method("SetUnscaled", &Tween::SetUnscaled)
        .Method("SetAutoKill", &Tween::SetAutoKill)
        .Method("SetTarget", &Tween::SetTarget)
        .Method("OnUpdate", &Tween::OnUpdate)
        .Method("OnWaypoint", &Tween::OnWaypoint)
        .Method("OnComplete", &Tween::OnComplete)
        .Method("OnKill", &Tween::OnKill)
        .Method("Append", &Tween::Append)
        .Method("Join", &Tween::Join)
        .Method("Insert", &Tween::Insert)
        .Method("AppendInterval", &Tween::AppendInterval)
        .Method("AppendCallback", &Tween::AppendCallback)
        .Method("Play", &Tween::Play)
        .Method("Pause", &Tween::Pause)
        .Method("Restart", &Tween::Restart)
        .Method("Rewind", &Tween::Rewind)
        .Method("Complete", &Tween::Complete)
        .Property("isActive", &Tween::isActive)
        .Property("isPlaying", &Tween::isPlaying)
        .Property("isComplete", &Tween::isComplete)
        .Property("duration", &Tween::duration);
    // The loop type may be left out, but the count may not.
    type.Method("SetLoops", &Tween::SetLoops).Defaults(LoopType::Restart);
    type.Method("Goto", &Tween::Goto).Defaults(false);
    type.Method("Kill", &Tween::Kill).Defaults(false);
}

}  // namespace Zarn::Platform
