#pragma once

#include <vector>

#include "core/Shell.h"
#include "platform/motion/tweens/Tween.h"
#include "platform/scene/Node.h"

namespace Zarn {

/// Spreads slots, the children of its template's "PosNode", over an arc, and brings nodes onto them. Main thread only.
class Semicircle : public Component {
public:
    float radius = 2.5f;
    float angleRange = 240;       ///< In degrees, around the up direction of "PosNode".
    float homingInterval = 0.3f;  ///< Seconds of game time that a node takes to its slot.

    /// Shows that many slots and places them.
    void SetInfo(int number);
    /// Nodes beyond the last call's count appear on their slots at once; the others glide there. `call` runs when the
    /// last move ends, or at once when nothing moves, and never when another call comes first.
    void Homing(const std::vector<Ref<Node>>& nodes, Action call);
    /// For an editing tool: finds the slots again and places them.
    void Reset();

    static void Describe(TypeBuilder<Semicircle>& type);

private:
    void OnCreate() override { FindSlots(); }

    void FindSlots();
    void RefreshPos();

    int m_number = 3;
    std::vector<Ref<SceneObject>> m_point;
    std::vector<Tween> m_tweenList;
    std::size_t m_lastCount = 0;
};

}  // namespace Zarn
