#include "gameplay/shake/ShakeState.h"

#include "platform/base/maths/Maths.h"
#include "platform/scene/loop/Time.h"

namespace Zarn {
namespace {

constexpr float kMinShakeValue = 0.001f;
constexpr float kMinRotationValue = 0.001f;
constexpr float kLeastRotationSum = 0.0001f;

float SignFor(float seed) {
    return seed > 0.5f ? 1 : -1;
}

float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

Quaternion AddScaled(Quaternion sum, Quaternion q, float factor) {
    return {sum.x + q.x * factor, sum.y + q.y * factor, sum.z + q.z * factor, sum.w + q.w * factor};
}

}  // namespace

ShakeState::ShakeState(const ShakeTuning& tuning, Vector3 seed, float pixelsPerUnit)
    : m_tuning(tuning),
      m_signs{SignFor(seed.x), SignFor(seed.y), SignFor(seed.z)},
      m_scale(tuning.multiplyByTimeScale ? Time::timeScale() : 1),
      m_pixelScale(m_scale * (pixelsPerUnit * tuning.guiShakeModifier)),
      m_periodsLeft(tuning.numberOfShakes),
      m_distance(tuning.distance),
      m_periodStart(Time::time()) {}

bool ShakeState::isSpent() const {
    const bool turns = m_tuning.rotationAmount.sqrMagnitude() != 0;
    const bool moves = m_tuning.shakeAmount.sqrMagnitude() != 0 && m_tuning.distance != 0;
    return m_periodsLeft <= 0 || (turns && m_rotationStrength <= kMinRotationValue) ||
           (moves && m_distance <= kMinShakeValue);
}

void ShakeState::Oscillate() {
    const float phase = static_cast<float>(Time::time() - m_periodStart) * m_tuning.speed;
    const float sine = std::sin(phase);
    const float cosine = std::cos(phase);
    const Vector3 sway =
        Vector3::Scale({sine, cosine, sine}, Vector3::Scale(m_signs, m_tuning.shakeAmount)) * m_distance;
    const Vector3 turn = Vector3::Scale({cosine, sine, cosine}, Vector3::Scale(m_signs, m_tuning.rotationAmount));
    shakePosition = sway * m_scale;
    shakeRotation = Quaternion::Euler(turn * m_rotationStrength * m_scale);
    guiShakePosition = -sway.xy() * m_pixelScale;
    if (!(phase > 2 * Maths::kPi)) return;

    const float kept = 1 - Maths::Clamp01(m_tuning.decay);
    m_periodStart = Time::time();
    m_distance *= kept;
    m_rotationStrength *= kept;
    --m_periodsLeft;
}

ShakeState::Average ShakeState::AverageOf(const std::vector<std::shared_ptr<ShakeState>>& states) {
    constexpr Quaternion kZero{0, 0, 0, 0};
    Average sum{.viewRotation = kZero};
    for (const auto& state : states) {
        sum.viewOffset -= state->shakePosition;
        sum.guiOffset += state->guiShakePosition;
        // q and -q are one rotation; each is added from the side on which the sum lies.
        const float side = Dot(state->shakeRotation, sum.viewRotation) > 0 ? 1 : -1;
        sum.viewRotation = AddScaled(sum.viewRotation, state->shakeRotation, side);
    }

    const auto count = static_cast<float>(states.size());
    const float length = std::sqrt(Dot(sum.viewRotation, sum.viewRotation));
    return {sum.viewOffset / count,
            length > kLeastRotationSum ? AddScaled(kZero, sum.viewRotation, 1 / length) : states.front()->shakeRotation,
            sum.guiOffset / count};
}

}  // namespace Zarn
