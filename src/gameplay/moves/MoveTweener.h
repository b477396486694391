#pragma once

#include "gameplay/moves/Tweener.h"

namespace Zarn {

/// Maps a point of the plane to the position that a moved object is given.
using MoveDelegate = Callback<Vector3(Vector2)>;

/// Moves an object through the x-y plane at `speed` units per second, in the direction from the start point to the
/// target point, until it reaches or passes the target. It rests where that step left it, and counts as playing still.
class MoveTweener final : public Tweener {
public:
    MoveDelegate onPosChanged;  ///< Without one, z is 0.
    Action onComplete;          ///< Once per run.

    explicit MoveTweener(const Ref<Node>& moveT);

    // Neither setter moves the object.
    Vector2 startPoint() const { return m_startPoint; }
    void set_startPoint(Vector2 point) { Aim(point, m_targetPoint); }
    Vector2 targetPoint() const { return m_targetPoint; }
    void set_targetPoint(Vector2 point) { Aim(m_startPoint, point); }

    /// Plays from the start point; the only way on for one that has completed.
    void Restart();
    void Update() override;
    void DropCallbacks() override;

    static void Describe(TypeBuilder<MoveTweener>& type);

private:
    void Aim(Vector2 start, Vector2 target);
    Vector3 PositionOf(Vector2 point) const { return onPosChanged ? onPosChanged(point) : Vector3::From(point); }

    Vector2 m_startPoint;
    Vector2 m_targetPoint;
    Vector2 m_moveDir;
    bool m_isComplete = false;
};

}  // namespace Zarn
