#pragma once

#include <memory>

#include "platform/scene/SceneObject.h"

namespace Zarn::Platform {

class Camera;

/// What a finger or the mouse did. Positions are screen pixels, from the bottom left. Handlers may keep it.
struct PointerEvent {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;  ///< Since the previous event of this pointer.
    Vector2 pressPosition;
    Ref<SceneObject> pressedObject;  ///< The graphic that the press hit.
    Ref<Camera> camera;              ///< Through which that graphic is seen; none on an overlay canvas.
    bool dragging = false;

    static void Describe(TypeBuilder<PointerEvent>& type);
};

using PointerEventPtr = std::shared_ptr<PointerEvent>;

// A component takes pointer events by deriving from these. An event starts at the graphic that was hit and passes up
// to the first object that has a running handler for it; every such handler of that object gets it.

class PressHandler {
public:
    virtual void OnPress(const PointerEventPtr& event) = 0;
    /// Also comes when a drag of an object further up takes the pointer over.
    virtual void OnRelease(const PointerEventPtr& event) = 0;

protected:
    ~PressHandler() = default;
};

class ClickHandler {
public:
    /// Pressed and released over the same object. It comes after the release and before the end of a drag.
    virtual void OnClick(const PointerEventPtr& event) = 0;

protected:
    ~ClickHandler() = default;
};

class DragHandler {
public:
    /// The pointer went down; a drag may follow.
    virtual void OnDragPossible(const PointerEventPtr& /*event*/) {}
    virtual void OnBeginDrag(const PointerEventPtr& event) = 0;
    virtual void OnDrag(const PointerEventPtr& event) = 0;
    virtual void OnEndDrag(const PointerEventPtr& event) = 0;

protected:
    ~DragHandler() = default;
};

class WheelHandler {
public:
    /// The mouse wheel turned over the object; y is positive away from the user.
    virtual void OnWheel(const Vector2& notches) = 0;

protected:
    ~WheelHandler() = default;
};

}  // namespace Zarn::Platform
