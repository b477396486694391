#pragma once

namespace Zarn::Platform {

/// The one monotonic clock that game time, real time, stopwatches and timers read. Any thread.
class Clock {
public:
    /// Seconds since some moment before the app started.
    static double Now();
};

/// While one exists, `Clock` stands still except when it is advanced.
class ManualClock {
public:
    ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    ~ManualClock();

    void Advance(double seconds);
};

}  // namespace Zarn::Platform
