#pragma once

#include "platform/canvas/graphics/Graphic.h"

namespace Zarn::Platform {

/// Shows a texture, or a part of one, over its rectangle.
class CanvasRawImage : public Graphic {
public:
    const Ref<Texture>& texture() const { return m_texture; }
    void set_texture(Ref<Texture> texture) { ChangeLook(m_texture, std::move(texture)); }
    /// The part that is shown, in texture coordinates.
    Rect uvRect() const { return m_uvRect; }
    void set_uvRect(Rect rect) { ChangeLook(m_uvRect, rect); }

    Ref<Texture> mainTexture() const override { return m_texture; }
    void SetNativeSize() override;

    static void Describe(TypeBuilder<CanvasRawImage>& type);

protected:
    void FillMesh(std::vector<Vertex>& vertices) override;

private:
    Ref<Texture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

}  // namespace Zarn::Platform
