#pragma once

#include <span>

#include "core/Shell.h"
#include "platform/canvas/graphics/Gradient.h"
#include "platform/render/Mesh.h"

namespace Zarn {

/// What `UITextOutline` does to a text's triangles, and the shader that reads the result.
namespace OutlineMesh {

inline constexpr std::string_view kShaderName = "TextEffect/Text2DOutline";

/// Pushes each triangle's corners out by `width`, with uv0 following, and notes the glyph's own texture rectangle in
/// uv1 and uv2.
void ProcessVertices(std::span<Vertex> vertices, float width);
/// Moves and colours the vertices, and marks them as the shadow's with uv3.x = -1.
void ApplayShadow(std::span<Vertex> vertices, Vector2 offset, Color32 color, bool hasOwnAlpha);
/// From the topmost vertex to the lowest. The vertices' alpha is scaled, not replaced.
void ApplyGradient(std::span<Vertex> vertices, const Gradient& gradient);

void RegisterShader();

}  // namespace OutlineMesh

}  // namespace Zarn
