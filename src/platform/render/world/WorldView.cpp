/*
 * Collects the renderers that one camera can see, sorts them together with the batch groups and
 * draws them in as few calls as their order allows. `Look` must come before `Draw`, which reads
 * the sight line and the items that it left and empties the list at the end. The mesh and the
 * record of its stretches stay from one draw to the next, so vertices that did not change or move
 * are not transformed again.
 */
#include "platform/render/world/WorldView.h"

#include <algorithm>
#include <limits>

#include "platform/render/gl/Gpu.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {
namespace {

/// The six planes around what a camera sees.
class Frustum {
public:
    // A point is inside when -w <= x <= w, and likewise for y and z. Each side is the matrix's row
    // 3 minus or plus one of the rows 0 to 2: side 0 gives w - x >= 0, side 1 gives w + x >= 0.
    // The normals are not of unit length, which does no harm as long as only the sign of a result
    // is used.
    explicit Frustum(const Matrix4x4& toClip) {
        for (int side = 0; side < 6; ++side) {
            const auto at = [&](int column) {
                return toClip(3, column) + (side % 2 ? 1 : -1) * toClip(side / 2, column);
            };
            m_planes[side] = {{at(0), at(1), at(2)}, at(3)};
        }
    }

    /// Whether any of a transformed box may be inside.
    bool Touches(const Matrix4x4& transform, Vector3 min, Vector3 max) const {
        // The box becomes a centre and three half edges, which may be turned or skewed. Their
        // reach along a plane's normal is added to the centre's value: a centre at -1 with a reach
        // of 2 gives 1, so the box touches. A box near a corner of the view may pass although it
        // is outside.
        const Vector3 center = transform.MultiplyAffine((min + max) / 2);
        const Vector3 half = (max - min) / 2;
        const Vector3 x = transform.MultiplyVector({half.x, 0, 0});
        const Vector3 y = transform.MultiplyVector({0, half.y, 0});
        const Vector3 z = transform.MultiplyVector({0, 0, half.z});
        return std::ranges::all_of(m_planes, [&](const Plane& plane) {
            const auto reach = [&](Vector3 edge) { return std::abs(Vector3::Dot(plane.normal, edge)); };
            return Vector3::Dot(plane.normal, center) + plane.offset + reach(x) + reach(y) + reach(z) >= 0;
        });
    }

private:
    struct Plane {
        Vector3 normal;
        float offset = 0;
    };

    std::array<Plane, 6> m_planes;
};

}  // namespace

void WorldView::Look(const Camera& camera, const Matrix4x4& worldToClip, std::span<const Ref<Renderer>> renderers) {
    // From the node and not the view matrix, so that a shaking camera does not shuffle the order.
    m_sight = {camera.node()->position(), camera.node()->rotation() * Vector3::forward()};
    const Frustum frustum(worldToClip);
    m_items.clear();
    for (const Ref<Renderer>& each : renderers) {
        Renderer* renderer = each.get();
        if (!renderer || !renderer->isActiveAndEnabled() || !camera.Sees(renderer->sceneObject()->layer())) continue;
        // Asking for the geometry must come before the bounds are read, as it may rebuild what
        // they enclose.
        if (renderer->geometry().vertices.empty()) continue;
        const Matrix4x4& transform = renderer->node()->localToWorld();
        if (!frustum.Touches(transform, renderer->m_boundsMin, renderer->m_boundsMax)) continue;
        renderer->m_isSeen = true;
        m_items.push_back({renderer->sortingOrder, DistanceOf(transform), renderer->id(), renderer, nullptr});
    }
}

float WorldView::DistanceOf(const Matrix4x4& transform) const {
    // The depth along the camera's forward direction, not the length of the way to it. A NaN would
    // leave the sort without a consistent order, so it counts as 0.
    const float distance = Vector3::Dot(transform.MultiplyAffine({}) - m_sight.origin, m_sight.direction);
    return std::isnan(distance) ? 0 : distance;
}

void WorldView::Draw(Gpu& gpu, const Matrix4x4& worldToClip, std::span<const BatchGroup> groups) {
    // Groups take the highest ages, so they come after renderers of equal order and distance, and
    // keep their own sequence. Three groups get max - 3, max - 2 and max - 1, and the last
    // increment ends at max without overflow.
    std::int64_t age = std::numeric_limits<std::int64_t>::max() - std::ssize(groups);
    for (const BatchGroup& group : groups)
        m_items.push_back({group.sortingOrder, DistanceOf(group.transform), age++, nullptr, &group});
    std::ranges::sort(m_items, {},
                      [](const Item& item) { return std::tuple(item.sortingOrder, -item.distance, item.age); });
    // Must follow the sort: the vertices are laid out in the order of the items, which lets
    // neighbours share one range.
    FillMesh();

    Batch open{.mesh = &m_mesh};
    const auto flush = [&] {
        gpu.Draw(open, worldToClip);
        open.first += std::exchange(open.count, 0);
    };
    for (const Item& item : m_items) {
        if (item.group) {
            // What the renderers before the group have gathered must reach the screen first, or
            // the sorting order would be lost.
            flush();
            const Matrix4x4 toClip = worldToClip * item.group->transform;
            for (const Batch& batch : item.group->batches) gpu.Draw(batch, toClip);
            continue;
        }
        std::size_t done = 0;
        for (const Geometry::Run& run : item.renderer->m_geometry.runs) {
            if (run.texture != open.texture || item.renderer->material != open.material) {
                flush();
                open.texture = run.texture;
                open.material = item.renderer->material;
            }
            // A run's end counts from the renderer's own first vertex: ends of 4 and 10 add 4 and
            // 6.
            open.count += run.end - done;
            done = run.end;
        }
    }
    flush();
    m_items.clear();
}

void WorldView::FillMesh() {
    std::size_t first = 0;
    std::size_t used = 0;
    m_stretches.resize(m_items.size());
    for (const Item& item : m_items) {
        if (!item.renderer) continue;
        // Asked again: a later text may have moved the glyphs of an earlier one.
        const std::vector<Vertex>& vertices = item.renderer->geometry().vertices;
        const Node& node = *item.renderer->node();
        const Stretch stretch{item.renderer->id(), item.renderer->m_geometryVersion, node.worldVersion(), first};
        // Compares the slot with what it held at the last fill. The start is part of it, so when
        // an earlier renderer grows from 4 to 8 vertices, those behind it are written again at
        // their new places.
        if (std::exchange(m_stretches[used++], stretch) != stretch) {
            const Matrix4x4& transform = node.localToWorld();
            std::ranges::transform(vertices, m_mesh.Write(first, vertices.size()).begin(), [&](Vertex vertex) {
                vertex.position = transform.MultiplyAffine(vertex.position);
                return vertex;
            });
        }
        first += vertices.size();
    }
    // Groups take no slot, so the surplus goes. A slot kept beyond the mesh's end could later
    // match vertices that are no longer there.
    m_stretches.resize(used);
    m_mesh.Resize(first);
}

}  // namespace Zarn::Platform
