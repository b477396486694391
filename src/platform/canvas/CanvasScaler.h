#pragma once

#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {

/// How a screen of another shape than the reference is met.
enum class ScreenMatch {
    Expand,  ///< All of the reference size is seen, and the canvas is larger along one side.
    Shrink,  ///< The canvas is never larger than the reference size.
    Width,
    Height,
};

/// Scales the root canvas on its object with the screen, so that panels can be designed for one size.
class CanvasScaler : public Component {
public:
    Vector2 referenceSize{720, 1280};
    ScreenMatch match = ScreenMatch::Expand;

    /// Screen pixels per canvas unit.
    float ScaleFor(Vector2 screenSize) const;

    static void Describe(TypeBuilder<CanvasScaler>& type);

protected:
    void OnEnabled() override;
};

}  // namespace Zarn::Platform
