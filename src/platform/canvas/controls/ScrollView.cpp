#include "platform/canvas/controls/ScrollView.h"

#include "platform/base/maths/Maths.h"
#include "platform/canvas/CanvasSpace.h"
#include "platform/canvas/layout/Layout.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Time.h"

namespace Zarn::Platform {
namespace {

constexpr float kRestSpeed = 1;         // Canvas units per second.
constexpr float kRestDistance = 0.01f;  // Canvas units.
constexpr float kStretchiness = 0.55f;  // How far the content first follows a drag beyond its end.
constexpr float kSpeedFollowRate = 10;  // Per second: how quickly the measured speed follows the finger's.
constexpr float kWheelStep = 60;        // Canvas units per notch.
constexpr float kLeastElasticity = 1e-3f;

/// Follows `pull` ever less, and never further than the view is long.
float Stretch(float pull, float viewSize) {
    if (viewSize <= 0) return 0;
    return pull * kStretchiness / (std::abs(pull) * kStretchiness / viewSize + 1);
}

/// One step of a critically damped spring. Returns what is left of `distance`.
float Spring(float distance, float& speed, float elasticity, float seconds) {
    const float rate = 2 / std::max(elasticity, kLeastElasticity);
    const float decay = std::exp(-rate * seconds);
    const float drift = (speed + rate * distance) * seconds;
    speed = (speed - rate * drift) * decay;
    return (distance + drift) * decay;
}

}  // namespace

void ScrollView::UpdateBounds() {
    m_viewBounds = View().rect();
    m_contentBounds = m_viewBounds;
    if (!content) return;

    // Going by the local placement where possible keeps the rounding of world positions out.
    const Matrix4x4 toView =
        content->parent() == &View()
            ? Matrix4x4::TRS(content->localPosition(), content->localRotation(), content->localScale())
            : View().localToWorld().inverse() * content->localToWorld();
    const Rect bounds = CanvasSpace::Bounds(content->rect(), toView);

    // Content smaller than the view counts as filling it, and so rests on the side of its pivot.
    const Vector2 lack{std::max(0.0f, m_viewBounds.width - bounds.width),
                       std::max(0.0f, m_viewBounds.height - bounds.height)};
    const Vector2 min = bounds.min() - Vector2::Scale(lack, content->pivot());
    m_contentBounds = Rect::MinMax(min, min + bounds.size() + lack);
}

void ScrollView::StoreAsPrevious() {
    m_previousPosition = content ? content->anchoredPosition() : Vector2{};
    m_previousBounds = m_contentBounds;
}

Vector2 ScrollView::Overshoot(Vector2 move) const {
    Vector2 back;
    if (ends == ScrollEnds::Unrestricted) return back;
    for (const int axis : {0, 1}) {
        if (!Scrolls(axis)) continue;
        const float atMin = m_viewBounds.min()[axis] - (m_contentBounds.min()[axis] + move[axis]);
        const float atMax = m_viewBounds.max()[axis] - (m_contentBounds.max()[axis] + move[axis]);
        if (atMin < -kRestDistance) back[axis] = atMin;
        if (atMax > kRestDistance) back[axis] = atMax;
    }
    return back;
}

void ScrollView::MoveContent(Vector2 position) {
    const Vector2 now = content->anchoredPosition();
    content->set_anchoredPosition({horizontal ? position.x : now.x, vertical ? position.y : now.y});
    UpdateBounds();
}

void ScrollView::OnBeginDrag(const PointerEventPtr& event) {
    const std::optional<Vector2> pointer = CanvasSpace::ScreenToLocal(View(), event->position, event->camera);
    if (!content || !pointer) return;
    m_pointerStart = *pointer;
    m_pointerId = event->pointerId;
    dragStartPosition = content->anchoredPosition();
    m_isDragging = true;
}

void ScrollView::OnDrag(const PointerEventPtr& event) {
    if (!m_isDragging || !content || event->pointerId != m_pointerId) return;
    const std::optional<Vector2> pointer = CanvasSpace::ScreenToLocal(View(), event->position, event->camera);
    if (!pointer) return;

    UpdateBounds();
    Vector2 position = dragStartPosition + (*pointer - m_pointerStart);
    const Vector2 back = Overshoot(position - content->anchoredPosition());
    position += back;
    if (ends == ScrollEnds::Elastic)
        position -= {Stretch(back.x, m_viewBounds.width), Stretch(back.y, m_viewBounds.height)};
    MoveContent(position);
}

void ScrollView::OnWheel(const Vector2& notches) {
    if (!content || m_isDragging) return;
    UpdateBounds();
    const Vector2 move = (vertical ? -notches : Vector2{notches.y - notches.x, 0}) * kWheelStep;
    MoveContent(content->anchoredPosition() + move + Overshoot(move));
    StopMovement();
}

void ScrollView::Glide(float seconds) {
    const Vector2 back = Overshoot({});
    if (back == Vector2{} && velocity == Vector2{}) return;

    Vector2 position = content->anchoredPosition();
    for (const int axis : {0, 1}) {
        float& speed = velocity[axis];
        if (ends == ScrollEnds::Elastic && back[axis] != 0) {
            const float left = Spring(-back[axis], speed, elasticity, seconds);
            const bool arrived = std::abs(left) <= kRestDistance || left * back[axis] > 0;
            position[axis] += back[axis] + (arrived ? 0 : left);
            if (arrived) speed = 0;
        } else {
            speed = inertia && Scrolls(axis) ? speed * std::pow(Maths::Clamp01(decelerationRate), seconds) : 0;
            if (!(std::abs(speed) >= kRestSpeed)) speed = 0;
            position[axis] += speed * seconds;
        }
    }
    if (ends == ScrollEnds::Clamped) position += Overshoot(position - content->anchoredPosition());
    MoveContent(position);
}

void ScrollView::OnLateStep() {
    // The ends must be those of the content as this frame has left it.
    Engine::Service<Layout>().Flush();
    if (!content) return;
    UpdateBounds();

    const float seconds = Time::unscaledDeltaTime();
    if (seconds > 0 && !m_isDragging) Glide(seconds);
    if (seconds > 0 && m_isDragging && inertia) {
        const Vector2 measured = (content->anchoredPosition() - m_previousPosition) / seconds;
        velocity = Maths::Lerp(velocity, measured, seconds * kSpeedFollowRate);
    }

    if (content->anchoredPosition() == m_previousPosition && m_contentBounds == m_previousBounds) return;
    StoreAsPrevious();
    onValueChanged(normalizedPosition());
}

void ScrollView::OnDisabled() {
    m_isDragging = false;
    StopMovement();
}

Vector2 ScrollView::normalizedPosition() {
    UpdateBounds();
    Vector2 position;
    for (const int axis : {0, 1}) {
        const float hidden = m_contentBounds.size()[axis] - m_viewBounds.size()[axis];
        if (hidden > kRestDistance) position[axis] = (m_viewBounds.min()[axis] - m_contentBounds.min()[axis]) / hidden;
    }
    return position;
}

void ScrollView::set_normalizedPosition(Vector2 position) {
    Engine::Service<Layout>().Flush();
    UpdateBounds();
    const Vector2 hidden = m_contentBounds.size() - m_viewBounds.size();
    const Vector2 wantedMin = m_viewBounds.min() - Vector2::Scale(hidden, position);
    MoveContent(content->anchoredPosition() + wantedMin - m_contentBounds.min());
    StopMovement();
}

void ScrollView::Describe(TypeBuilder<ScrollView>& type) {
    type.Base<CanvasElement>()
        .Field("content", &ScrollView::content)
        .Field("viewport", &ScrollView::viewport)
        .Field("horizontal", &ScrollView::horizontal)
        .Field("vertical", &ScrollView::vertical)
        .Field("ends", &ScrollView::ends)
        .Field("elasticity", &ScrollView::elasticity)
        .Field("inertia", &ScrollView::inertia)
        .Field("decelerationRate", &ScrollView::decelerationRate)
        .Field("onValueChanged", &ScrollView::onValueChanged)
        .Method("StopMovement", &ScrollView::StopMovement);
    type.Field("velocity", &ScrollView::velocity).Transient();
    type.Property("normalizedPosition", &ScrollView::normalizedPosition, &ScrollView::set_normalizedPosition)
        .Transient();
}

}  // namespace Zarn::Platform
