/*
 * Creates and closes three modal boxes outside the panel system. Each class keeps its box in a
 * static `quitObj`, which both prevents a second copy and tells whether one is showing. The advice
 * and forced-update boxes hide the quit box when they appear, and their store buttons leave them
 * open.
 */
#include "ui/dialogs/QuitBoxes.h"

#include "content/loading/ResourceMgr.h"
#include "net/sdk/SDKHelper.h"
#include "platform/base/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/json/Json.h"
#include "platform/scene/loop/App.h"
#include "platform/scene/loop/Engine.h"
#include "ui/binding/BtnOnClickBind.h"

namespace Zarn {
namespace {

constexpr int kStorePageFunction = 6120;
constexpr const char* kAdviseBox = "UIAdviseQuitBox";

}  // namespace

Ref<SceneObject> SystemBox::Make(const char* resource) {
    Ref<SceneObject> box = Instantiate(ResourceMgr::Inst().LoadRes<SceneObject>(resource));
    box->KeepAcrossScenes();
    return box;
}

void SystemBox::OnCreate() {
    // Connects the buttons named in each `Describe`, here in the base so that every box gets it.
    BtnOnClickBind::Bind(*this);
}

void SystemBox::OpenStorePage() {
    SDKHelper::Inst().ExcFunction(Json::Object({{"func", kStorePageFunction}}).Dump());
}

void SystemBox::Describe(TypeBuilder<SystemBox>& type) {
    type.Base<Component>();
}

void UIQuitBox::ShowQuitBox() {
    // A box that was hidden is shown again rather than made anew.
    if (!quitObj) quitObj = Make("UIQuitBox");
    quitObj->SetActive(true);
}

void UIQuitBox::HideQuitBox() {
    if (quitObj) quitObj->SetActive(false);
}

void UIQuitBox::LeftBtnOnClick() {
    // Cleared so that the next `ShowQuitBox` makes a new box instead of activating a destroyed
    // one.
    quitObj = nullptr;
    Destroy(sceneObject());
}

void UIQuitBox::RightBtnOnClick() {
    App::Quit();
}

void UIQuitBox::Describe(TypeBuilder<UIQuitBox>& type) {
    type.Base<SystemBox>().StaticMethod("ShowQuitBox", &ShowQuitBox).StaticMethod("HideQuitBox", &HideQuitBox);
    type.Method("LeftBtnOnClick", &UIQuitBox::LeftBtnOnClick).With(BtnOnClickBind({"LeftBtn"}));
    type.Method("RightBtnOnClick", &UIQuitBox::RightBtnOnClick).With(BtnOnClickBind({"RightBtn"}));
}

void UIAdviseQuitBox::ShowAdviseQuitBox(Action continueCall) {
    if (quitObj) return;
    UIQuitBox::HideQuitBox();
    quitObj = Make(kAdviseBox);
    s_continueCall = std::move(continueCall);
}

void UIAdviseQuitBox::ContinueBtnOnClick() {
    // Runs while `quitObj` is still set, so a call to `ShowAdviseQuitBox` from inside the callback
    // returns at once.
    if (s_continueCall) Guarded(s_continueCall);
    s_continueCall = nullptr;
    ResourceMgr::Inst().UnLoadRes(kAdviseBox);
    // Empties `quitObj` before the box goes, so `CheckShow` turns false and a later offer can make
    // a new one.
    DestroyImmediate(std::exchange(quitObj, {}));
}

void UIAdviseQuitBox::Describe(TypeBuilder<UIAdviseQuitBox>& type) {
    ResetAtShutdown(s_continueCall);
    type.Base<SystemBox>().StaticMethod("ShowAdviseQuitBox", &ShowAdviseQuitBox).StaticMethod("CheckShow", &CheckShow);
    type.Method("DownloadBtnOnClick", &UIAdviseQuitBox::OpenStorePage).With(BtnOnClickBind({"DownloadBtn"}));
    type.Method("ContinueBtnOnClick", &UIAdviseQuitBox::ContinueBtnOnClick).With(BtnOnClickBind({"ContinueBtn"}));
}

void UIForceQuitBox::ShowQuitBox() {
    if (quitObj) return;
    UIQuitBox::HideQuitBox();
    quitObj = Make("UIForceQuitBox");
}

void UIForceQuitBox::Describe(TypeBuilder<UIForceQuitBox>& type) {
    type.Base<SystemBox>().StaticMethod("ShowQuitBox", &ShowQuitBox).StaticMethod("CheckShow", &CheckShow);
    // Confirming opens the store page and nothing more; the box stays up.
    type.Method("ConfirmBtnOnClick", &UIForceQuitBox::OpenStorePage).With(BtnOnClickBind({"ConfirmBtn"}));
}

}  // namespace Zarn
