/*
 * Makes render textures within the size limits of an image, and replaces one whose size no longer
 * fits.
 */
#include "platform/render/RenderTexture.h"

#include "platform/base/text/Format.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

Ref<RenderTexture> RenderTexture::Create(int width, int height, int depth) {
    if (std::min(width, height) < 1 || std::max(width, height) > Image::kMaxSide)
        throw OutOfRangeError(Format("A render texture cannot be {0} x {1}.", width, height));
    return Make<RenderTexture>(width, height, depth);
}

void RenderTexture::Fit(Ref<RenderTexture>& texture, int width, int height) {
    // An empty reference falls through and gets its first texture. Depth is not compared, and a
    // replacement has the default depth of 0.
    if (texture && texture->width() == width && texture->height() == height) return;
    DestroyImmediate(texture);
    texture = Create(width, height);
}

void RenderTexture::Describe(TypeBuilder<RenderTexture>& type) {
    type.Base<Texture>().Property("depth", &RenderTexture::depth);
    type.Factory(&RenderTexture::Create).Defaults(0);
}

}  // namespace Zarn::Platform
