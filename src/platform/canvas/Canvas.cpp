/*
 * Finds the canvas that governs a nested one, and fits root canvases to their screen or camera.
 * The lookups climb through ParentCanvas at each call, so a nested canvas holds no copy of its
 * root's settings. OnEnabled and OnDisabled add the canvas to CanvasSystem and remove it, while a
 * new parent or destruction marks the drawing order dirty.
 */
#include "platform/canvas/Canvas.h"

#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/drawing/CanvasSystem.h"
#include "platform/canvas/pointer/PointerRouter.h"
#include "platform/device/display/Screen.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

Ref<Canvas> Canvas::ParentCanvas() const {
    const Ref<Node>& parent = node()->parent();
    return parent ? parent->sceneObject()->GetComponentInParent<Canvas>() : nullptr;
}

Ref<Canvas> Canvas::rootCanvas() {
    const Ref<Canvas> parent = ParentCanvas();
    return parent ? parent->rootCanvas() : this;
}

int Canvas::sortingOrder() const {
    // Climbs until a canvas overrides its sorting or has no parent. Below a root of order 5, a
    // nested canvas with 9 of its own reports 5 until it overrides.
    const Ref<Canvas> parent = m_overrideSorting ? nullptr : ParentCanvas();
    return parent ? parent->sortingOrder() : m_sortingOrder;
}

Ref<Camera> Canvas::eventCamera() {
    const Ref<Canvas> root = rootCanvas();
    if (root->mode == CanvasMode::Overlay) return nullptr;
    // In Camera mode an unset camera stays null, as on an overlay. Only World mode falls back to
    // the main camera.
    return root->camera || root->mode == CanvasMode::Camera ? root->camera : Camera::main();
}

// A null viewer stands for drawing straight to the screen. It matches overlays and Camera canvases
// without a camera, but no World canvas.
bool Canvas::IsSeenBy(const Camera* viewer) const {
    if (mode == CanvasMode::World) return viewer && viewer->Sees(sceneObject()->layer());
    return viewer == (mode == CanvasMode::Camera ? camera.get() : nullptr);
}

void Canvas::FitToScreen() {
    if (mode == CanvasMode::World || !isRoot()) return;
    const Camera* viewer = mode == CanvasMode::Camera ? camera.get() : nullptr;
    const Vector2 pixels = viewer ? viewer->pixelSize() : Screen::size();
    const Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>();
    m_scaleFactor = scaler && scaler->enabled() ? scaler->ScaleFor(pixels) : 1;

    RectNode& rect = *rectNode();
    rect.MarkDriven(*this, RectNode::kDrivenAll);
    rect.set_anchorMin({});
    rect.set_anchorMax({});
    rect.set_pivot({0.5f, 0.5f});
    if (viewer) {
        const Node& eye = *viewer->node();
        rect.set_position(eye.position() + eye.rotation() * Vector3::forward() * planeDistance);
        rect.set_rotation(eye.rotation());
    } else {
        rect.set_position(Vector3::From(pixels / 2));
    }
    // World units per screen pixel at the plane's distance: a view 10.8 units high on 1080 pixels
    // gives 0.01. On an overlay a unit is a pixel.
    const float unitsPerPixel = viewer ? viewer->ViewHeightAt(planeDistance) / pixels.y : 1;
    rect.set_localScale(Vector3::one() * (unitsPerPixel * m_scaleFactor));
    // Size and scale cancel out: 1920 by 1080 pixels at a factor of 2 make 960 by 540 canvas
    // units, each drawn two pixels wide.
    rect.set_sizeDelta(pixels / m_scaleFactor);
}

void Canvas::MarkOrderDirty() {
    CanvasSystem::MarkOrderDirty();
}

void Canvas::OnEnabled() {
    Engine::Service<CanvasSystem>().Add(*this);
    Engine::Service<PointerRouter>();
    // Fits at once, so that the size is right before the next frame's fit.
    FitToScreen();
}

void Canvas::OnDisabled() {
    Engine::Service<CanvasSystem>().Remove(*this);
}

void Canvas::OnDestroyed() {
    MarkOrderDirty();
}

void Canvas::OnParentChanged() {
    MarkOrderDirty();
}

void Canvas::Describe(TypeBuilder<Canvas>& type) {
    type.Base<CanvasElement>()
        .Field("mode", &Canvas::mode)
        .Field("camera", &Canvas::camera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Property("overrideSorting", &Canvas::overrideSorting, &Canvas::set_overrideSorting)
        .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::set_sortingOrder)
        .Property("extraChannels", &Canvas::extraChannels, &Canvas::set_extraChannels)
        .Property("isRoot", &Canvas::isRoot)
        .Property("rootCanvas", &Canvas::rootCanvas)
        .Property("eventCamera", &Canvas::eventCamera)
        .Property("scaleFactor", &Canvas::scaleFactor);
}

void CanvasRayCaster::Describe(TypeBuilder<CanvasRayCaster>& type) {
    type.Base<Component>();
}

}  // namespace Zarn::Platform
