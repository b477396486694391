/*
 * Shakes cameras by overriding their view matrices, so the nodes themselves stay put. `DoShake`
 * starts a routine per camera, which adds a state to that camera's list in `m_states`, advances it
 * frame by frame and writes the average of the list to the view. A plain cancel stops the routines
 * and resets the views; one with a time hands over to `DoResetState`, which blends the views and
 * the GUI offset back. `m_shaking` and `m_cancelling` tell these phases apart.
 */
#include "gameplay/shake/CameraShake.h"

#include "platform/base/Log.h"
#include "platform/base/maths/Maths.h"
#include "platform/base/maths/Random.h"
#include "platform/device/display/Screen.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/ImmediateGui.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/loop/Engine.h"
#include "platform/scene/loop/Time.h"

namespace Zarn {
namespace {

/// Camera space looks down -z.
constexpr Vector3 kFlipZ{1, 1, -1};

void OverrideView(Camera& camera, Vector3 offset, Quaternion rotation) {
    // Read from the right: world to node space, then the z flip, the turn and the shift. With no
    // turn or shift, a point 5 ahead of an unscaled node lands at view z -5.
    camera.set_worldToCameraMatrix(Matrix4x4::TRS(offset, rotation, kFlipZ) * camera.node()->localToWorld().inverse());
}

Quaternion QuaternionFromMatrix(const Matrix4x4& matrix) {
    return Quaternion::LookRotation(matrix.MultiplyVector(Vector3::forward()), matrix.MultiplyVector(Vector3::up()));
}

/// Pixels per unit of the camera's own space, measured just behind it.
float GetPixelWidth(const Camera& camera) {
    constexpr float kBehind = 0.01f;
    const Node& node = *camera.node();
    Vector3 onScreen = camera.WorldToScreenPoint(node.position() - node.rotation() * Vector3::forward() * kBehind);
    onScreen.y += onScreen.y > 0 ? -1.0f : 1.0f;
    const Vector3 neighbour = camera.ScreenToWorldPoint(onScreen);
    const float distance =
        Vector3::Distance(node.InverseTransformPoint(node.position()), node.InverseTransformPoint(neighbour));
    return distance > 0 ? 1 / distance : 0;
}

}  // namespace

void CameraShake::OnEnabled() {
    if (cameras.empty()) {
        const Ref<Camera> own = GetComponent<Camera>();
        if (const Ref<Camera> camera = own ? own : Camera::main()) cameras.push_back(camera);
    }
    if (cameras.empty()) Log::Error("Camera Shake: No cameras assigned in the inspector!");
    instance = this;
    Shake();
}

void CameraShake::OnDisabled() {
    // Deactivation ends the routines, which would leave the views frozen in mid-shake.
    if (!sceneObject()->activeInHierarchy()) StopShaking();
}

void CameraShake::DoShake(ShakeTuning tuning, Action callback) {
    const Vector3 seed = Random::insideUnitSphere();
    // One seed serves all the cameras. The copy keeps the loop valid if a listener changes
    // `cameras` meanwhile. Each routine gets the callback, so three cameras that finish their
    // shakes call it three times.
    for (const Ref<Camera>& camera : std::vector(cameras)) {
        if (camera) StartRoutine(DoShake_Internal(camera, seed, tuning, callback));
    }
}

// The parameters are taken by value because the routine outlives the call that starts it.
Routine CameraShake::DoShake_Internal(Ref<Camera> camera, Vector3 seed, ShakeTuning tuning, Action callback) {
    if (m_cancelling) co_await NextFrame{};
    const Ref<Camera> measured = !cameras.empty() && cameras.front() ? cameras.front() : camera;
    const auto state = std::make_shared<ShakeState>(tuning, seed, measured ? GetPixelWidth(*measured) : 0);
    auto& states = m_states[camera];
    states.push_back(state);
    // A shake that joins one under way doesn't raise the event again. An error from a listener is
    // logged and the shake goes on.
    if (!std::exchange(m_shaking, true)) {
        Guarded([&] { cameraShakeStarted(); }, LogKind::Exception);
        if (std::ranges::find(states, state) == states.end()) co_return;  // A listener has cancelled it.
    }

    while (camera && !state->isSpent()) {
        state->Oscillate();
        // Overlapping shakes of one camera each advance their own state, then write the average of
        // the list, so the last routine to run in a frame sets the view with the others up to
        // date.
        const ShakeState::Average average = ShakeState::AverageOf(states);
        OverrideView(*camera, average.viewOffset, average.viewRotation);
        m_guiOffset = average.guiOffset;
        co_await NextFrame{};
    }

    std::erase(states, state);
    // Until the list is empty another shake still drives this view, and a reset would cut into it.
    if (states.empty()) {
        m_shaking = false;
        ResetState(camera);
        allCameraShakesCompleted();
    }
    if (callback) callback();
}

void CameraShake::ResetState(const Ref<Camera>& camera) {
    if (camera) camera->ResetWorldToCameraMatrix();
    m_guiOffset = {};
}

void CameraShake::StopShaking() {
    // Ended first, so that no routine writes a view after its reset. The callbacks of the stopped
    // shakes don't run.
    StopAllRoutines();
    // The lists are emptied but stay in the map, since a routine that is just raising
    // `cameraShakeStarted` still looks for its state through a reference to one.
    for (auto& [camera, states] : m_states) {
        if (!std::exchange(states, {}).empty()) ResetState(camera);
    }
    for (const Fade& fade : m_fades) ResetState(fade.camera);
    m_fades.clear();
    m_shaking = m_cancelling = false;
}

void CameraShake::DoCancelShake() {
    // While a timed cancel is fading this does nothing, and the fade runs on.
    if (m_shaking && !m_cancelling) StopShaking();
}

void CameraShake::DoCancelShake(float time) {
    if (!m_shaking || m_cancelling) return;
    StopAllRoutines();
    for (auto& [camera, states] : m_states) {
        const bool wasShaking = !std::exchange(states, {}).empty();
        // The fade covers just the cameras still listed, so others get their view back at once.
        if (wasShaking && std::ranges::find(cameras, camera) == cameras.end() && camera)
            camera->ResetWorldToCameraMatrix();
    }
    StartRoutine(DoResetState(time));
}

Routine CameraShake::DoResetState(float time) {
    for (const Ref<Camera>& camera : cameras) {
        if (!camera) continue;
        // The view times the node's matrix cancels the node's part and leaves what `OverrideView`
        // put in front. The origin then maps to the offset: after a shift of (0.1, 0, 0) it lands
        // there.
        const Matrix4x4 shake = camera->worldToCameraMatrix() * camera->node()->localToWorld();
        m_fades.push_back(
            {camera, shake.MultiplyAffine({}), QuaternionFromMatrix(shake.inverse() * Matrix4x4::TRS({}, {}, kFlipZ))});
    }
    // Kept apart, as the loop overwrites `m_guiOffset` and must blend from the value at the start.
    const Vector2 guiOffset = m_guiOffset;
    m_cancelling = true;

    // With a time of 0.5, an elapsed 0.1 gives a share of 0.2, which leaves 80% of the offset. A
    // time of zero or less skips the loop, so nothing is divided by zero.
    for (float elapsed = 0; elapsed < time;) {
        const float share = elapsed / time;
        m_guiOffset = Maths::Lerp(guiOffset, {}, share);
        for (const auto& [camera, offset, rotation] : m_fades) {
            // Towards the node's own rotation, so a turned camera swings on until the fade ends.
            if (camera)
                OverrideView(*camera, Maths::Lerp(offset, {}, share),
                             Quaternion::Slerp(rotation, camera->node()->rotation(), share));
        }
        elapsed += Time::deltaTime();
        co_await NextFrame{};
    }

    for (const Fade& fade : m_fades) ResetState(fade.camera);
    m_fades.clear();
    m_shaking = m_cancelling = false;
}

Rect CameraShake::shakeRect() const {
    // With an offset of (4, -2), a 1920 by 1080 screen gives the corners (4, -2) and (1924, 1078).
    return Rect::MinMax(m_guiOffset, m_guiOffset + Screen::size());
}

void CameraShake::DoBeginShakeGUI() {
    ImmediateGui::BeginGroup(shakeRect());
}

void CameraShake::DoEndShakeGUI() {
    ImmediateGui::EndGroup();
}

void CameraShake::DoBeginShakeGUILayout() {
    ImmediateGui::BeginArea(shakeRect());
}

void CameraShake::DoEndShakeGUILayout() {
    ImmediateGui::EndArea();
}

void CameraShake::Describe(TypeBuilder<CameraShake>& type) {
    using T = CameraShake;
    ResetAtShutdown(instance);
    type.Base<Component>()
        .StaticField("instance", &instance)
        .Field("cameras", &T::cameras)
        .Field("numberOfShakes", &T::numberOfShakes)
        .Field("shakeAmount", &T::shakeAmount)
        .Field("rotationAmount", &T::rotationAmount)
        .Field("distance", &T::distance)
        .Field("speed", &T::speed)
        .Field("decay", &T::decay)
        .Field("guiShakeModifier", &T::guiShakeModifier)
        .Field("multiplyByTimeScale", &T::multiplyByTimeScale)
        .Field("cameraShakeStarted", &T::cameraShakeStarted)
        .Field("allCameraShakesCompleted", &T::allCameraShakesCompleted)
        .Property("shakeRect", &T::shakeRect)
        .Method("IsShaking", &T::IsShaking)
        .Method("IsCancelling", &T::IsCancelling)
        .Method("DoCancelShake", [](T& self) { self.DoCancelShake(); })
        .Method("DoCancelShake", [](T& self, float time) { self.DoCancelShake(time); })
        .Method("DoBeginShakeGUI", &T::DoBeginShakeGUI)
        .Method("DoEndShakeGUI", &T::DoEndShakeGUI)
        .Method("DoBeginShakeGUILayout", &T::DoBeginShakeGUILayout)
        .Method("DoEndShakeGUILayout", &T::DoEndShakeGUILayout)
        .StaticProperty("isShaking", &isShaking)
        .StaticProperty("isCancelling", &isCancelling)
        .StaticMethod("CancelShake", [] { CancelShake(); })
        .StaticMethod("CancelShake", [](float time) { CancelShake(time); })
        .StaticMethod("BeginShakeGUI", &BeginShakeGUI)
        .StaticMethod("EndShakeGUI", &EndShakeGUI)
        .StaticMethod("BeginShakeGUILayout", &BeginShakeGUILayout)
        .StaticMethod("EndShakeGUILayout", &EndShakeGUILayout);

    // Script code passes a tuning member by member.
    const auto describeShake = [&]<class... Tuning>() {
        type.Method("DoShake",
                    [](T& self, Tuning... tuning, Action callback) { self.DoShake({tuning...}, std::move(callback)); })
            .Defaults(nullptr);
        type.StaticMethod("Shake", [](Tuning... tuning, Action callback) { Shake({tuning...}, std::move(callback)); })
            .Defaults(nullptr);
    };
    // The order must match the members of `ShakeTuning`, which the braces fill one by one.
    // Swapping two of the four neighbouring floats would still compile.
    describeShake.operator()<int, Vector3, Vector3, float, float, float, float, bool>();
    type.Method("DoShake", [](T& self, Action callback) { self.DoShake(std::move(callback)); }).Defaults(nullptr);
    type.StaticMethod("Shake", [](Action callback) { Shake(std::move(callback)); }).Defaults(nullptr);
}

}  // namespace Zarn
