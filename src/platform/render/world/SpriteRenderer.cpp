/*
 * Builds the geometry of a sprite in the world. A setter that alters the sprite, colour or flips
 * marks the renderer as changed, and `Build` then appends one quad, mirrors it and ends one run
 * with the sprite's texture.
 */
#include "platform/render/world/SpriteRenderer.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

void AppendSprite(std::vector<Vertex>& vertices, const Sprite& sprite, Color color) {
    AppendQuad(vertices, sprite.bounds(), sprite.uvRect(), Color32::From(color));
}

void SpriteRenderer::Build(Geometry& geometry) {
    if (!m_sprite) return;
    AppendSprite(geometry.vertices, *m_sprite, m_color);
    // Mirrors about the pivot, not the quad's middle: x from -1 to 3 becomes 1 to -3.
    const Vector3 mirror{m_flipX ? -1.0f : 1.0f, m_flipY ? -1.0f : 1.0f, 1};
    for (Vertex& vertex : geometry.vertices) vertex.position = Vector3::Scale(vertex.position, mirror);
    geometry.EndRun(m_sprite->texture);
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& type) {
    type.Base<Renderer>()
        .Property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::set_sprite)
        .Property("color", &SpriteRenderer::color, &SpriteRenderer::set_color)
        .Property("flipX", &SpriteRenderer::flipX, &SpriteRenderer::set_flipX)
        .Property("flipY", &SpriteRenderer::flipY, &SpriteRenderer::set_flipY);
}

}  // namespace Zarn::Platform
