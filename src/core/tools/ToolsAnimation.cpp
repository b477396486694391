/*
 * Implements the flat ray cast and the animation helpers. A single play is followed by a watcher
 * that a frame counter steps until the state has run once or the animator is gone or inactive; the
 * watcher then removes the counter and runs one of two callbacks.
 */
#include "core/scheduling/FrameCounterMgr.h"
#include "core/tools/Tools.h"
#include "platform/motion/animator/Animator.h"
#include "platform/motion/skeleton/SkeletonAnimation.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {
namespace {

/// Follows one playing of a state to its end.
struct AnimationWatcher {
    Ref<Animator> anim;
    // The animator's enabled flag from before the play, put back at the end.
    bool isEnable;
    Action onComplete;
    Action onCancel;
    std::uint32_t tmCode = 0;

    void Step() const {
        // The null test comes first, so a destroyed animator is not asked for its scene object.
        const bool isCancelled = !anim || !anim->sceneObject()->activeInHierarchy();
        // A normalised time of 1 is one full run: 0.4 waits, 1.02 ends the watch.
        if (!isCancelled && anim->GetStateInfo().normalizedTime < 1) return;
        FrameCounterMgr::Inst().PopFarmeCounter(tmCode);
        // A cancelled loop gets its old flag back too; only a loop that finished its first run
        // keeps the animator enabled.
        if (anim && (isCancelled || !anim->GetStateInfo().loop)) anim->set_enabled(isEnable);
        if (const Action& callback = isCancelled ? onCancel : onComplete) callback();
    }
};

}  // namespace

Ref<Node> Tools::Raycast2D(Vector2 origin, Vector2 direction, int layer) {
    const std::optional<RaycastHit> hit = Physics::Raycast2D(origin, direction, Physics::kUnlimited, layer);
    return hit ? hit->collider->node() : nullptr;
}

void Tools::PlaySingleAnim(const Ref<Animator>& anim, const std::string& animName, Action onComplete, Action onCancel) {
    anim->Play(animName);
    // Reads the enabled flag before the line below sets it, or the old state would be lost.
    const auto watcher =
        std::make_shared<AnimationWatcher>(anim, anim->enabled(), std::move(onComplete), std::move(onCancel));
    anim->set_enabled(true);
    watcher->tmCode = FrameCounterMgr::Inst().PushLoopFarmeCounter(1, [watcher] { watcher->Step(); });
}

void Tools::GoToAnim(const Ref<Animator>& anim, const std::string& animName, float to) {
    anim->Play(animName, 0, to);
    // An update of zero time applies the pose without moving the state on.
    anim->Update(0);
}

std::shared_ptr<TrackEntry> Tools::PlaySkeletonAnim(const Ref<SkeletonAnimation>& skeleton, const std::string& name,
                                                    bool isLoop) {
    if (!skeleton || !skeleton->state()) return nullptr;
    try {
        skeleton->skeleton()->SetToSetupPose();
        skeleton->state()->ClearTracks();
        return skeleton->state()->SetAnimation(0, name, isLoop);
    } catch (const std::exception& error) {
        const Ref<Node>& parent = skeleton->node()->parent();
        Log::Error((parent ? parent->name() : skeleton->name()) + ":" + ErrorText(error));
        return nullptr;
    }
}

void Tools::DescribeAnimation(TypeBuilder<Tools>& type) {
    type.StaticMethod("Raycast2D", &Raycast2D).Defaults(Physics::kAllLayers);
    type.StaticMethod("PlaySingleAnim", &PlaySingleAnim).Defaults(nullptr, nullptr);
    type.StaticMethod("GoToAnim", &GoToAnim).StaticMethod("PlaySkeletonAnim", &PlaySkeletonAnim);
}

}  // namespace Zarn
