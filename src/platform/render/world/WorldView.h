#pragma once

#include <span>
#include <vector>

#include "platform/render/Batch.h"
#include "platform/render/Camera.h"
#include "platform/render/world/Renderer.h"

namespace Zarn::Platform {

class Gpu;

/// What one camera sees, in the order of drawing. The renderers' vertices lie in one mesh, in which only those that
/// changed or moved are written again.
class WorldView {
public:
    /// Finds the renderers in view, and marks them as seen.
    void Look(const Camera& camera, const Matrix4x4& worldToClip, std::span<const Ref<Renderer>> renderers);
    /// Draws what was found, with the groups among it.
    void Draw(Gpu& gpu, const Matrix4x4& worldToClip, std::span<const BatchGroup> groups);

private:
    /// A renderer or a group.
    struct Item {
        int sortingOrder;
        float distance;
        std::int64_t age;
        Renderer* renderer;
        const BatchGroup* group;
    };

    /// What a stretch of the mesh holds.
    struct Stretch {
        std::int64_t rendererId = 0;
        std::uint32_t geometryVersion = 0;
        std::uint32_t worldVersion = 0;
        std::size_t first = 0;

        bool operator==(const Stretch&) const = default;
    };

    float DistanceOf(const Matrix4x4& transform) const;
    void FillMesh();

    Ray m_sight{{}, {}};
    std::vector<Item> m_items;
    std::vector<Stretch> m_stretches;
    Mesh m_mesh;
};

}  // namespace Zarn::Platform
