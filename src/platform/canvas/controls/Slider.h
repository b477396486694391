#pragma once

#include "platform/canvas/controls/Selectable.h"

namespace Zarn::Platform {

/// Picks a number from a range by pressing or dragging along a track: the parent of the handle, else that of the fill.
class Slider : public Selectable, public DragHandler {
public:
    Ref<RectNode> fill;    ///< Stretched from the track's start to the value.
    Ref<RectNode> handle;  ///< Anchored at the value.
    bool vertical = false;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const;
    void set_value(float value);
    void SetValueSilently(float value);

    void OnPress(const PointerEventPtr& event) override;
    void OnBeginDrag(const PointerEventPtr& /*event*/) override {}
    void OnDrag(const PointerEventPtr& event) override;
    void OnEndDrag(const PointerEventPtr& /*event*/) override {}

    static void Describe(TypeBuilder<Slider>& type);

protected:
    void OnEnabled() override;

private:
    void ShowValue();

    float m_value = 0;  ///< As it was given: the range may be set after it.
};

}  // namespace Zarn::Platform
