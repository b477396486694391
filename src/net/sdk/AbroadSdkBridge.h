#pragma once

#include <map>
#include <string>

#include "net/sdk/SDKInterface.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// Talks to the app's activity, and runs a purchase's two exchanges with the login server:
///
///     SdkPay -> activity checks the item -> order exchange -> activity buys -> charge exchange -> activity consumes
///
/// Only the callbacks of the latest login and the latest purchase are kept. Main thread only.
class AbroadSdkBridge : public Component {
public:
    /// The activity addresses its messages to the scene object of this name.
    static constexpr const char* kObjectName = "AbroadSdkBridge";
    static constexpr const char* AndroidActivityClassName = "zarn.app.MainActivity";
    /// A store's product id is this and the item's config id.
    static constexpr const char* kProductPrefix = "g_cargo_";

    /// Price texts by product id.
    std::map<std::string, std::string> dicPayDetail;
    /// Of the last item-details message; -1 before the first.
    int payDetailCode = -1;

    void SdkInit(const std::string& json) { AndroidCall("SdkInit", json); }
    void SdkLogin(const std::string& json, TextCallback ok, Action cancel, TextCallback error);
    void SdkLogout(const std::string& json) { AndroidCall("SdkLogout", json); }
    void SdkLogOff(const std::string& json) { AndroidCall("SdkLogOff", json); }
    /// `json` holds "roleId" and "productId", the item's config id.
    void SdkPay(const std::string& json, Action succeed, TextCallback error);
    void SdkStopGame() { AndroidCall("SdkStopGame", std::nullopt); }
    void SdkExcFunction(const std::string& json) { AndroidCall("SdkExcFunction", json); }

    static void Describe(TypeBuilder<AbroadSdkBridge>& type);

private:
    static std::string AndroidCall(const std::string& method, const std::optional<std::string>& argument);

    // The activity's messages, which arrive by name.
    void ReciveLoginSuccess(const std::string& json);
    void ReciveLoginCancel();
    void ReciveLoginError(const std::string& err);
    void ReciveCheckItemDetails(const std::string& jsonContent);
    void ReciveCheckPay(const std::string& json) { StartRoutine(ExchangeOrder(json)); }
    void RecivePaySuccess(const std::string& json) { StartRoutine(ExchangeCharge(json)); }
    void RecivePayConsumeSuccess();
    void RecivePayError(const std::string& err);

    Routine ExchangeOrder(std::string orderData);
    Routine ExchangeCharge(std::string purchaseData);

    TextCallback m_loginSucceed;
    Action m_loginCancel;
    TextCallback m_loginError;
    Action m_paySuccess;
    TextCallback m_payError;
};

}  // namespace Zarn
