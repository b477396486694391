/*
 * Plays one state of an `AnimationSet` at a time by writing its tracks' values into component
 * fields. `Play` picks the state and `Update` advances the time, called each frame by `OnFrame`;
 * both end in `ShowPose`, which samples the curves. Time is kept as a multiple of the state's
 * duration.
 */
#include "platform/motion/animator/Animator.h"

#include "platform/base/maths/Color.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/loop/Time.h"

namespace Zarn::Platform {
namespace {

constexpr std::size_t kLayerCount = 1;

// Tries the listed types in turn and blends with the first that matches. Any other type, such as a
// bool, keeps the earlier key's value until the next key.
template <class T, class... Others>
Value BlendAs(const Value& from, const Value& to, float share) {
    if (from.type() == &TypeOf<T>()) return Maths::LerpUnclamped(from.As<T>(), to.As<T>(), share);
    if constexpr (sizeof...(Others) > 0) return BlendAs<Others...>(from, to, share);
    return from;
}

}  // namespace

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    CheckIndex(layer, kLayerCount);
    // An unknown name throws here, before anything has changed, so the current state plays on.
    m_state = animations->StateNamed(state);
    m_stateName = state;
    m_normalizedTime = normalizedTime;
    if (isActiveAndEnabled()) ShowPose();
}

void Animator::Update(float seconds) {
    if (!m_state) return;
    // With a duration of 2 and a speed of 1, half a second adds 0.25. A state without duration
    // counts as finished, which avoids dividing by zero.
    m_normalizedTime = m_state->duration > 0 ? m_normalizedTime + seconds * speed / m_state->duration : 1;
    ShowPose();
}

AnimatorStateInfo Animator::GetStateInfo(int layer) const {
    CheckIndex(layer, kLayerCount);
    if (!m_state) return {};
    return {m_stateName, static_cast<float>(m_normalizedTime), m_state->duration, m_state->loops};
}

void Animator::OnFirstFrame() {
    // A state played before the first frame takes precedence over the default.
    if (!m_state && animations && !animations->defaultState().empty()) Play(animations->defaultState());
}

void Animator::OnFrame() {
    Update(Time::deltaTime());
}

void Animator::ShowPose() {
    // A copy, because a setter may lead to another state being played.
    const std::shared_ptr<const AnimationSet::State> state = m_state;
    // At 2.25 a looping state shows 0.25 of its length and any other its end. The stored time is
    // not wrapped, so `GetStateInfo` reports 2.25.
    const double share =
        state->loops ? m_normalizedTime - std::floor(m_normalizedTime) : std::min(m_normalizedTime, 1.0);
    const float time = static_cast<float>(share) * state->duration;
    for (const AnimationSet::Track& track : state->tracks) {
        // Checked before each track, because the setter of the previous one may have destroyed
        // this animator.
        if (isDying()) return;
        const Ref<Node> target = track.path.empty() ? node() : node()->Find(track.path);
        // A track whose node or component is absent is skipped, and looked for again at the next
        // pose.
        if (const Ref<Component> component = target ? target->sceneObject()->GetComponent(*track.component) : nullptr)
            track.field->Set(component, track.values.At(time, &BlendAs<float, Vector2, Vector3, Color>));
    }
}

void Animator::Describe(TypeBuilder<Animator>& type) {
    type.Base<Component>()
        .Field("animations", &Animator::animations)
        .Field("speed", &Animator::speed)
        .Method("Update", &Animator::Update);
    type.Method("Play", &Animator::Play).Defaults(0, 0.0f);
    type.Method("GetStateInfo", &Animator::GetStateInfo).Defaults(0);
}

}  // namespace Zarn::Platform
