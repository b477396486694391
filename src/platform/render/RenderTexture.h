#pragma once

#include "platform/assets/Texture.h"

namespace Zarn::Platform {

/// A texture that cameras draw into. Its pixels are on the graphics device only; see `Graphics::Capture`. Whoever
/// makes one destroys it. Main thread only.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth) : Texture({width, height, {}}), m_depth(depth) {}

    /// It starts transparent. `depth` is kept for its maker: every render texture has a stencil, and none needs more.
    static Ref<RenderTexture> Create(int width, int height, int depth = 0);

    /// Makes `texture` one of this size, destroying the one it was if that has another.
    static void Fit(Ref<RenderTexture>& texture, int width, int height);

    int depth() const { return m_depth; }

    static void Describe(TypeBuilder<RenderTexture>& type);

private:
    int m_depth = 0;
};

}  // namespace Zarn::Platform
