/*
 * Passes the game's login, payment and account calls on to the one platform SDK that `Register`
 * has stored. Start-up, login and payment calls go through `Sdk`, which raises when nothing is
 * registered, while the leaving calls and `ExcFunction` test the pointer themselves and tolerate
 * its absence. `Describe` exposes the calls to the reflection layer.
 */
#include "net/sdk/SDKHelper.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

// Replaces an earlier registration. The two fields are independent: `CheckSDK` looks at the
// channel alone and the forwarding calls at the pointer alone, so the arguments must agree.
void SDKHelper::Register(std::shared_ptr<SDKInterface> sdkInterface1, Channel channel) {
    m_sdkInterface = std::move(sdkInterface1);
    m_channel = channel;
}

SDKInterface& SDKHelper::Sdk() const {
    if (!m_sdkInterface) throw NullReferenceError("No platform SDK is registered.");
    return *m_sdkInterface;
}

// Without a channel the exception leaves here and none of the three callbacks runs, `loginError`
// included.
void SDKHelper::Login(const std::string& json, TextCallback loginSucceed, Action loginCancel, TextCallback loginError) {
    Sdk().Login(json, std::move(loginSucceed), std::move(loginCancel), std::move(loginError));
}

void SDKHelper::Pay(double price, Action succeed, TextCallback error) {
    Sdk().Pay(price, std::move(succeed), std::move(error));
}

void SDKHelper::Pay2(const std::string& json, Action succeed, TextCallback error) {
    Sdk().Pay2(json, std::move(succeed), std::move(error));
}

void SDKHelper::Logout() {
    if (m_sdkInterface) m_sdkInterface->Logout({});
}

void SDKHelper::LogOff() {
    if (m_sdkInterface) m_sdkInterface->LogOff({});
}

void SDKHelper::StopGame() {
    try {
        // A `std::exception` from the channel ends here; one from `Logout` or `LogOff` reaches the
        // caller.
        if (m_sdkInterface) m_sdkInterface->StopGame();
    } catch (const std::exception&) {
    }
}

// None means either that no channel is registered or that the channel itself returned none.
std::optional<std::string> SDKHelper::ExcFunction(const std::string& json) {
    return m_sdkInterface ? m_sdkInterface->ExcFunction(json) : std::nullopt;
}

void SDKHelper::Describe(TypeBuilder<SDKHelper>& type) {
    using T = SDKHelper;
    DescribeSingleton(type)
        .StaticField("PRODUCT_ID", &PRODUCT_ID)
        .StaticField("PRODUCT_NAME", &PRODUCT_NAME)
        .StaticField("PRODUCT_PRICE", &PRODUCT_PRICE)
        .Property("channel", &T::channel)
        .Property("channelCode", &T::channelCode)
        .Method("CheckSDK", &T::CheckSDK)
        .Method("SetOnOffLine", &T::SetOnOffLine)
        .Method("CheckPay", &T::CheckPay)
        .Method("Pay", &T::Pay)
        .Method("Logout", &T::Logout)
        .Method("LogOff", &T::LogOff)
        .Method("StopGame", &T::StopGame)
        .Method("ExcFunction", &T::ExcFunction);
    // `Init` is an overloaded name, so a lambda picks the one that takes `Values`.
    type.Method("Init", [](T& self, const Values& param) { self.Init(param); }).Variadic();
    type.Method("Login", &T::Login).Defaults(nullptr, nullptr);
    type.Method("Pay2", &T::Pay2).Defaults(nullptr);
}

}  // namespace Zarn
