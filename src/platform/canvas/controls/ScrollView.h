#pragma once

#include "platform/base/Event.h"
#include "platform/canvas/CanvasElement.h"
#include "platform/canvas/pointer/PointerEvent.h"

namespace Zarn::Platform {

/// What happens at the content's ends: nothing, it stretches and springs back, or it stops.
enum class ScrollEnds { Unrestricted, Elastic, Clamped };

/// Moves its content behind a viewport as the user drags, and lets it glide on. It runs on real time. Clipping is the
/// business of a mask on the viewport.
class ScrollView : public CanvasElement, public DragHandler, public WheelHandler {
public:
    Ref<RectNode> content;
    Ref<RectNode> viewport;  ///< The view's own rectangle when there is none.
    bool horizontal = true;
    bool vertical = true;
    ScrollEnds ends = ScrollEnds::Elastic;
    float elasticity = 0.1f;  ///< Roughly the seconds that springing back takes.
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< The part of the speed that is left after a second.
    Vector2 velocity;                 ///< Canvas units per second.
    /// Where the content stood when the drag began. Whoever moves the content during a drag moves this alike.
    Vector2 dragStartPosition;
    Event<Vector2> onValueChanged;  ///< The content has moved; carries `normalizedPosition`.

    /// (0, 0) shows the content's bottom left corner and (1, 1) its top right one.
    Vector2 normalizedPosition();
    void set_normalizedPosition(Vector2 position);
    void StopMovement() { velocity = {}; }

    /// Measures the viewport and the content anew.
    void UpdateBounds();
    /// Takes the content's place and bounds for those of the last frame, so that a move does not count as speed.
    void StoreAsPrevious();

    void OnDragPossible(const PointerEventPtr& /*event*/) override { StopMovement(); }
    void OnBeginDrag(const PointerEventPtr& event) override;
    void OnDrag(const PointerEventPtr& event) override;
    void OnEndDrag(const PointerEventPtr& /*event*/) override { m_isDragging = false; }
    void OnWheel(const Vector2& notches) override;

    static void Describe(TypeBuilder<ScrollView>& type);

protected:
    void OnDisabled() override;

private:
    void OnLateStep() override;

    const RectNode& View() const { return viewport ? *viewport : *rectNode(); }
    bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
    /// The move that would bring the content back between its ends, were it moved by `move` first.
    Vector2 Overshoot(Vector2 move) const;
    void Glide(float seconds);
    void MoveContent(Vector2 position);

    Rect m_viewBounds;  ///< This and the content's bounds are in the viewport's space.
    Rect m_contentBounds;
    Rect m_previousBounds;
    Vector2 m_previousPosition;
    Vector2 m_pointerStart;
    int m_pointerId = 0;
    bool m_isDragging = false;
};

}  // namespace Zarn::Platform
