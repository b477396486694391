/*
 * Works out a sprite's rectangles from its texture, pivot and scale whenever they are asked for,
 * so a changed field takes effect at once. The texture coordinates and the world bounds both build
 * on the pixel rectangle.
 */
#include "platform/assets/Sprite.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

Vector2 SizeOf(const Ref<Texture>& texture) {
    if (!texture) return {};
    return {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

}  // namespace

// `texture` must not be null: its name is read at once.
Ref<Sprite> Sprite::Create(const Ref<Texture>& texture) {
    std::string name = texture->name();
    Ref<Sprite> sprite = Make<Sprite>();
    sprite->set_name(std::move(name));
    sprite->texture = texture;
    return sprite;
}

Rect Sprite::rect() const {
    return m_rect ? *m_rect : Rect::MinMax({}, SizeOf(texture));
}

Rect Sprite::uvRect() const {
    const Vector2 size = SizeOf(texture);
    // Without a texture, or with an empty one, there is nothing to divide by.
    if (size.x <= 0 || size.y <= 0) return {0, 0, 1, 1};
    const Rect pixels = rect();
    // In a 64 x 64 texture, the 16 x 16 rectangle at (32, 0) gives (0.5, 0, 0.25, 0.25).
    return {pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y};
}

Rect Sprite::bounds() const {
    // 200 x 100 pixels at 100 per unit, with the pivot in the middle, give (-1, -0.5, 2, 1). A
    // scale of zero or less gives an empty rectangle.
    const Vector2 size = pixelsPerUnit > 0 ? rect().size() / pixelsPerUnit : Vector2();
    return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

void Sprite::Describe(TypeBuilder<Sprite>& type) {
    type.Base<Object>()
        .Factory(&Sprite::Create)
        .Field("texture", &Sprite::texture)
        .Field("pivot", &Sprite::pivot)
        .Field("border", &Sprite::border)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .Property("rect", &Sprite::rect, &Sprite::set_rect)
        .Property("bounds", &Sprite::bounds);
}

}  // namespace Zarn::Platform
