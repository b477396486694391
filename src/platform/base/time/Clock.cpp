/*
 * Reads the steady clock, or a process-wide manual time while the flag is set.
 */
#include "platform/base/time/Clock.h"

#include <atomic>
#include <chrono>

namespace Zarn::Platform {
namespace {

std::atomic<bool> s_isManual{false};
std::atomic<double> s_manualSeconds{0};

}  // namespace

double Clock::Now() {
    if (s_isManual) return s_manualSeconds;
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

ManualClock::ManualClock() {
    // Zeroed before the flag is raised, so that no reader switches over to an earlier manual
    // clock's time.
    s_manualSeconds = 0;
    s_isManual = true;
}

ManualClock::~ManualClock() {
    s_isManual = false;
}

void ManualClock::Advance(double seconds) {
    s_manualSeconds += seconds;
}

}  // namespace Zarn::Platform
