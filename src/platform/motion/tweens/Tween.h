#pragma once

#include <memory>

#include "platform/base/Callback.h"
#include "platform/motion/tweens/Ease.h"
#include "platform/reflect/Type.h"

namespace Zarn::Platform {

class Object;
class TweenState;

enum class LoopType { Restart, Yoyo };

/// A handle to a change over time; `Tweens` makes them. A tween plays from the next animation phase on, whether or not
/// anyone keeps a handle, and reads its starting value then. It is killed when it completes, when its target or the
/// receiver of its setter is destroyed, and when its setter throws. An empty or killed handle ignores every call.
/// What a callback throws is logged. Main thread only.
class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : m_state(std::move(state)) {}

    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
    /// Runs on the clock that ignores the time scale.
    Tween SetUnscaled(bool isUnscaled) const;
    /// Without it a completed tween stays, to be restarted, until it is killed.
    Tween SetAutoKill(bool killsItself) const;
    /// The tween ends with this object, and `Tweens::Kill` finds it by it.
    Tween SetTarget(const Ref<Object>& target) const;

    /// After every change of the value.
    Tween OnUpdate(Action callback) const;
    /// With its index, when a tween along a path reaches one of its points.
    Tween OnWaypoint(Callback<void(int)> callback) const;
    Tween OnComplete(Action callback) const;
    /// However it ends; after the completion callback, if that runs.
    Tween OnKill(Action callback) const;

    // A sequence takes over tweens that have not started; they can no longer be played or killed by themselves.
    Tween Append(const Tween& tween) const;
    /// Together with what was appended last.
    Tween Join(const Tween& tween) const;
    Tween Insert(float seconds, const Tween& tween) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(Action callback) const;

    void Play() const;
    void Pause() const;
    /// Back to the start, with the delay, and playing.
    void Restart() const;
    /// Back to the start, and paused.
    void Rewind() const;
    /// Jumps to a time after the delay, completing if that is the end or beyond, and then plays or pauses.
    void Goto(float seconds, bool andPlay = false) const;
    /// Jumps to the end; an endless tween has none.
    void Complete() const;
    void Kill(bool complete = false) const;

    /// Not empty and not killed.
    bool isActive() const;
    explicit operator bool() const { return isActive(); }
    bool isPlaying() const;
    bool isComplete() const;
    /// Of one loop.
    float duration() const;

    bool operator==(const Tween&) const = default;

    static void Describe(TypeBuilder<Tween>& type);

private:
    template <class F>
    Tween Change(F change) const;

    std::shared_ptr<TweenState> m_state;
};

}  // namespace Zarn::Platform
