#pragma once

#include "core/Shell.h"
#include "platform/canvas/graphics/CanvasImage.h"
#include "platform/canvas/graphics/TextGraphic.h"

namespace Zarn {

/// A progress bar that eases towards its target on real time. Progress runs from 0 to 1; what is shown, and what
/// `progressChanged` carries, is 1 - progress on a reversed bar. Main thread only.
class UITweenProgress : public Component {
public:
    float m_speed = 10;  ///< The share of the remaining way that is covered per second.
    bool m_reverse = false;
    Ref<RectNode> m_pNode;     ///< Optional: a marker that travels along the bar.
    Ref<CanvasImage> m_image;  ///< The bar, a filled image.
    Ref<CanvasText> m_value;   ///< Optional: the percentage.

    Action progressCompleted;
    /// Every step. Short of completion the steps go on for good, unless `framMinProgress` ends them.
    Callback<void(float)> progressChanged;
    float framMaxProgress = 1;  ///< The largest step.
    float framMinProgress = 0;  ///< The smallest step, and the distance at which the bar stops.
    float framMaxJudge = 1;     ///< Steps of at least this size are not limited.

    void ResetProgress();
    /// Shows `progress` at once, leaving target and animation alone. Gives the shown value.
    float SetCurProgress(float progress);
    /// A lower target is jumped to. Ignored while the object is inactive.
    void SetTargetProgress(float target);
    float GetCurProgress() const { return GetProgress(m_image->fillAmount()); }
    /// Converts between progress and shown value, either way.
    float GetProgress(float value) const { return m_reverse ? 1 - value : value; }

    static void Describe(TypeBuilder<UITweenProgress>& type);

protected:
    void OnEnabled() override { StopAnim(); }
    void OnDisabled() override { StopAnim(); }

private:
    void Anim();
    float NextProgress(float progress) const;
    void StopAnim();

    float m_targetProgress = 0;
    std::uint32_t m_framCode = 0;  ///< 0 unless an animation has been started.
};

}  // namespace Zarn
