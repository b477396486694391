#pragma once

#include "core/Shell.h"
#include "platform/scene/SceneObject.h"

namespace Zarn {

/// Base of the three boxes. They are not panels: each is a built-in template with a canvas of its own, so it shows
/// whatever state the UI is in. There is at most one of each, and it survives scene loads.
class SystemBox : public Component {
public:
    static void Describe(TypeBuilder<SystemBox>& type);

protected:
    static Ref<SceneObject> Make(const char* resource);
    static bool IsShowing(const Ref<SceneObject>& box) { return box && box->activeSelf(); }
    /// Asks the platform SDK to lead the player to the new version.
    void OpenStorePage();

private:
    void OnCreate() override;
};

/// Asks whether to quit; the back key brings it up.
class UIQuitBox : public SystemBox {
public:
    static inline Ref<SceneObject> quitObj;

    static void ShowQuitBox();
    static void HideQuitBox();

    static void Describe(TypeBuilder<UIQuitBox>& type);

private:
    void LeftBtnOnClick();
    void RightBtnOnClick();
};

/// Offers a newer version of the app.
class UIAdviseQuitBox : public SystemBox {
public:
    static inline Ref<SceneObject> quitObj;

    /// `continueCall` runs if the player goes on without it. A box that exists keeps its first callback.
    static void ShowAdviseQuitBox(Action continueCall);
    static bool CheckShow() { return IsShowing(quitObj); }

    static void Describe(TypeBuilder<UIAdviseQuitBox>& type);

private:
    void ContinueBtnOnClick();

    static inline Action s_continueCall;
};

/// Says that the app must be updated. It never closes.
class UIForceQuitBox : public SystemBox {
public:
    static inline Ref<SceneObject> quitObj;

    static void ShowQuitBox();
    static bool CheckShow() { return IsShowing(quitObj); }

    static void Describe(TypeBuilder<UIForceQuitBox>& type);
};

}  // namespace Zarn
