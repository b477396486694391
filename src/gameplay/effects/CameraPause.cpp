/*
 * Passes the camera's image on, or holds it back while paused. With an output texture, pausing
 * means not writing to it; on the screen, a kept copy is drawn again each frame.
 */
#include "gameplay/effects/CameraPause.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"

namespace Zarn {

void CameraPause::OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    if (destination) {
        // Not needed for a texture; dropping it also makes a later switch to the screen capture
        // afresh.
        DestroyImmediate(m_lastImage);
        if (!isPause) Graphics::Blit(source, destination);
        return;
    }
    // The first paused frame still copies if there is no image to freeze yet.
    if (!isPause || !m_lastImage) {
        RenderTexture::Fit(m_lastImage, source->width(), source->height());
        Graphics::Blit(source, m_lastImage);
    }
    Graphics::Blit(m_lastImage, nullptr);
}

void CameraPause::OnDestroyed() {
    DestroyImmediate(m_lastImage);
}

void CameraPause::Describe(TypeBuilder<CameraPause>& type) {
    type.Base<Component>().Field("isPause", &CameraPause::isPause);
}

}  // namespace Zarn
