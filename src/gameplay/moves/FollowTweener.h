#pragma once

#include "gameplay/moves/Tweener.h"

namespace Zarn {

/// Pulls an object towards another by `speed` times the remaining distance per second. It never completes.
class FollowTweener final : public Tweener {
public:
    /// With `V2` the object keeps its own z.
    enum class Type { V2, V3 };

    Ref<Node> targetTrans;
    Action onUpdate;  ///< After every step.

    FollowTweener(const Ref<Node>& moveT, Type type) : Tweener(moveT), m_type(type) {}

    void Update() override;
    void DropCallbacks() override { onUpdate = {}; }

    static void Describe(TypeBuilder<FollowTweener>& type);

private:
    Type m_type;
};

}  // namespace Zarn
