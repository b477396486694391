/*
 * Makes tweeners, lists them and steps them. A tweener leaves the list through `KillTweener` or
 * when a step finds it orphaned, and both ways lead into `m_killed`. The next step drops its
 * callbacks before it updates the rest.
 */
#include "gameplay/moves/MoveMgr.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

std::shared_ptr<MoveTweener> MoveMgr::DoMove(const Ref<Node>& trans, Vector2 target, float speed) {
    auto tweener = std::make_shared<MoveTweener>(trans);
    tweener->set_targetPoint(target);
    tweener->speed = speed;
    m_twnnerList.push_back(tweener);
    return tweener;
}

std::shared_ptr<FollowTweener> MoveMgr::DoFollowV2(const Ref<Node>& trans, Ref<Node> target, float speed) {
    auto tweener = std::make_shared<FollowTweener>(trans, FollowTweener::Type::V2);
    tweener->targetTrans = std::move(target);
    tweener->speed = speed;
    m_twnnerList.push_back(tweener);
    return tweener;
}

// The tweener is found by its address, so killing one that has already left the list does nothing.
void MoveMgr::KillTweener(const ITweener& mt) {
    const auto found = std::ranges::find_if(m_twnnerList, [&](const auto& each) { return each.get() == &mt; });
    if (found == m_twnnerList.end()) return;
    m_killed.push_back(std::move(*found));
    m_twnnerList.erase(found);
}

void MoveMgr::OnPhysicsStep() {
    for (const auto& tweener : m_killed) tweener->DropCallbacks();
    m_killed.clear();
    bool anyIsOrphaned = false;
    // By position and to the list's present end: callbacks add and kill tweeners.
    for (std::size_t index = 0; index < m_twnnerList.size(); ++index) {
        // The reference outlasts a callback that kills this tweener or grows the list: a shared
        // pointer holds the object, and killing moves that pointer to `m_killed`.
        Tweener& tweener = *m_twnnerList[index];
        tweener.Update();
        anyIsOrphaned |= tweener.isOrphaned();
    }
    if (!anyIsOrphaned) return;
    const auto isOrphaned = [](const auto& tweener) { return tweener->isOrphaned(); };
    // Copied out before the erase, so that orphans too get their callbacks dropped at the next
    // step.
    std::ranges::copy_if(m_twnnerList, std::back_inserter(m_killed), isOrphaned);
    std::erase_if(m_twnnerList, isOrphaned);
}

void MoveMgr::Describe(TypeBuilder<MoveMgr>& type) {
    DescribeSingleton(type).Method("DoMove", &MoveMgr::DoMove).Method("DoFollowV2", &MoveMgr::DoFollowV2);
    type.Method("KillTweener", [](MoveMgr& self, const std::shared_ptr<ITweener>& mt) {
        if (mt) self.KillTweener(*mt);
    });
}

}  // namespace Zarn
