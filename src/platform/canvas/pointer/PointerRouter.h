#pragma once

#include <map>
#include <vector>

#include "platform/canvas/controls/Selectable.h"
#include "platform/canvas/graphics/Graphic.h"
#include "platform/device/display/Input.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {

/// Turns the frame's input into pointer events for what is on the canvases, and hands keys and typed text to the
/// control that has the focus. What a handler throws is logged. Main thread only.
class PointerRouter : public EngineService {
public:
    /// Screen pixels that a pointer must travel before its press becomes a drag.
    static constexpr float kDragThreshold = 10;

    /// The ray-cast targets of every canvas under the point, topmost first.
    static std::vector<Ref<Graphic>> RayCastAll(Vector2 screenPoint);
    /// The topmost of them, or none.
    static Ref<Graphic> RayCast(Vector2 screenPoint);

    static Ref<Selectable> focus();
    static void SetFocus(const Ref<Selectable>& control);

    void OnPhase(FramePhase phase) override;

    static void Describe(TypeBuilder<PointerRouter>& type);

private:
    /// One pointer, from its press to its release.
    struct Gesture {
        PointerEventPtr event;
        Ref<SceneObject> pressed;
        Ref<SceneObject> clickable;
        Ref<SceneObject> draggable;
    };

    void Handle(const PointerInput& input);
    void Handle(const WheelInput& input);
    void Handle(const KeyInput& input);
    void Handle(const TextInput& input);
    Gesture Press(const PointerInput& input);
    static void Move(Gesture& gesture, Vector2 position);
    static void Release(const Gesture& gesture);

    std::map<int, Gesture> m_gestures;
    Ref<Selectable> m_focus;
};

}  // namespace Zarn::Platform
