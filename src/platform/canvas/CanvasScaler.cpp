#include "platform/canvas/CanvasScaler.h"

#include "platform/canvas/Canvas.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    if (!(referenceSize.x >= 1 && referenceSize.y >= 1)) return 1;
    const float byWidth = screenSize.x / referenceSize.x;
    const float byHeight = screenSize.y / referenceSize.y;
    switch (match) {
        case ScreenMatch::Width: return byWidth;
        case ScreenMatch::Height: return byHeight;
        case ScreenMatch::Shrink: return std::max(byWidth, byHeight);
        default: return std::min(byWidth, byHeight);
    }
}

void CanvasScaler::OnEnabled() {
    if (Canvas* canvas = FindRunning<Canvas>(*node())) canvas->FitToScreen();
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& type) {
    type.Base<Component>().Field("referenceSize", &CanvasScaler::referenceSize).Field("match", &CanvasScaler::match);
}

}  // namespace Zarn::Platform
