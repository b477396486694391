/*
 * Registers the types of tweens, animators and skeletons for reflection, and ties two file
 * suffixes to the assets decoded from them. One public function runs the three groups in turn.
 * Both asset kinds share a template that parses JSON first and builds the object later.
 */
#include "platform/motion/Registration.h"

#include "platform/assets/AssetKinds.h"
#include "platform/motion/animator/Animator.h"
#include "platform/motion/skeleton/SkeletonAnimation.h"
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
    // The strings are the names reflection knows, so renaming an enumerator in C++ need not change
    // them.
    RegisterEnum<Kind>("TweenKind", {{"Move", Kind::Move},
                                     {"LocalMove", Kind::LocalMove},
                                     {"AnchoredMove", Kind::AnchoredMove},
                                     {"Scale", Kind::Scale},
                                     {"Rotate", Kind::Rotate},
                                     {"Fade", Kind::Fade},
                                     {"Tint", Kind::Tint}});
    Register<TweenAnimation>("TweenAnimation");
}

// Works in two steps: the bytes are parsed right away, and the returned maker keeps the parsed
// JSON and builds the asset once it is given a reader. `T` needs a static `FromJson` that takes
// both.
template <class T>
AssetMaker DecodeJson(std::string bytes) {
    return [json = Json::Parse(bytes)](const AssetReader& reader) { return T::FromJson(json, reader); };
}

void RegisterAnimators() {
    Register<AnimationSet>("AnimationSet");
    AssetKinds::Register({.suffix = ".animation.json", .decode = &DecodeJson<AnimationSet>});
    // This struct has its fields listed here, while `Animator` lists its own in `Describe`. A
    // field added to the struct must be added here to be seen by reflection.
    Register<AnimatorStateInfo>("AnimatorStateInfo")
        .ValueType()
        .Field("name", &AnimatorStateInfo::name)
        .Field("normalizedTime", &AnimatorStateInfo::normalizedTime)
        .Field("length", &AnimatorStateInfo::length)
        .Field("loop", &AnimatorStateInfo::loop);
    Register<Animator>("Animator");
}

void RegisterSkeletons() {
    Register<SkeletonData>("SkeletonData");
    AssetKinds::Register({.suffix = ".skeleton.json", .decode = &DecodeJson<SkeletonData>});
    Register<AnimationEvent>("AnimationEvent")
        .ValueType()
        .Field("name", &AnimationEvent::name)
        .Field("time", &AnimationEvent::time);
    Register<Skeleton>("Skeleton");
    Register<TrackEntry>("TrackEntry");
    Register<AnimationState>("AnimationState");
    Register<SkeletonAnimation>("SkeletonAnimation");
}

}  // namespace

void RegisterMotionTypes() {
    RegisterTweens();
    RegisterAnimators();
    RegisterSkeletons();
}

}  // namespace Zarn::Platform
