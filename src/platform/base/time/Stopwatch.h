#pragma once

#include <optional>

#include "platform/base/time/Clock.h"

namespace Zarn::Platform {

/// Adds up the real time between its starts and stops. One thread at a time.
class Stopwatch {
public:
    static Stopwatch StartNew() {
        Stopwatch watch;
        watch.Start();
        return watch;
    }

    void Start() {
        if (!m_startedAt) m_startedAt = Clock::Now();
    }
    void Stop() {
        m_banked = ElapsedSeconds();
        m_startedAt.reset();
    }
    void Reset() { *this = {}; }
    void Restart() { *this = StartNew(); }

    bool IsRunning() const { return m_startedAt.has_value(); }
    double ElapsedSeconds() const { return m_banked + (m_startedAt ? Clock::Now() - *m_startedAt : 0); }
    double ElapsedMilliseconds() const { return ElapsedSeconds() * 1000; }

private:
    std::optional<double> m_startedAt;
    double m_banked = 0;
};

}  // namespace Zarn::Platform
