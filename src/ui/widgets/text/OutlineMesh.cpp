/*
 * Reshapes and colours a text's triangles for outline, shadow and gradient, and registers the
 * shader for them. The vertex functions work in place on plain triangle lists, three vertices to a
 * triangle. They speak to the shader through the vertex: `uv3.x` below -0.5 selects the shadow's
 * rim colour and width, and uv1 and uv2 carry the glyph's bounds.
 */
#include "ui/widgets/text/OutlineMesh.h"

#include <algorithm>

#include "platform/render/Shader.h"

namespace Zarn {
namespace {

constexpr float kShortestEdge = 1e-5f;

// The outline is the glyph's greatest coverage on a few rings around the pixel. Whatever lies outside the glyph's own
// rectangle in the font's texture belongs to other glyphs, and counts as empty.
constexpr std::string_view kShaderSource = R"(
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
uniform vec4 _ShadowOutlineColor;
uniform float _ShadowOutlineWidth;

const int kRings = 3;
const int kSpokes = 16;

float Coverage(vec2 uv) {
    return GlyphTexture(uv).a;
}

vec4 Shade() {
    bool isShadow = v_uv3.x < -0.5;
    vec4 rimColor = isShadow ? _ShadowOutlineColor : _OutlineColor;
    float width = isShadow ? _ShadowOutlineWidth : _OutlineWidth;

    vec2 uv = v_uv0.xy;
    vec2 uvPerPixel = sqrt(dFdx(uv) * dFdx(uv) + dFdy(uv) * dFdy(uv));
    vec2 reach = width * uvPerPixel / max(length(dFdx(v_position)), 1e-6);
    float rim = 0.0;
    for (int spoke = 0; spoke < kSpokes; ++spoke) {
        float angle = float(spoke) * 6.2831853 / float(kSpokes);
        vec2 ringStep = reach * vec2(cos(angle), sin(angle)) / float(kRings);
        for (int ring = 1; ring <= kRings; ++ring) rim = max(rim, Coverage(uv + ringStep * float(ring)));
    }

    float fill = Coverage(uv);
    float alpha = fill + (width > 0.0 ? rim * rimColor.a * (1.0 - fill) : 0.0);
    return vec4(mix(rimColor.rgb, v_color.rgb, fill / max(alpha, 1e-4)), alpha * v_color.a);
}
)";

/// An edge of a glyph's triangle, and the step that the texture coordinates take along it.
struct Edge {
    Vector2 step;
    Vector2 uvStep;
    float length;

    Edge(const Vertex& from, const Vertex& to)
        : step((to.position - from.position).xy()),
          uvStep{to.uv0.x - from.uv0.x, to.uv0.y - from.uv0.y},
          length(step.magnitude()) {}

