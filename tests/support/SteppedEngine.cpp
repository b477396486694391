/*
 * Drives the engine by hand: every method ends in Frame, which moves the clock before it steps, so
 * the step sees the new time.
 */
#include "support/SteppedEngine.h"

#include <chrono>
#include <thread>
#include <tuple>

#include "platform/base/maths/Maths.h"

namespace Zarn::Testing {

void SteppedEngine::Frame(double seconds) {
    Advance(seconds);
    Step();
}

void SteppedEngine::Frames(int count, double seconds) {
    for (int frame = 0; frame < count; ++frame) Frame(seconds);
}

void SteppedEngine::Run(Span span) {
    // Rounded, so that 1.5 s at 1/60 s gives 90 frames even if the division falls just short.
    Frames(Maths::RoundToInt(span.seconds / span.frameSeconds), span.frameSeconds);
}

bool SteppedEngine::RunUntil(const Callback<bool()>& done, double frameSeconds) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + 30s;
    while (!done()) {
        if (steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(200us);
        Frame(frameSeconds);
    }
    return true;
}

void SteppedEngine::Idle(double realSeconds) {
    using namespace std::chrono;
    const auto end = steady_clock::now() + duration<double>(realSeconds);
    // RunUntil's deadline also holds here, so a wait ends after about 30 s at most.
    std::ignore = RunUntil([&] { return steady_clock::now() >= end; });
}

}  // namespace Zarn::Testing
