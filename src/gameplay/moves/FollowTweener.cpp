/*
 * Moves a node a fraction of the way to its target at a physics step; finding either of them
 * destroyed orphans the tweener, which `MoveMgr` then drops.
 */
#include "gameplay/moves/FollowTweener.h"

#include "platform/base/maths/Maths.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Time.h"

namespace Zarn {

void FollowTweener::Update() {
    Node* node = Reach(moveTrans());
    if (!node || !isPlay() || !Reach(targetTrans)) return;
    const Vector3 position = node->position();
    // At speed 5 and a step of 0.02 s the fraction is 0.1, so a gap of 10 shrinks to 9, then to
    // 8.1.
    Vector3 next = Maths::Lerp(position, targetTrans->position(), Time::fixedDeltaTime() * speed);
    if (m_type == Type::V2) next.z = position.z;
    node->set_position(next);
    if (onUpdate) onUpdate();
}

void FollowTweener::Describe(TypeBuilder<FollowTweener>& type) {
    type.Base<Tweener>()
        .Constructor<Ref<Node>, Type>()
        .Field("targetTrans", &FollowTweener::targetTrans)
        .Field("onUpdate", &FollowTweener::onUpdate);
}

}  // namespace Zarn
