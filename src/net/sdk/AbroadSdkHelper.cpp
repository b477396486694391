/*
 * Sets up the overseas channel once the first scene has loaded, and afterwards forwards its
 * operations to the bridge. The bridge is static, so all instances of the channel share it, and
 * each operation tests it first. `ExcFunction` answers price questions from what the bridge has
 * gathered and passes other requests on.
 */
#include "net/sdk/AbroadSdkHelper.h"

#include "net/sdk/SDKHelper.h"
#include "platform/base/text/Strings.h"
#include "platform/scene/Scene.h"

namespace Zarn {
namespace {

constexpr const char* kNoArguments = "{}";
constexpr const char* kPriceQuery = "get_g_cargo_";

}  // namespace

void AbroadSdkHelper::InstallAtFirstScene() {
    Scene::loaded.Add(&OnSceneLoaded);
}

void AbroadSdkHelper::OnSceneLoaded(const std::string&) {
    // Removed at the first call, so that later scenes do not make a second bridge and register the
    // channel again.
    Scene::loaded.Remove(&OnSceneLoaded);
    const Ref<SceneObject> object = SceneObject::Create(AbroadSdkBridge::kObjectName);
    // The bridge holds the callbacks and prices, and the activity addresses it by the object's
    // name, so it must outlive the first scene.
    object->KeepAcrossScenes();
    // Must be set before `Init` below, which does nothing without a bridge.
    bridge = object->AddComponent<AbroadSdkBridge>();

    const auto channel = std::make_shared<AbroadSdkHelper>();
    channel->Init({});
    SDKHelper::Inst().Register(channel, Channel::Abroad);
}

void AbroadSdkHelper::Init(const Values&) {
    if (bridge) bridge->SdkInit(kNoArguments);
}

void AbroadSdkHelper::Login(const std::string& json, TextCallback loginSucceed, Action loginCancel,
                            TextCallback loginError) {
    if (bridge) bridge->SdkLogin(json, std::move(loginSucceed), std::move(loginCancel), std::move(loginError));
}

void AbroadSdkHelper::Logout(const Values&) {
    if (bridge) bridge->SdkLogout(kNoArguments);
}

void AbroadSdkHelper::LogOff(const Values&) {
    if (bridge) bridge->SdkLogOff(kNoArguments);
}

void AbroadSdkHelper::Pay2(const std::string& json, Action succeed, TextCallback error) {
    if (bridge) bridge->SdkPay(json, std::move(succeed), std::move(error));
}

void AbroadSdkHelper::StopGame() {
    if (bridge) bridge->SdkStopGame();
}

std::optional<std::string> AbroadSdkHelper::ExcFunction(const std::string& json) {
    // Without a bridge the answer is an empty text; none is kept for a product whose price is
    // unknown.
    if (!bridge) return "";
    if (json.starts_with(kPriceQuery)) {
        // "get_g_cargo_12" becomes "g_cargo_12", the key under which the bridge files prices.
        const auto price =
            bridge->dicPayDetail.find(Strings::Replace(json, kPriceQuery, AbroadSdkBridge::kProductPrefix));
        if (price == bridge->dicPayDetail.end()) return std::nullopt;
        return price->second;
    }
    // The code is -1 until the first item-details message, and any code but 0 also counts as not
    // ready.
    if (json.starts_with("check_pay_item_state")) return bridge->payDetailCode == 0 ? "Done" : "";
    // The activity's own answer is not passed back; the caller gets an empty text.
    bridge->SdkExcFunction(json);
    return "";
}

}  // namespace Zarn
