#pragma once

#include <vector>

#include "core/singleton/SingletonMono.h"
#include "gameplay/moves/FollowTweener.h"
#include "gameplay/moves/MoveTweener.h"

namespace Zarn {

/// Steps its tweeners at every physics step, in the order of their making. A tweener stays until it is killed or its
/// object is destroyed. What a callback throws ends that step for the tweeners behind it. Main thread only.
class MoveMgr : public SingletonMono<MoveMgr> {
public:
    // Neither plays until it is told to.
    std::shared_ptr<MoveTweener> DoMove(const Ref<Node>& trans, Vector2 target, float speed);
    std::shared_ptr<FollowTweener> DoFollowV2(const Ref<Node>& trans, Ref<Node> target, float speed);
    /// During a step, this makes the next tweener miss that step.
    void KillTweener(const ITweener& mt);

    static void Describe(TypeBuilder<MoveMgr>& type);

private:
    void OnPhysicsStep() override;

    std::vector<std::shared_ptr<Tweener>> m_twnnerList;
    std::vector<std::shared_ptr<Tweener>> m_killed;  ///< Kept until the next step, as one of them may be running.
};

}  // namespace Zarn
