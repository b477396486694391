#pragma once

#include "platform/canvas/CanvasElement.h"
#include "platform/canvas/drawing/CanvasMesh.h"
#include "platform/canvas/drawing/DrawList.h"
#include "platform/render/Camera.h"

namespace Zarn::Platform {

enum class CanvasMode {
    Overlay,  ///< Over everything that the cameras draw. World units are screen pixels.
    Camera,   ///< Fills the view of `camera`, at `planeDistance`; like an overlay while there is none.
    World,    ///< Wherever its node is put.
};

/// Draws the graphics on and below its object, parents first and siblings in order. A canvas below another takes the
/// mode, camera and scale of the topmost one, the root. A disabled canvas hides all that is below it.
class Canvas : public CanvasElement {
public:
    /// Bits of `extraChannels`: the vertex data, beyond position, colour and uv0, that reaches the shaders.
    enum Channel { kUv1 = 1, kUv2 = 2, kUv3 = 4, kNormal = 8, kTangent = 16, kAllChannels = 31 };

    CanvasMode mode = CanvasMode::Overlay;
    Ref<Camera> camera;
    float planeDistance = 100;

    /// A nested canvas is sorted by its own order then, and escapes the masks above it.
    bool overrideSorting() const { return m_overrideSorting; }
    void set_overrideSorting(bool overrides) { Change(m_overrideSorting, overrides); }
    /// Higher orders are drawn later. A nested canvas that does not override it has that of the canvas above.
    int sortingOrder() const;
    void set_sortingOrder(int order) { m_sortingOrder = order; }
    int extraChannels() const { return m_extraChannels; }
    void set_extraChannels(int channels) { Change(m_extraChannels, channels); }

    bool isRoot() const { return !ParentCanvas(); }
    Ref<Canvas> rootCanvas();
    /// The camera through which the pointer sees this canvas; none on an overlay.
    Ref<Camera> eventCamera();
    /// Screen pixels per canvas unit.
    float scaleFactor() { return rootCanvas()->m_scaleFactor; }

    /// Gives a root canvas the size and place of its screen. That happens in every frame by itself.
    void FitToScreen();

    static void Describe(TypeBuilder<Canvas>& type);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnParentChanged() override;

private:
    friend class CanvasSystem;

    Ref<Canvas> ParentCanvas() const;
    bool IsSeenBy(const Camera* viewer) const;
    void MarkOrderDirty();
    template <class T>
    void Change(T& setting, T value) {
        if (std::exchange(setting, value) != value && isActiveAndEnabled()) MarkOrderDirty();
    }

    bool m_overrideSorting = false;
    int m_sortingOrder = 0;
    int m_extraChannels = 0;
    float m_scaleFactor = 1;
    // In use while the canvas is sorted by itself.
    DrawList m_drawList;
    CanvasMesh m_mesh;
};

/// Lets the pointer hit the graphics of the canvas on its object. Each canvas that is sorted by itself needs its own.
class CanvasRayCaster : public Component {
public:
    static void Describe(TypeBuilder<CanvasRayCaster>& type);
};

}  // namespace Zarn::Platform
