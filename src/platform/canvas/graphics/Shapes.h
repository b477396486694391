#pragma once

#include <vector>

#include "platform/render/Mesh.h"

namespace Zarn::Platform {

/// The shapes of canvas images, as triangles that are appended to a list.
namespace Shapes {

/// Its edge fades out over `pixel`, the size of a screen pixel, which makes it smooth with no texture.
void AppendRoundedRect(std::vector<Vertex>& vertices, const Rect& place, float radius, float pixel, Color32 color);

/// Nine quads: the corners keep their size, the rest stretches. Both borders are left, bottom, right, top.
void AppendSliced(std::vector<Vertex>& vertices, const Rect& place, Vector4 border, const Rect& uv, Vector4 uvBorder,
                  Color32 color);

/// The part of the rectangle that a clock's hand sweeps in `turns` from twelve; a negative one sweeps the other way.
void AppendSweep(std::vector<Vertex>& vertices, const Rect& place, const Rect& uv, float turns, Color32 color);

}  // namespace Shapes

}  // namespace Zarn::Platform
