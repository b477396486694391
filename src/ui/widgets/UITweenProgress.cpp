/*
 * Eases the fill amount of an image towards a target, one step per call from the frame counter.
 * The image itself holds the current progress: `GetCurProgress` reads it back from the fill, so
 * whatever sets the fill also moves the animation's starting point. `m_framCode` is non-zero
 * exactly while a counter is registered, which keeps a second one from being started.
 */
#include "ui/widgets/UITweenProgress.h"

#include "core/scheduling/FrameCounterMgr.h"
#include "platform/base/maths/Maths.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Time.h"

namespace Zarn {
namespace {

constexpr float kFullTarget = 0.99999f;
constexpr float kFullProgress = 0.999f;
constexpr double kReportedAsFull = 0.997;
constexpr float kPercentSlack = 0.001f;  // So that 0.29 does not show as 28%.

}  // namespace

void UITweenProgress::ResetProgress() {
    if (m_image) SetCurProgress(0);
}

float UITweenProgress::SetCurProgress(float progress) {
    const float shown = GetProgress(progress);
    // Only the display falls back to 0 for a NaN or infinite value; the caller still gets the raw
    // one. On a reversed bar a progress of 0.25 shows, and returns, 0.75.
    const float finite = std::isfinite(shown) ? shown : 0;
    if (m_value) m_value->set_text(std::to_string(Maths::ToInt(finite * 100 + kPercentSlack)) + "%");
    if (m_pNode) {
        // The marker is offset from the bar's own anchored position: at 0.25 on a bar 200 wide it
        // stands 50 to the right.
        const RectNode& bar = *m_image->rectNode();
        m_pNode->set_anchoredPosition(bar.anchoredPosition() + Vector2{finite * bar.rect().width, 0});
    }
    m_image->set_fillAmount(finite);
    return shown;
}

void UITweenProgress::SetTargetProgress(float target) {
    if (!sceneObject()->activeInHierarchy() || std::isnan(target)) return;
    m_targetProgress = target;
    if (target < GetCurProgress()) {
        SetCurProgress(target);
    } else if (m_framCode == 0) {
        m_framCode =
            FrameCounterMgr::Inst().PushLoopFarmeCounter(0, {this, &UITweenProgress::Anim}, FCMUpdateType::Frame);
    }
}

void UITweenProgress::Anim() {
    const float progress = GetCurProgress();
    // Each step covers only a share of what is left, so the end is snapped to once the bar is
    // close enough.
    if (m_targetProgress > kFullTarget && progress > kFullProgress) {
        SetCurProgress(1);
        // Stopped before the callback, so that a new target set in there can start a fresh
        // animation.
        StopAnim();
        if (progressCompleted) progressCompleted();
        return;
    }
    if (std::abs(progress - m_targetProgress) < framMinProgress) return StopAnim();

    const float next = NextProgress(progress);
    const float shown = GetProgress(next);
    // The callback runs while the bar still shows the previous step, and may destroy this
    // component, hence the check that follows.
    if (progressChanged) progressChanged(shown > kReportedAsFull ? 1 : shown);
    if (!isDying()) SetCurProgress(next);
}

float UITweenProgress::NextProgress(float progress) const {
    // With progress 0.2, target 0.7, speed 10 and a frame of 0.02 s the share is 0.2, so next is
    // 0.3 and the step 0.1. A `framMaxProgress` of 0.05 would cut that to 0.25, unless
    // `framMaxJudge` were 0.1 or less.
    const float next = Maths::Lerp(progress, m_targetProgress, Time::unscaledDeltaTime() * m_speed);
    const float step = std::abs(next - progress);
    if (step == 0 || step >= framMaxJudge) return next;
    const float direction = next > progress ? 1 : -1;
    // This cannot overshoot, because `Anim` has already stopped when less than `framMinProgress`
    // is left.
    if (step < framMinProgress) return progress + direction * framMinProgress;
    return step > framMaxProgress ? progress + direction * framMaxProgress : next;
}

void UITweenProgress::StopAnim() {
    if (m_framCode != 0) FrameCounterMgr::Inst().PopFarmeCounter(std::exchange(m_framCode, 0));
}

void UITweenProgress::Describe(TypeBuilder<UITweenProgress>& type) {
    using T = UITweenProgress;
    type.Base<Component>()
        .Field("m_speed", &T::m_speed)
        .Field("m_reverse", &T::m_reverse)
        .Field("m_pNode", &T::m_pNode)
        .Field("m_image", &T::m_image)
        .Field("m_value", &T::m_value)
        .Method("ResetProgress", &T::ResetProgress)
        .Method("SetCurProgress", &T::SetCurProgress)
        .Method("SetTargetProgress", &T::SetTargetProgress)
        .Method("GetCurProgress", &T::GetCurProgress)
        .Method("GetProgress", &T::GetProgress);
    type.Field("progressCompleted", &T::progressCompleted).Transient();
    type.Field("progressChanged", &T::progressChanged).Transient();
    type.Field("framMaxProgress", &T::framMaxProgress).Transient();
    type.Field("framMinProgress", &T::framMinProgress).Transient();
    type.Field("framMaxJudge", &T::framMaxJudge).Transient();
}

}  // namespace Zarn
