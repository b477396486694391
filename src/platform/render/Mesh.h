#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/base/maths/Color.h"
#include "platform/base/maths/Rect.h"

namespace Zarn::Platform {

/// A colour of four bytes.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    /// Each channel is clamped and rounded, halves to the even neighbour.
    static Color32 From(Color color);
    Color ToColor() const;
    bool operator==(const Color32&) const = default;
};

struct Vertex {
    Vector3 position;
    Vector3 normal{0, 0, -1};
    Vector4 tangent{1, 0, 0, -1};
    Color32 color;
    Vector4 uv0;  ///< (0, 0) is a texture's bottom left corner.
    Vector4 uv1;
    Vector4 uv2;
    Vector4 uv3;

    bool operator==(const Vertex&) const = default;
};

/// Appends the triangles (top left, top right, bottom right) and (bottom right, bottom left, top left).
void AppendQuad(std::vector<Vertex>& vertices, const Rect& place, const Rect& uv, Color32 color);

/// Triangles, three vertices each, that stay on the graphics device between frames: only what was written since the
/// last drawing is sent again. Held by value. Main thread only.
class Mesh : public Tracked {
public:
    struct Range {
        std::size_t first = 0;
        std::size_t end = 0;
    };

    std::span<const Vertex> vertices() const { return m_vertices; }
    std::size_t size() const { return m_vertices.size(); }

    /// Shrinking keeps the memory. New vertices are all at the origin, so they draw nothing.
    void Resize(std::size_t count);
    /// These vertices, to be overwritten; the mesh grows if it is too short. The span lasts until the next change.
    std::span<Vertex> Write(std::size_t first, std::size_t count);

    /// For the graphics device: what was written since the last call.
    Range TakeChanges() const;

private:
    void MarkChanged(Range range);

    std::vector<Vertex> m_vertices;
    mutable Range m_changes;
};

}  // namespace Zarn::Platform
