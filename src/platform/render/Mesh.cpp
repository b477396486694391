/*
 * Converts colours to bytes, builds quads, and keeps a vertex list together with the one range
 * that has to be sent to the device again.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <utility>

#include "platform/base/maths/Maths.h"

namespace Zarn::Platform {

Color32 Color32::From(Color color) {
    // Clamping comes first, or 1.2 would give 306 and wrap to 50 in a byte. 0.5 gives 127.5 and so
    // 128.
    const auto byte = [](float channel) {
        return static_cast<std::uint8_t>(Maths::RoundToInt(Maths::Clamp01(channel) * 255));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Color Color32::ToColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

void AppendQuad(std::vector<Vertex>& vertices, const Rect& place, const Rect& uv, Color32 color) {
    static constexpr Vector2 kCorners[] = {{0, 1}, {1, 1}, {1, 0}, {1, 0}, {0, 0}, {0, 1}};
    for (const auto [x, y] : kCorners) {
        vertices.push_back({.position = {place.x + x * place.width, place.y + y * place.height, 0},
                            .color = color,
                            .uv0 = {uv.x + x * uv.width, uv.y + y * uv.height, 0, 0}});
    }
}

void Mesh::Resize(std::size_t count) {
    // Shrinking marks nothing, since no vertex was written.
    if (count > m_vertices.size()) MarkChanged({m_vertices.size(), count});
    m_vertices.resize(count);
}

std::span<Vertex> Mesh::Write(std::size_t first, std::size_t count) {
    // Growing can move the memory, so the span is taken last.
    Resize(std::max(m_vertices.size(), first + count));
    if (count > 0) MarkChanged({first, first + count});
    return std::span(m_vertices).subspan(first, count);
}

Mesh::Range Mesh::TakeChanges() const {
    const Range changes = std::exchange(m_changes, {});
    // The mesh may have shrunk since: a range of 6 to 12 becomes 6 to 9 at size 9.
    return {std::min(changes.first, size()), std::min(changes.end, size())};
}

void Mesh::MarkChanged(Range range) {
    // An empty range is replaced, not joined, or its 0 would stretch the result. Ranges of 0 to 3
    // and 9 to 12 join to 0 to 12, gap included.
    if (m_changes.first == m_changes.end) m_changes = range;
    m_changes = {std::min(m_changes.first, range.first), std::max(m_changes.end, range.end)};
}

}  // namespace Zarn::Platform
