#include "platform/motion/Registration.h"

#include "platform/motion/tweens/TweenAnimation.h"
#include "platform/motion/tweens/Tweens.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

void RegisterTweens() {
    RegisterEase();
    RegisterEnum<LoopType>("LoopType", {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});
    Register<Tween>("Tween");
    Register<Tweens>("Tweens");

    using Kind = TweenAnimation::Kind;
    RegisterEnum<Kind>("TweenKind", {{"Move", Kind::Move},
                                     {"LocalMove", Kind::LocalMove},
                                     {"AnchoredMove", Kind::AnchoredMove},
                                     {"Scale", Kind::Scale},
                                     {"Rotate", Kind::Rotate},
                                     {"Fade", Kind::Fade},
                                     {"Tint", Kind::Tint}});
    Register<TweenAnimation>("TweenAnimation");
}

}  // namespace

void RegisterMotionTypes() {
    RegisterTweens();
}

}  // namespace Zarn::Platform
