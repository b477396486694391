#pragma once

#include "core/Shell.h"
#include "platform/canvas/graphics/CanvasRawImage.h"
#include "platform/render/RenderTexture.h"

namespace Zarn {

/// Shows in the UI what the 2D camera of one engine layer sees.
class UI2DRawImage : public CanvasRawImage {
public:
    enum class LayerType { ui2D, ui2D1, ui2D2, ui2D3 };

    LayerType layer = LayerType::ui2D;

    /// The engine layer: 12, 18, 19 or 20.
    int GetLayer() const;
    void SetRenderTexture(const Ref<RenderTexture>& t);

    static void Describe(TypeBuilder<UI2DRawImage>& type);

private:
    void OnFirstFrame() override;
    void OnDestroyed() override;
};

}  // namespace Zarn
