/*
 * Fans a row of slots over an arc and sends nodes to them by index. FindSlots fills m_point,
 * RefreshPos shows and places the slots in use, and Homing reads their positions, so SetInfo
 * should come before Homing whenever the number changes. Homing also keeps its running tweens and
 * the last node count for the next call.
 */
#include "gameplay/flight/Semicircle.h"

#include <algorithm>

#include "core/Required.h"
#include "core/tools/Tools.h"
#include "gameplay/CallAndClear.h"
#include "platform/base/Log.h"
#include "platform/base/text/Format.h"
#include "platform/motion/tweens/Tweens.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void Semicircle::FindSlots() {
    // Without this, a Reset after creation would list each slot twice.
    m_point.clear();
    const Ref<Node> holder = Required(Tools::FindTransform(this, "PosNode"), *this, "the child PosNode");
    for (const Ref<Node>& slot : holder->children()) m_point.push_back(slot->sceneObject());
}

void Semicircle::Reset() {
    FindSlots();
    RefreshPos();
}

void Semicircle::SetInfo(int number) {
    m_number = number;
    RefreshPos();
}

void Semicircle::RefreshPos() {
    // A copy, so the loops keep their list even if code run by SetActive changes m_point.
    const auto slots = m_point;
    // The capped number is stored too: asking for 8 with 5 slots leaves m_number at 5.
    const int used = m_number = std::min(m_number, static_cast<int>(slots.size()));
    for (int index = 0; index < std::ssize(slots); ++index) slots[index]->SetActive(index < used);
    for (int index = 0; index < used; ++index) {
        Node& slot = *slots[index]->node();
        // Dividing by used + 1 leaves a gap at both ends of the arc. With a range of 240 and 3
        // slots the angles are -60, 0 and 60; a single slot gets 0, straight up.
        slot.set_localEulerAngles(
            {0, 0, angleRange / static_cast<float>(used + 1) * static_cast<float>(index + 1) - angleRange / 2});
        // Reads the rotation set just above, so the two steps can't be swapped. The arc is centred
        // on this component's node.
        slot.set_position(node()->position() + slot.rotation() * Vector3::up() * radius);
    }
}

void Semicircle::Homing(const std::vector<Ref<Node>>& nodes, Action call) {
    // Leaves m_tweenList empty, so the test at the end sees only the moves of this call.
    for (const Tween& move : std::exchange(m_tweenList, {})) move.Kill();
    const std::size_t firstNew = std::exchange(m_lastCount, nodes.size());
    if (nodes.size() > m_point.size())
        Log::Warning(Format("{0} has {1} slots for {2} nodes; the others stay where they are.", name(), m_point.size(),
                            nodes.size()));

    for (std::size_t index = 0; index < std::min(nodes.size(), m_point.size()); ++index) {
        const Ref<Node> member = nodes[index];
        const Vector3 place = m_point[index]->node()->position();
        // After a call with 2 nodes, a call with 4 glides the nodes at 0 and 1 and makes those at
        // 2 and 3 appear. Only the index counts, not which node it is.
        if (index < firstNew) {
            m_tweenList.push_back(Tweens::Move(member, place, homingInterval));
            continue;
        }
        // Off and on again, so that its effects start afresh in the new place.
        member->sceneObject()->SetActive(false);
        member->set_position(place);
        member->sceneObject()->SetActive(true);
    }
    if (m_tweenList.empty()) return CallAndClear(call);
    // The moves start together and take equally long, so the last one can stand for all of them.
    m_tweenList.back().OnComplete(std::move(call));
}

void Semicircle::Describe(TypeBuilder<Semicircle>& type) {
    type.Base<Component>()
        .Field("radius", &Semicircle::radius)
        .Field("angleRange", &Semicircle::angleRange)
        .Field("homingInterval", &Semicircle::homingInterval)
        .Field("number", &Semicircle::m_number)
        .Method("SetInfo", &Semicircle::SetInfo)
        .Method("Homing", &Semicircle::Homing)
        .Method("Reset", &Semicircle::Reset);
}

}  // namespace Zarn
