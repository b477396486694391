/*
 * Turns a pointer position along the track into a number in the range, and shows it by moving the
 * anchors of the fill and the handle. A press counts as a first drag, so both reach set_value
 * through OnDrag. The number is stored raw, and value() rounds and clamps it at each reading.
 */
#include "platform/canvas/controls/Slider.h"

#include "platform/base/maths/Maths.h"
#include "platform/canvas/CanvasSpace.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

void Span(RectNode& rect, int axis, float from, float to) {
    Vector2 min = rect.anchorMin();
    Vector2 max = rect.anchorMax();
    min[axis] = from;
    max[axis] = to;
    rect.set_anchorMin(min);
    rect.set_anchorMax(max);
}

}  // namespace

float Slider::value() const {
    // Rounding comes first, so that limits which are not whole still hold: with a range of 0 to
    // 2.5, 2.6 rounds to 3 and is clamped to 2.5.
    return Maths::Clamp(wholeNumbers ? std::round(m_value) : m_value, minValue, maxValue);
}

void Slider::set_value(float value) {
    const float former = this->value();
    SetValueSilently(value);
    // The readings are compared, not the stored numbers: with wholeNumbers, going from 2.2 to 2.4
    // raises nothing.
    if (this->value() != former) onValueChanged(this->value());
}

void Slider::SetValueSilently(float value) {
    if (!std::isnan(value)) m_value = value;
    if (isActiveAndEnabled()) ShowValue();
}

void Slider::ShowValue() {
    const float share = maxValue > minValue ? (value() - minValue) / (maxValue - minValue) : 0;
    if (fill) Span(*fill, vertical, 0, share);
    if (handle) Span(*handle, vertical, share, share);
}

void Slider::OnEnabled() {
    Selectable::OnEnabled();
    ShowValue();
}

void Slider::OnPress(const PointerEventPtr& event) {
    Selectable::OnPress(event);
    OnDrag(event);
}

void Slider::OnDrag(const PointerEventPtr& event) {
    if (!IsUsable()) return;
    const Ref<RectNode>& moving = handle ? handle : fill;
    const Ref<RectNode> track = moving ? moving->parent().As<RectNode>() : rectNode();
    const std::optional<Vector2> point = CanvasSpace::ScreenToLocal(*track, event->position, event->camera);
    const float length = track->rect().size()[vertical];
    // On a track from -50 to 50, a point at 25 lies 75 / 100 along, which gives 7.5 in a range of
    // 0 to 10.
    if (point && length > 0)
        set_value(Maths::Lerp(minValue, maxValue, (*point - track->rect().min())[vertical] / length));
}

void Slider::Describe(TypeBuilder<Slider>& type) {
    type.Base<Selectable>()
        .Field("fill", &Slider::fill)
        .Field("handle", &Slider::handle)
        .Field("vertical", &Slider::vertical)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Property("value", &Slider::value, &Slider::set_value)
        .Method("SetValueSilently", &Slider::SetValueSilently);
}

}  // namespace Zarn::Platform
