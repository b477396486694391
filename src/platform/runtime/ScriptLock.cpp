#include "platform/runtime/ScriptLock.h"

#include <chrono>
#include <thread>
#include <utility>

namespace Zarn::Platform {

ScriptLock::Pause::Pause() : m_depth(std::exchange(s_depth, 0)) {
    if (m_depth > 0) Release();
}

ScriptLock::Pause::~Pause() {
    if (m_depth > 0) Acquire();
    s_depth = m_depth;
}

void ScriptLock::HandOver() {
    if (s_nextTicket.load(std::memory_order_relaxed) - s_serving.load(std::memory_order_relaxed) > 1) {
        const Pause turn;
    }
}

// Waiters poll, so that a release is one store: it is part of every call into script code, and waiting is rare.
void ScriptLock::WaitForTurn(std::uint32_t ticket) {
    constexpr int kEagerPolls = 200;
    constexpr std::chrono::microseconds kPatientPoll{50};
    for (long polls = 0; s_serving.load(std::memory_order_acquire) != ticket; ++polls) {
        if (polls < kEagerPolls) {
            std::this_thread::yield();
        } else {
            std::this_thread::sleep_for(kPatientPoll);
        }
    }
}

}  // namespace Zarn::Platform
