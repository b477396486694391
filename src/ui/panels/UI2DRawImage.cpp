/*
 * Enters the image in `UIMgr` at its first frame and takes it out again at destruction, both in
 * play mode only, and turns the chosen layer into an engine layer number.
 */
#include "ui/panels/UI2DRawImage.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/App.h"
#include "ui/panels/UIMgr.h"

namespace Zarn {

int UI2DRawImage::GetLayer() const {
    switch (layer) {
        case LayerType::ui2D1: return 18;
        case LayerType::ui2D2: return 19;
        case LayerType::ui2D3: return 20;
        // `ui2D` comes here, as would a number outside the enumeration.
        default: return 12;
    }
}

void UI2DRawImage::SetRenderTexture(const Ref<RenderTexture>& t) {
    set_texture(t);
    set_color(Color::white());
}

void UI2DRawImage::OnFirstFrame() {
    if (App::isPlaying) UIMgr::Inst().Add2DToUI(this);
}

void UI2DRawImage::OnDestroyed() {
    if (App::isPlaying) UIMgr::Inst().Remove2DToUI(this);
}

void UI2DRawImage::Describe(TypeBuilder<UI2DRawImage>& type) {
    type.Base<CanvasRawImage>()
        .Field("layer", &UI2DRawImage::layer)
        .Method("GetLayer", &UI2DRawImage::GetLayer)
        .Method("SetRenderTexture", &UI2DRawImage::SetRenderTexture);
}

}  // namespace Zarn
