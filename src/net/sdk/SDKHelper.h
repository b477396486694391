#pragma once

#include <memory>

#include "core/singleton/SingletonMono.h"
#include "net/sdk/SDKInterface.h"

namespace Zarn {

/// The facade of the platform SDK: it forwards to the registered channel. Main thread only.
class SDKHelper : public SingletonMono<SDKHelper> {
public:
    static inline const std::string PRODUCT_ID = "productId";
    static inline const std::string PRODUCT_NAME = "productName";
    static inline const std::string PRODUCT_PRICE = "productPrice";

    void Register(std::shared_ptr<SDKInterface> sdkInterface1, Channel channel);
    void Register(std::shared_ptr<SDKInterface> sdkInterface1, int channelCode) {
        Register(std::move(sdkInterface1), static_cast<Channel>(channelCode));
    }
    Channel channel() const { return m_channel; }
    int channelCode() const { return static_cast<int>(m_channel); }
    bool CheckSDK() const { return m_channel != Channel::Normal; }

    // Without a registered channel these raise `NullReferenceError`.
    using Singleton::Init;
    void Init(const Values& param) { Sdk().Init(param); }
    void Login(const std::string& json, TextCallback loginSucceed, Action loginCancel, TextCallback loginError);
    void SetOnOffLine(Action call) { Sdk().onOffLine = std::move(call); }
    bool CheckPay() { return Sdk().CheckPay(); }
    void Pay(double price, Action succeed, TextCallback error);
    void Pay2(const std::string& json, Action succeed, TextCallback error);

    // Without one these do nothing.
    void Logout();
    void LogOff();
    /// Never fails: the game is ending either way.
    void StopGame();
    std::optional<std::string> ExcFunction(const std::string& json);

    static void Describe(TypeBuilder<SDKHelper>& type);

private:
    SDKInterface& Sdk() const;

    std::shared_ptr<SDKInterface> m_sdkInterface;
    Channel m_channel = Channel::Normal;
};

}  // namespace Zarn
