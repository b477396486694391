/*
 * Keeps the geometry that a subclass builds and has it built again only when it was marked changed
 * or is stale; each rebuild raises the version and measures the bounds anew. Being enabled adds it
 * to the render loop, and a change of visibility goes to the listeners on its scene object.
 */
#include "platform/render/world/Renderer.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/RenderLoop.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {

void Geometry::Clear() {
    vertices.clear();
    runs.clear();
}

void Geometry::EndRun(const Ref<Texture>& texture) {
    // Quads that follow with the same texture lengthen the last run instead of adding one.
    if (runs.empty() || runs.back().texture != texture) runs.push_back({texture});
    runs.back().end = vertices.size();
}

const Geometry& Renderer::geometry() {
    // The flag is cleared before Build, so a change marked during it leads to another build.
    if (!std::exchange(m_isChanged, false) && !IsStale()) return m_geometry;
    m_geometry.Clear();
    ++m_geometryVersion;
    Guarded([&] { Build(m_geometry); }, LogKind::Exception);
    // Drops vertices that no run covers, such as those added before Build threw.
    m_geometry.vertices.resize(m_geometry.runs.empty() ? 0 : m_geometry.runs.back().end);

    m_boundsMin = m_boundsMax = m_geometry.vertices.empty() ? Vector3() : m_geometry.vertices.front().position;
    for (const Vertex& vertex : m_geometry.vertices) {
        const auto [x, y, z] = vertex.position;
        m_boundsMin = {std::min(m_boundsMin.x, x), std::min(m_boundsMin.y, y), std::min(m_boundsMin.z, z)};
        m_boundsMax = {std::max(m_boundsMax.x, x), std::max(m_boundsMax.y, y), std::max(m_boundsMax.z, z)};
    }
    return m_geometry;
}

void Renderer::OnEnabled() {
    Engine::Service<RenderLoop>().Add(*this);
}

void Renderer::OnDisabled() {
    SetVisible(false);
}

void Renderer::SetVisible(bool isVisible) {
    if (std::exchange(m_isVisible, isVisible) == isVisible) return;
    // Goes through a copy, so a listener may add or remove components.
    for (const Ref<Component>& component : std::vector(sceneObject()->components())) {
        if (auto* listener = dynamic_cast<IVisibilityListener*>(component.get()))
            Guarded([&] { listener->OnVisibilityChanged(isVisible); }, LogKind::Exception);
    }
}

void Renderer::Describe(TypeBuilder<Renderer>& type) {
    type.Base<Component>()
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("material", &Renderer::material)
        .Property("isVisible", &Renderer::isVisible);
}

}  // namespace Zarn::Platform
