#pragma once

#include <memory>
#include <vector>

#include "platform/motion/tweens/Tween.h"
#include "platform/scene/Object.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {

/// What a `Tween` is a handle to: the timing and the callbacks. What changes over that time is up to a derived class.
class TweenState {
public:
    struct Callbacks {
        Action onUpdate;
        Callback<void(int)> onWaypoint;
        Action onComplete;
        Action onKill;
    };

    float elapsed = 0;  ///< With the delay.
    float delay = 0;
    float duration = 0;
    int loops = 1;
    Ease ease = Ease::Unset;
    LoopType loopType = LoopType::Restart;
    bool isPlaying = true;
    bool isUnscaled = false;
    bool killsItself = true;
    bool isNested = false;
    bool hasBegun = false;
    bool isComplete = false;
    bool isKilled = false;
    Ref<Object> target;

    virtual ~TweenState() = default;

    Callbacks& callbacks();
    bool hasLostTarget() const { return target.lifetime() && !target; }
    /// Of all loops, without the delay.
    float totalDuration() const;

    /// Shows the tween at `time` after its delay, and runs the callbacks that follow from that.
    void Seek(float time);
    /// Puts back the value that it found, with no callback.
    void Rewind();
    void Kill();
    /// Lets go of everything that could hold a handle to this tween. Only while none of its code is running.
    virtual void Release() { m_callbacks.reset(); }

protected:
    virtual void Begin() {}
    /// `time` lies within one loop.
    virtual void Show(float time) = 0;
    virtual void ShowStart() = 0;
    /// Between two loops that both run forwards.
    virtual void WrapAround() {}
    virtual void OnKilled() {}

    float ProgressAt(float time) const { return duration > 0 ? Eased(ease, time / duration) : 1; }
    void ReportWaypoint(int index) const;

private:
    float TimeInLoop(float time, bool isAtEnd);
    void Finish();
    void Report(Action Callbacks::* which) const;

    int m_loop = 0;
    bool m_isReportingUpdate = false;
    std::unique_ptr<Callbacks> m_callbacks;  ///< Apart, to keep small what every frame walks over.
};

/// Steps the tweens, oldest first, in the animation phase.
class TweenRunner : public EngineService {
public:
    ~TweenRunner() override;

    static Tween Start(std::shared_ptr<TweenState> state, float seconds, const Ref<Object>& target = {});
    void KillAllOf(const Ref<Object>& target, bool complete);

    void OnPhase(FramePhase phase) override;

private:
    std::vector<std::shared_ptr<TweenState>> m_tweens;
};

}  // namespace Zarn::Platform
