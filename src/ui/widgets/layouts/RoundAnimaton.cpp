/*
 * Turns a ring of points and draws followers towards them. Play places one point per follower and
 * enables the component; each physics step then turns the ring and moves every follower a share of
 * the way to the point with its index. The points ride along with the ring, so the followers chase
 * moving targets.
 */
#include "ui/widgets/layouts/RoundAnimaton.h"

#include "platform/base/maths/Maths.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Time.h"

namespace Zarn {
namespace {

constexpr float kArrivedSquaredDistance = 0.00001f;
constexpr float kArrivedScale = 0.0001f;

}  // namespace

void RoundAnimaton::OnCreate() {
    Stop();
    // The template is itself the first point, so n followers need n - 1 copies.
    m_pointList = {m_pointPrb->node()};
}

void RoundAnimaton::Play(const std::optional<std::vector<Ref<Node>>>& followNodes, float tarSize) {
    if (!followNodes || followNodes->empty()) return;
    PlacePoints(followNodes->size());
    m_targetSize = tarSize;
    m_followNodes = *followNodes;
    set_enabled(true);
}

void RoundAnimaton::PlacePoints(std::size_t count) {
    while (m_pointList.size() < count) m_pointList.push_back(Instantiate(m_pointPrb, m_rotateNode)->node());

    // The ring is unturned while its points are placed, because each point's world rotation gives
    // the direction of its local position. A turn left in would count twice.
    const Quaternion turned = node()->rotation();
    node()->set_rotation({});
    for (std::size_t index = 0; index < count; ++index) {
        Node& point = *m_pointList[index];
        // Four points get 0, 90, 180 and 270 degrees; at radius 0.7 the second lies at (-0.7, 0).
        point.set_localEulerAngles({0, 0, 360 / static_cast<float>(count) * static_cast<float>(index)});
        point.set_localPosition(point.rotation() * Vector3::up() * m_radius);
    }
    node()->set_rotation(turned);
}

void RoundAnimaton::OnPhysicsStep() {
    if (m_followNodes.empty()) return;
    const float seconds = Time::fixedDeltaTime();
    Vector3 angles = node()->localEulerAngles();
    // The remainder keeps the angle within one turn however long the ring runs.
    angles.z = std::fmod(angles.z - seconds * m_roundSeppd, 360.0f);
    node()->set_localEulerAngles(angles);

    // A step of 0.02 seconds at speed 20 covers 0.4 of what remains, so followers slow down as
    // they come near.
    const float share = seconds * m_followSpeed;
    for (std::size_t index = 0; index < std::min(m_followNodes.size(), m_pointList.size()); ++index) {
        Node* follower = m_followNodes[index].get();
        // An empty entry leaves its point without a follower; the others keep theirs.
        if (!follower) continue;
        const Vector3 point = m_pointList[index]->position();
        if ((point - follower->position()).sqrMagnitude() > kArrivedSquaredDistance)
            follower->set_position(Maths::Lerp(follower->position(), point, share));
        // Followers only shrink: one already at or below the target keeps its scale. The test
        // reads x alone, but all axes are changed.
        if (follower->localScale().x > m_targetSize + kArrivedScale)
            follower->set_localScale(Maths::Lerp(follower->localScale(), Vector3::one() * m_targetSize, share));
    }
}

void RoundAnimaton::Describe(TypeBuilder<RoundAnimaton>& type) {
    using T = RoundAnimaton;
    type.Base<Component>()
        .Field("m_rotateNode", &T::m_rotateNode)
        .Field("m_pointPrb", &T::m_pointPrb)
        .Field("m_radius", &T::m_radius)
        .Field("m_roundSeppd", &T::m_roundSeppd)
        .Field("m_followSpeed", &T::m_followSpeed)
        .Method("Play", &T::Play)
        .Method("Stop", &T::Stop);
}

}  // namespace Zarn
