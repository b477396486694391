#pragma once

#include "platform/render/world/Renderer.h"

namespace Zarn::Platform {

/// Shows the triangles that another component gives it.
class MeshRenderer : public Renderer {
public:
    /// An empty geometry to fill, which replaces what it showed.
    Geometry& Redraw();

    static void Describe(TypeBuilder<MeshRenderer>& type);

private:
    void Build(Geometry& geometry) override { std::swap(geometry, m_next); }

    Geometry m_next;
};

}  // namespace Zarn::Platform
