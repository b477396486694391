/*
 * Appends loose triangles, three vertices each with none shared, and leaves what is already in the
 * list alone. The rounded rectangle is a fan with a fading rim and carries no texture coordinates
 * of its own. The sliced and swept shapes apply the same division to the rectangle and to the
 * texture coordinates.
 */
#include "platform/canvas/graphics/Shapes.h"

#include <algorithm>
#include <array>

#include "platform/base/maths/Maths.h"

namespace Zarn::Platform {
namespace {

constexpr int kMaxCornerSegments = 16;
constexpr int kOctants = 8;

Vertex At(Vector2 position, Color32 color, Vector2 uv = {}) {
    return {.position = Vector3::From(position), .color = color, .uv0 = {uv.x, uv.y, 0, 0}};
}

/// The four lines that slice one axis. Borders that do not fit shrink in proportion.
std::array<float, 4> SliceLines(float start, float length, float low, float high) {
    // Borders of 30 and 10 on a length of 20 shrink by half, giving lines at 0, 15, 15 and 20; the
    // middle is then empty.
    const float fit = low + high > length ? std::max(length, 0.0f) / (low + high) : 1;
    return {start, start + low * fit, start + length - high * fit, start + length};
}

}  // namespace

void Shapes::AppendRoundedRect(std::vector<Vertex>& vertices, const Rect& place, float radius, float pixel,
                               Color32 color) {
    radius = std::min({radius, place.width / 2, place.height / 2});
    // The segments of a corner grow with the root of its radius in pixels: 9 gives 6, and 100
    // would give 20 but stops at 16. At least one is kept, because rim divides by the count.
    const int segments = std::clamp(Maths::CeilToInt(2 * std::sqrt(radius / pixel)), 1, kMaxCornerSegments);
    const Vector2 reach = place.size() / 2 - Vector2{radius, radius};
    // Keeps red, green and blue, so that nothing but alpha changes across the edge.
    const Color32 clear{color.r, color.g, color.b, 0};

    // The solid and the faded vertex at one step of the way round, counter-clockwise from the right side's top.
    const auto rim = [&](int step) {
        // With 6 segments each corner takes 7 steps: 0 to 6 are the first, 7 starts the second,
        // and 28 wraps round to the first again. The last step of a corner and the first of the
        // next share an angle but not a centre, which makes the straight side between them.
        const int corner = step / (segments + 1) % 4;
        const float along = static_cast<float>(step % (segments + 1)) / static_cast<float>(segments);
        const float angle = (static_cast<float>(corner) + along) * Maths::kPi / 2;
        const Vector2 outwards{std::cos(angle), std::sin(angle)};
        const Vector2 centre =
            place.center() + Vector2{corner % 3 == 0 ? reach.x : -reach.x, corner < 2 ? reach.y : -reach.y};
        // The fade straddles the true edge, half a pixel to each side. The lower limit keeps a
        // tiny radius from turning the solid rim inside out.
        return std::pair{At(centre + outwards * std::max(0.0f, radius - pixel / 2), color),
                         At(centre + outwards * (radius + pixel / 2), clear)};
    };

    const Vertex middle = At(place.center(), color);
    auto [solid, faded] = rim(0);
    for (int step = 1; step <= 4 * (segments + 1); ++step) {
        const auto [nextSolid, nextFaded] = rim(step);
        // One triangle fills the wedge from the middle, and two make the fading strip outside it.
        vertices.insert(vertices.end(),
                        {middle, nextSolid, solid, solid, nextFaded, faded, solid, nextSolid, nextFaded});
        solid = nextSolid;
        faded = nextFaded;
    }
}

void Shapes::AppendSliced(std::vector<Vertex>& vertices, const Rect& place, Vector4 border, const Rect& uv,
                          Vector4 uvBorder, Color32 color) {
    const auto x = SliceLines(place.x, place.width, border.x, border.z);
    const auto y = SliceLines(place.y, place.height, border.y, border.w);
    // The texture's lines are fitted to the texture's own part, so corners squeezed on screen need
    // not lose any of their picture.
    const auto u = SliceLines(uv.x, uv.width, uvBorder.x, uvBorder.z);
    const auto v = SliceLines(uv.y, uv.height, uvBorder.y, uvBorder.w);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect piece = Rect::MinMax({x[column], y[row]}, {x[column + 1], y[row + 1]});
            if (piece.width > 0 && piece.height > 0)
                AppendQuad(vertices, piece, Rect::MinMax({u[column], v[row]}, {u[column + 1], v[row + 1]}), color);
        }
    }
}

void Shapes::AppendSweep(std::vector<Vertex>& vertices, const Rect& place, const Rect& uv, float turns, Color32 color) {
    const auto edgeAt = [&](float octants) {
        // Angles run clockwise from the top, hence sine for x and cosine for y; negative turns
        // mirror them. The hand is stretched until it meets the edge of a unit square: one octant
        // gives (0.5, 0.5), a corner, and two give (0.5, 0). Scaling that to the rectangle keeps
        // octants ending on corners in oblong ones too.
        const float angle = std::copysign(octants, turns) * 2 * Maths::kPi / kOctants;
        const Vector2 hand{std::sin(angle), std::cos(angle)};
        const Vector2 share = hand / (2 * std::max(std::abs(hand.x), std::abs(hand.y)));
        return At(place.center() + Vector2::Scale(place.size(), share), color,
                  uv.center() + Vector2::Scale(uv.size(), share));
    };
    // Within an octant the outer edge is straight, so one triangle is enough. For 0.3 turns, 2.4
    // octants are swept by three triangles, the last from 2 to 2.4.
    const float swept = std::min(std::abs(turns), 1.0f) * kOctants;
    for (int octant = 0; octant < Maths::CeilToInt(swept); ++octant) {
        const auto from = static_cast<float>(octant);
        vertices.insert(vertices.end(),
                        {At(place.center(), color, uv.center()), edgeAt(from), edgeAt(std::min(from + 1, swept))});
    }
}

}  // namespace Zarn::Platform
