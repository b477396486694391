#pragma once

#include "core/Shell.h"
#include "platform/base/time/Clock.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Testing {

/// A fresh engine on a manual clock: no window, no sleeping.
class SteppedEngine : public ManualClock, public Engine {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    struct Span {
        double seconds;
        double frameSeconds = kFrameSeconds;
    };

    void Frame(double seconds = kFrameSeconds);
    void Frames(int count, double seconds = kFrameSeconds);
    void Run(Span span);
    /// For work on other threads: steps frames of `frameSeconds` until `done`, and gives false after half a minute of
    /// real time. The clock stands still by default, so nothing times out however slow the machine is.
    [[nodiscard]] bool RunUntil(const Callback<bool()>& done, double frameSeconds = 0);
    /// Steps frames that take no game time for `realSeconds` of real time: long enough for other threads to do what
    /// they would, for a test that shows that they do not.
    void Idle(double realSeconds);
};

}  // namespace Zarn::Testing
