#pragma once

#include <optional>
#include <string>

#include "core/Shell.h"
#include "platform/reflect/Value.h"

namespace Zarn {

/// Where the app is distributed. `Normal` has no SDK, and only `Abroad` has an implementation.
enum class Channel { Normal = 0, TapTap = 2, Abroad = 3, ISSN = 1000 };

using TextCallback = Callback<void(const std::string&)>;

/// One channel's platform SDK. Game code reaches it through `SDKHelper`. Main thread only.
class SDKInterface {
public:
    /// For a channel that can tell when the account has gone offline.
    Action onOffLine;

    virtual ~SDKInterface() = default;

    virtual void Init(const Values& param) = 0;
    virtual void Login(const std::string& json, TextCallback loginSucceed, Action loginCancel,
                       TextCallback loginError) = 0;
    virtual void Logout(const Values& param) = 0;
    /// Deletes the account.
    virtual void LogOff(const Values& param) = 0;
    virtual bool CheckPay() = 0;
    /// Obsolete: use `Pay2`.
    virtual void Pay(double price, Action succeed, TextCallback error) = 0;
    virtual void Pay2(const std::string& json, Action succeed, TextCallback error) = 0;
    virtual void StopGame() = 0;
    virtual std::optional<std::string> ExcFunction(const std::string& json) = 0;
};

}  // namespace Zarn
