#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace Zarn::Platform {

/// A running or disabled component implements this to hear when a renderer on its object comes into the view of any
/// camera, and when it leaves that of the last.
class IVisibilityListener {
public:
    virtual void OnVisibilityChanged(bool isVisible) = 0;

protected:
    ~IVisibilityListener() = default;
};

/// What a renderer shows, in the space of its node.
struct Geometry {
    /// The vertices up to `end` that no earlier run has.
    struct Run {
        Ref<Texture> texture;
        std::size_t end = 0;
    };

    std::vector<Vertex> vertices;
    std::vector<Run> runs;

    /// Keeps the memory.
    void Clear();
    /// Gives the vertices added since the last call their texture.
    void EndRun(const Ref<Texture>& texture);
};

/// Base of what the cameras draw in the world. Renderers are drawn by sorting order, then from far to near, then oldest
/// first; neighbours in that order with one material and one texture share a draw call. Main thread only.
class Renderer : public Component {
public:
    int sortingOrder = 0;
    Ref<Material> material;  ///< None is the default material.

    /// Whether a camera saw it in the last frame.
    bool isVisible() const { return m_isVisible; }
    /// Up to date.
    const Geometry& geometry();

    static void Describe(TypeBuilder<Renderer>& type);

protected:
    /// Fills the emptied geometry. It must not run game code.
    virtual void Build(Geometry& geometry) = 0;
    /// For what goes out of date without a call of `MarkChanged`.
    virtual bool IsStale() const { return false; }
    void MarkChanged() { m_isChanged = true; }
    template <class T>
    void Change(T& setting, T value) {
        if (setting == value) return;
        setting = std::move(value);
        MarkChanged();
    }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class RenderLoop;
    friend class WorldView;

    void SetVisible(bool isVisible);

    Geometry m_geometry;
    Vector3 m_boundsMin;
    Vector3 m_boundsMax;
    std::uint32_t m_geometryVersion = 0;
    bool m_isChanged = true;
    bool m_isListed = false;
    bool m_isSeen = false;  ///< By a camera of the frame that is being drawn.
    bool m_isVisible = false;
};

}  // namespace Zarn::Platform
