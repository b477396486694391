#pragma once

#include <unordered_map>

#include "gameplay/shake/ShakeState.h"
#include "platform/base/maths/Rect.h"

namespace Zarn {

/// Shakes cameras by overriding their view matrices; no node moves. Several shakes of one camera are averaged.
/// Enabling it starts a shake. Main thread only.
class CameraShake : public Component, public ShakeTuning {
public:
    /// The one that was enabled last. The static functions act on it, and raise `NullReferenceError` without one.
    static inline Ref<CameraShake> instance;

    /// When it is empty at enabling: the object's own camera, or else the main one.
    std::vector<Ref<Camera>> cameras;
    Event<> cameraShakeStarted;
    /// Raised for each camera when its last shake has run out; not for a cancelled one.
    Event<> allCameraShakesCompleted;

    /// `callback` runs at the end of each camera's shake.
    void DoShake(Action callback = {}) { DoShake(*this, std::move(callback)); }
    void DoShake(ShakeTuning tuning, Action callback);
    /// Both are ignored unless it is shaking and not yet cancelling. No callback or event follows.
    void DoCancelShake();
    void DoCancelShake(float time);
    bool IsShaking() const { return m_shaking; }
    bool IsCancelling() const { return m_cancelling; }

    // What `ImmediateGui` draws between a beginning and its end shakes with the scene.
    void DoBeginShakeGUI();
    void DoEndShakeGUI();
    void DoBeginShakeGUILayout();
    void DoEndShakeGUILayout();
    /// The screen, moved by the shake's offset in pixels.
    Rect shakeRect() const;

    static void Shake(Action callback = {}) { instance->DoShake(std::move(callback)); }
    static void Shake(const ShakeTuning& tuning, Action callback) { instance->DoShake(tuning, std::move(callback)); }
    static void CancelShake() { instance->DoCancelShake(); }
    static void CancelShake(float time) { instance->DoCancelShake(time); }
    static bool isShaking() { return instance->IsShaking(); }
    static bool isCancelling() { return instance->IsCancelling(); }
    static void BeginShakeGUI() { instance->DoBeginShakeGUI(); }
    static void EndShakeGUI() { instance->DoEndShakeGUI(); }
    static void BeginShakeGUILayout() { instance->DoBeginShakeGUILayout(); }
    static void EndShakeGUILayout() { instance->DoEndShakeGUILayout(); }

    static void Describe(TypeBuilder<CameraShake>& type);

private:
    /// A camera's view as a timed cancel found it.
    struct Fade {
        Ref<Camera> camera;
        Vector3 offset;
        Quaternion rotation;
    };

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override { StopShaking(); }

    Routine DoShake_Internal(Ref<Camera> camera, Vector3 seed, ShakeTuning tuning, Action callback);
    Routine DoResetState(float time);
    void ResetState(const Ref<Camera>& camera);
    void StopShaking();

    std::unordered_map<Ref<Camera>, std::vector<std::shared_ptr<ShakeState>>> m_states;
    std::vector<Fade> m_fades;
    Vector2 m_guiOffset;
    bool m_shaking = false;
    bool m_cancelling = false;
};

}  // namespace Zarn
