#pragma once

#include "core/Shell.h"
#include "platform/device/Activity.h"

namespace Zarn {

/// Plays the SDK and its store where there is no phone: every login succeeds, and products 1 to 20 are on sale and
/// cost nothing real. It speaks exactly what `AbroadSdkBridge` expects of the real activity.
class StandInActivity : public Activity {
public:
    static void Install() { Activity::Install(std::make_unique<StandInActivity>()); }

protected:
    std::string OnCall(const std::string& className, const std::string& method,
                       const std::optional<std::string>& argument) override;
};

}  // namespace Zarn
