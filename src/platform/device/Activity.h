#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Zarn::Platform {

/// The native side of the app, which carries the platform SDK. A port of the player installs its own.
class Activity {
public:
    virtual ~Activity() = default;

    /// It lives as long as the engine. Main thread only.
    static void Install(std::unique_ptr<Activity> activity);
    /// Calls a method on a new object of the activity class, and gives its result. Without an activity nothing
    /// happens. Main thread only.
    static std::string Call(const std::string& className, const std::string& method,
                            const std::optional<std::string>& argument);

    /// The way back: in the next frame, the active scene object of that name gets the message. Any thread.
    static void SendMessage(std::string objectName, std::string method, std::string argument);

protected:
    virtual std::string OnCall(const std::string& className, const std::string& method,
                               const std::optional<std::string>& argument) = 0;
};

}  // namespace Zarn::Platform
