/*
 * Turns the component's described fields into one tween, built the first time `Play`, `Pause`,
 * `Rewind` or `Restart` asks for it through `tween()`. The handle stays in `m_tween`, so later
 * calls steer that same tween, and changes to the fields go unnoticed while it is active.
 */
#include "platform/motion/tweens/TweenAnimation.h"

#include "platform/motion/tweens/Tweens.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {

void TweenAnimation::OnFirstFrame() {
    if (autoPlay) Play();
}

Tween TweenAnimation::tween() {
    // A killed handle counts as false, so the next call builds a new tween from the fields as they
    // are then.
    if (m_tween || isDying()) return m_tween;
    m_tween = MakeTween().SetEase(ease).SetDelay(delay).SetLoops(loops, loopType).SetUnscaled(isUnscaled);
    // Without auto-kill the tween outlives its completion and can be rewound. The target that the
    // factory set is replaced by this component. A new tween is already playing, so it is paused
    // here, before the runner can step it.
    m_tween.SetAutoKill(false).SetTarget(this).OnComplete({this, [this] { onComplete(); }}).Pause();
    return m_tween;
}

Tween TweenAnimation::MakeTween() const {
    switch (kind) {
        case Kind::Move: return Tweens::Move(node(), endValue, duration);
        case Kind::LocalMove: return Tweens::LocalMove(node(), endValue, duration);
        case Kind::AnchoredMove: return Tweens::AnchoredMove(node().As<RectNode>(), endValue.xy(), duration);
        case Kind::Scale: return Tweens::Scale(node(), endValue, duration);
        case Kind::Rotate: return Tweens::Rotate(node(), endValue, duration);
        case Kind::Fade: return Tweens::Fade(ColoredComponent(), endAlpha, duration);
        case Kind::Tint: return Tweens::Tint(ColoredComponent(), endColor, duration);
    }
    // The switch has no default, so a `kind` outside the enumerators ends up here.
    throw OutOfRangeError("The tween animation of " + name() + " is of no known kind.");
}

// The first match in component order wins. `Fade` also accepts a lone `alpha`, just as
// `Tweens::Fade` does, while `Tint` needs `color`.
Ref<Component> TweenAnimation::ColoredComponent() const {
    for (const Ref<Component>& component : sceneObject()->components()) {
        const Type& type = *Value(component).type();
        if (type.FindField("color") || (kind == Kind::Fade && type.FindField("alpha"))) return component;
    }
    throw InvalidOperationError(name() + " has nothing whose colour could be animated.");
}

void TweenAnimation::Describe(TypeBuilder<TweenAnimation>& type) {
    type.Base<Component>()
        .Field("kind", &TweenAnimation::kind)
        .Field("endValue", &TweenAnimation::endValue)
        .Field("endAlpha", &TweenAnimation::endAlpha)
        .Field("endColor", &TweenAnimation::endColor)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("ease", &TweenAnimation::ease)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("isUnscaled", &TweenAnimation::isUnscaled)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Field("onComplete", &TweenAnimation::onComplete)
        .Method("Play", &TweenAnimation::Play)
        .Method("Pause", &TweenAnimation::Pause)
        .Method("Rewind", &TweenAnimation::Rewind)
        .Method("Restart", &TweenAnimation::Restart);
}

}  // namespace Zarn::Platform
