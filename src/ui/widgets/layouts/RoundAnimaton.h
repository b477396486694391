#pragma once

#include <vector>

#include "core/Shell.h"
#include "platform/scene/SceneObject.h"

namespace Zarn {

/// A slowly turning ring of points, with followers that glide to them and shrink. It is disabled until `Play`.
class RoundAnimaton : public Component {
public:
    Ref<Node> m_rotateNode;       ///< The parent of the points that are made.
    Ref<SceneObject> m_pointPrb;  ///< The first point, and the template of the others.
    float m_radius = 0.7f;
    float m_roundSeppd = 10;   ///< Degrees per second, clockwise.
    float m_followSpeed = 20;  ///< The share of the remaining way that is covered per second.

    /// The first follower goes straight up, the others counter-clockwise from there. Without any, nothing happens.
    void Play(const std::optional<std::vector<Ref<Node>>>& followNodes, float tarSize);
    void Stop() { set_enabled(false); }

    static void Describe(TypeBuilder<RoundAnimaton>& type);

protected:
    void OnCreate() override;

private:
    void OnPhysicsStep() override;

    void PlacePoints(std::size_t count);

    std::vector<Ref<Node>> m_pointList;
    std::vector<Ref<Node>> m_followNodes;
    float m_targetSize = 0;
};

}  // namespace Zarn