    // Runs from 0 for a vertical edge to 1 for a horizontal one. An edge too short to divide by
    // counts as 0.
    float Flatness() const { return length > kShortestEdge ? std::abs(step.x) / length : 0; }
    /// For a move of one unit in the positive direction of `axis`.
    Vector2 UvPerUnit(int axis) const {
        // Takes the edge to run along `axis`. From x = 10 to x = 0 with u going from 0.5 to 0.3,
        // -0.2 / -10 gives 0.02 per unit to the right.
        return length > kShortestEdge ? uvStep / (step[axis] > 0 ? length : -length) : Vector2{};
    }
};

std::uint8_t ScaleAlpha(std::uint8_t alpha, std::uint8_t by) {
    // The product is computed as an int, so it cannot overflow: 128 by 128 gives 16384 / 255 = 64.
    // Scaling by 255 changes nothing.
    return static_cast<std::uint8_t>(alpha * by / 255);
}

float Least(float a, float b, float c) {
    return std::min(a, std::min(b, c));
}

float Most(float a, float b, float c) {
    return std::max(a, std::max(b, c));
}

// Takes the first two edges to be sides of the glyph's quad and the third to be its diagonal.
void ProcessTriangle(Vertex& a, Vertex& b, Vertex& c, float width) {
    const auto middle = [](float p, float q, float r) { return (Least(p, q, r) + Most(p, q, r)) * 0.5f; };
    // The middle of the bounding box, not the mean of the corners. Both halves of an upright quad
    // share it, so they push their common corners the same way and no gap opens between them.
    const Vector2 centre{middle(a.position.x, b.position.x, c.position.x),
                         middle(a.position.y, b.position.y, c.position.y)};
    // Must be read before the loop below, which moves uv0 beyond the glyph's rectangle.
    const Vector4 uvMin{Least(a.uv0.x, b.uv0.x, c.uv0.x), Least(a.uv0.y, b.uv0.y, c.uv0.y)};
    const Vector4 uvMax{Most(a.uv0.x, b.uv0.x, c.uv0.x), Most(a.uv0.y, b.uv0.y, c.uv0.y)};
    const Edge first(a, b);
    const Edge second(b, c);
    // The flatter side supplies the texture step for x and the other the step for y. Each step has
    // both components, so a glyph stored sideways in the texture works too.
    const bool startsAcross = first.Flatness() > second.Flatness();
    const Vector2 uvPerX = (startsAcross ? first : second).UvPerUnit(0);
    const Vector2 uvPerY = (startsAcross ? second : first).UvPerUnit(1);

    for (Vertex* vertex : {&a, &b, &c}) {
        const Vector2 push{vertex->position.x > centre.x ? width : -width,
                           vertex->position.y > centre.y ? width : -width};
        // Texture coordinates move at the rate they already had, so the glyph keeps its size and
        // the triangle gains a border. With 0.01 per unit and a width of 2, a right-hand corner
        // moves by 2 and its u by 0.02.
        const Vector2 uvPush = uvPerX * push.x + uvPerY * push.y;
        vertex->position += Vector3::From(push);
        vertex->uv0.x += uvPush.x;
        vertex->uv0.y += uvPush.y;
        vertex->uv1 = uvMin;
        vertex->uv2 = uvMax;
    }
}

}  // namespace

void OutlineMesh::ProcessVertices(std::span<Vertex> vertices, float width) {
    // One or two vertices left over at the end are not touched.
    for (std::size_t first = 0; first + 3 <= vertices.size(); first += 3)
        ProcessTriangle(vertices[first], vertices[first + 1], vertices[first + 2], width);
}

void OutlineMesh::ApplayShadow(std::span<Vertex> vertices, Vector2 offset, Color32 color, bool hasOwnAlpha) {
    for (Vertex& vertex : vertices) {
        vertex.position += Vector3::From(offset);
        // Without its own alpha the shadow fades with the text: a vertex alpha of 128 under a
        // shadow alpha of 128 gives 64.
        vertex.color = {color.r, color.g, color.b, hasOwnAlpha ? color.a : ScaleAlpha(vertex.color.a, color.a)};
        vertex.uv3.x = -1;
    }
}

void OutlineMesh::ApplyGradient(std::span<Vertex> vertices, const Gradient& gradient) {
    // The lowest and topmost vertices are dereferenced below, and an empty span has neither.
    if (vertices.empty()) return;
    const auto [lowest, topmost] =
        std::ranges::minmax_element(vertices, {}, [](const Vertex& vertex) { return vertex.position.y; });
    const float top = topmost->position.y;
    const float height = top - lowest->position.y;
    for (Vertex& vertex : vertices) {
        // The key is the share of the height below the top: with a top of 20 and a height of 20, y
        // = 5 reads the gradient at 0.75. Vertices all on one level read it at 0.
        const Color32 key = Color32::From(gradient.Evaluate(height > 0 ? (top - vertex.position.y) / height : 0));
        vertex.color = {key.r, key.g, key.b, ScaleAlpha(vertex.color.a, key.a)};
    }
}

// The shader lays the glyph over its rim. With a fill of 0.25 and a full, opaque rim, alpha is
// 0.25 + 0.75 = 1 and the colour is one quarter text and three quarters rim, before the vertex
// alpha is applied.
void OutlineMesh::RegisterShader() {
    Shader::Register({std::string(kShaderName), std::string(kShaderSource)});
}

}  // namespace Zarn
