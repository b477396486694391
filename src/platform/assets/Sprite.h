#pragma once

#include <optional>

#include "platform/assets/Texture.h"
#include "platform/base/maths/Rect.h"

namespace Zarn::Platform {

/// A rectangle of a texture.
class Sprite : public Object {
public:
    Ref<Texture> texture;
    /// From (0, 0) at the rectangle's bottom left to (1, 1) at its top right.
    Vector2 pivot{0.5f, 0.5f};
    /// The edges that keep their size when the sprite is sliced, in pixels: x left, y bottom, z right, w top.
    Vector4 border;
    float pixelsPerUnit = 100;

    /// The whole of `texture`, under its name.
    static Ref<Sprite> Create(const Ref<Texture>& texture);

    /// In pixels from the texture's bottom left; the whole texture until it is set.
    Rect rect() const;
    void set_rect(Rect rect) { m_rect = rect; }
    /// The same in texture coordinates, from 0 to 1.
    Rect uvRect() const;
    /// What it covers in world units, with the pivot at (0, 0).
    Rect bounds() const;

    static void Describe(TypeBuilder<Sprite>& type);

private:
    std::optional<Rect> m_rect;
};

}  // namespace Zarn::Platform
