/*
 * Steps a node along a fixed direction and completes once the target no longer lies ahead; setting
 * either end point works out that direction anew.
 */
#include "gameplay/moves/MoveTweener.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Time.h"

namespace Zarn {
namespace {

/// The squared difference of two unit vectors beyond which the target no longer lies straight ahead.
constexpr float kOffCourse = 1e-6f;

}  // namespace

MoveTweener::MoveTweener(const Ref<Node>& moveT) : Tweener(moveT) {
    set_startPoint(moveT->position().xy());
}

void MoveTweener::Aim(Vector2 start, Vector2 target) {
    m_startPoint = start;
    m_targetPoint = target;
    m_moveDir = (target - start).normalized();
}

void MoveTweener::Restart() {
    // `onPosChanged` may throw; asked first, it leaves the tweener unchanged when it does.
    const Vector3 start = PositionOf(m_startPoint);
    moveTrans()->set_position(start);
    Play();
    m_isComplete = false;
}

void MoveTweener::Update() {
    Node* node = Reach(moveTrans());
    if (!node || m_isComplete || !isPlay()) return;
    // Starts from the node's own x and y, so a shift made by `onPosChanged` or other code carries
    // into the next step.
    const Vector2 next = node->position().xy() + m_moveDir * speed * Time::fixedDeltaTime();
    node->set_position(PositionOf(next));
    // From the origin towards (10, 0), the difference is 0 at x = 9 but (-2, 0) at x = 11, whose
    // square of 4 ends the run.
    if (!(((m_targetPoint - next).normalized() - m_moveDir).sqrMagnitude() > kOffCourse)) return;
    // Set before the callback, so that a `Restart` from within it isn't undone.
    m_isComplete = true;
    if (onComplete) onComplete();
}

void MoveTweener::DropCallbacks() {
    onPosChanged = {};
    onComplete = {};
}

void MoveTweener::Describe(TypeBuilder<MoveTweener>& type) {
    using T = MoveTweener;
    type.Base<Tweener>()
        .Constructor<Ref<Node>>()
        .Field("onPosChanged", &T::onPosChanged)
        .Field("onComplete", &T::onComplete)
        .Property("startPoint", &T::startPoint, &T::set_startPoint)
        .Property("targetPoint", &T::targetPoint, &T::set_targetPoint)
        .Method("Restart", &T::Restart);
}

}  // namespace Zarn
