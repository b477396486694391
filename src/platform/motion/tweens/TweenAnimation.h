#pragma once

#include "platform/base/Event.h"
#include "platform/base/maths/Color.h"
#include "platform/motion/tweens/Tween.h"
#include "platform/scene/Node.h"

namespace Zarn::Platform {

/// A tween of its own object that a template sets up, and that can be played any number of times. The fields are read
/// when it is first used. Main thread only.
class TweenAnimation : public Component {
public:
    /// `Fade` and `Tint` change the object's first component that has an alpha or a colour.
    enum class Kind { Move, LocalMove, AnchoredMove, Scale, Rotate, Fade, Tint };

    Kind kind = Kind::LocalMove;
    Vector3 endValue;
    float endAlpha = 0;
    Color endColor = Color::white();
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::Unset;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool isUnscaled = false;
    bool autoPlay = true;  ///< From the component's first frame.
    Event<> onComplete;

    void Play() { tween().Play(); }
    void Pause() { tween().Pause(); }
    void Rewind() { tween().Rewind(); }
    void Restart() { tween().Restart(); }
    /// Paused when it is made.
    Tween tween();

    static void Describe(TypeBuilder<TweenAnimation>& type);

private:
    void OnFirstFrame() override;

    Tween MakeTween() const;
    Ref<Component> ColoredComponent() const;

    Tween m_tween;
};

}  // namespace Zarn::Platform
