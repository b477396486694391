/*
 * Moves a single static set of clocks. BeginFrame measures the real time since its last call and
 * adds a capped, scaled share of it to game time. BeginPhysicsStep then brings the physics clock
 * after game time, one fixed step per call; it has to be called until it returns false, because
 * deltaTime() gives the step's length until then.
 */
#include "platform/scene/loop/Time.h"

#include <algorithm>

#include "platform/base/text/Format.h"
#include "platform/base/time/Clock.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

constexpr float kLargestTimeScale = 100;
constexpr float kShortestPhysicsStep = 0.0001f;
constexpr float kLongestPhysicsStep = 10;

float Checked(const char* setting, float value, float least, float most) {
    // NaN fails both comparisons, so it is refused like a value out of range.
    if (value >= least && value <= most) return value;
    throw OutOfRangeError(Format("{0} must lie between {1} and {2}, not at {3}.", setting, least, most, value));
}

}  // namespace

Time::State Time::s_state;

double Time::realtimeSinceStartup() {
    return Clock::Now() - s_state.startedAt;
}

void Time::set_timeScale(float scale) {
    s_state.timeScale = Checked("The time scale", scale, 0, kLargestTimeScale);
}

void Time::set_fixedDeltaTime(float seconds) {
    s_state.fixedDeltaTime = Checked("The physics step", seconds, kShortestPhysicsStep, kLongestPhysicsStep);
}

void Time::Reset() {
    // Members not named here fall back to their defaults, so the time scale returns to 1 too.
    s_state = {.startedAt = Clock::Now()};
}

void Time::BeginFrame() {
    const double now = realtimeSinceStartup();
    const double elapsed = now - std::exchange(s_state.unscaledTime, now);
    // A stall of 2 seconds at scale 0.5 adds 1/3 * 0.5, about 0.17, while unscaledDeltaTime still
    // shows 2.
    const double scaled = std::min(elapsed, kMaximumDeltaTime) * s_state.timeScale;
    s_state.unscaledDeltaTime = static_cast<float>(elapsed);
    s_state.deltaTime = static_cast<float>(scaled);
    s_state.time += scaled;
    ++s_state.frameCount;
}

bool Time::BeginPhysicsStep() {
    // With steps of 0.02 and game time at 0.05, physics goes to 0.02, then 0.04; 0.06 would pass
    // game time, so the third call returns false.
    s_state.inPhysicsStep = s_state.physicsTime + s_state.fixedDeltaTime <= s_state.time + kSlack;
    if (s_state.inPhysicsStep) s_state.physicsTime += s_state.fixedDeltaTime;
    return s_state.inPhysicsStep;
}

void Time::Describe(TypeBuilder<Time>& type) {
    type.StaticProperty("time", &time)
        .StaticProperty("deltaTime", &deltaTime)
        .StaticProperty("unscaledTime", &unscaledTime)
        .StaticProperty("unscaledDeltaTime", &unscaledDeltaTime)
        .StaticProperty("frameCount", &frameCount)
        .StaticProperty("timeScale", &timeScale, &set_timeScale)
        .StaticProperty("fixedDeltaTime", &fixedDeltaTime, &set_fixedDeltaTime);
    type.StaticProperty("realtimeSinceStartup", &realtimeSinceStartup).AnyThread();
}

}  // namespace Zarn::Platform
