#pragma once

#include "platform/assets/Sprite.h"
#include "platform/render/world/Renderer.h"

namespace Zarn::Platform {

/// Shows a sprite in the world, with its pivot on the node.
class SpriteRenderer : public Renderer {
public:
    const Ref<Sprite>& sprite() const { return m_sprite; }
    void set_sprite(Ref<Sprite> sprite) { Change(m_sprite, std::move(sprite)); }
    Color color() const { return m_color; }
    void set_color(Color color) { Change(m_color, color); }
    bool flipX() const { return m_flipX; }
    void set_flipX(bool isFlipped) { Change(m_flipX, isFlipped); }
    bool flipY() const { return m_flipY; }
    void set_flipY(bool isFlipped) { Change(m_flipY, isFlipped); }

    static void Describe(TypeBuilder<SpriteRenderer>& type);

private:
    void Build(Geometry& geometry) override;

    Ref<Sprite> m_sprite;
    Color m_color = Color::white();
    bool m_flipX = false;
    bool m_flipY = false;
};

/// Appends the sprite's quad in world units, with its pivot at the origin.
void AppendSprite(std::vector<Vertex>& vertices, const Sprite& sprite, Color color);

}  // namespace Zarn::Platform
