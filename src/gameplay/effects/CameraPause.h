#pragma once

#include "core/Shell.h"
#include "platform/render/Camera.h"

namespace Zarn {

/// Freezes the image of the camera on its object.
class CameraPause : public Component, public IImageEffect {
public:
    bool isPause = false;

    static void Describe(TypeBuilder<CameraPause>& type);

private:
    void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override;
    void OnDestroyed() override;

    /// An output texture keeps its last image by itself. The screen does not, so that one is kept here.
    Ref<RenderTexture> m_lastImage;
};

}  // namespace Zarn
