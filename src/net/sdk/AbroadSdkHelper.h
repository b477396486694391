#pragma once

#include "net/sdk/AbroadSdkBridge.h"

namespace Zarn {

/// The overseas channel, on top of `AbroadSdkBridge`. Without a bridge its operations do nothing.
class AbroadSdkHelper : public SDKInterface {
public:
    static inline Ref<AbroadSdkBridge> bridge;

    /// When the first scene has loaded, before any of its components starts: makes the bridge, initialises the SDK
    /// and registers the channel with `SDKHelper`.
    static void InstallAtFirstScene();

    void Init(const Values& param) override;
    void Login(const std::string& json, TextCallback loginSucceed, Action loginCancel,
               TextCallback loginError) override;
    void Logout(const Values& param) override;
    void LogOff(const Values& param) override;
    bool CheckPay() override { return true; }
    void Pay(double, Action, TextCallback) override {}
    void Pay2(const std::string& json, Action succeed, TextCallback error) override;
    void StopGame() override;
    /// "get_g_cargo_12" gives that product's price, or none; "check_pay_item_state" gives "Done" once the prices are
    /// in. Anything else goes to the activity.
    std::optional<std::string> ExcFunction(const std::string& json) override;

private:
    static void OnSceneLoaded(const std::string& name);
};

}  // namespace Zarn
