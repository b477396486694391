#pragma once

#include <cstdint>

#include "platform/reflect/Type.h"

namespace Zarn::Platform {

/// The frame's clocks, in seconds. Except for `realtimeSinceStartup` they stand still within a frame. Main thread only.
class Time {
public:
    /// A longer frame counts as this much game time, so that a stall does not make everything jump.
    static constexpr double kMaximumDeltaTime = 1.0 / 3;
    /// Absorbs rounding when a sum of frames is compared with a due time.
    static constexpr double kSlack = 1e-6;

    /// Game time, which follows `timeScale`.
    static double time() { return s_state.time; }
    /// Game time since the last frame; inside a physics step, the step's length.
    static float deltaTime() { return s_state.inPhysicsStep ? s_state.fixedDeltaTime : s_state.deltaTime; }
    static double unscaledTime() { return s_state.unscaledTime; }
    static float unscaledDeltaTime() { return s_state.unscaledDeltaTime; }
    static double realtimeSinceStartup();
    static std::int64_t frameCount() { return s_state.frameCount; }

    static float timeScale() { return s_state.timeScale; }
    /// From 0 to 100.
    static void set_timeScale(float scale);
    /// Game time between two physics steps; 0.02 by default.
    static float fixedDeltaTime() { return s_state.fixedDeltaTime; }
    static void set_fixedDeltaTime(float seconds);

    static void Describe(TypeBuilder<Time>& type);

private:
    friend class Engine;

    struct State {
        double startedAt = 0;
        double time = 0;
        double unscaledTime = 0;
        double physicsTime = 0;
        std::int64_t frameCount = 0;
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float timeScale = 1;
        float fixedDeltaTime = 0.02f;
        bool inPhysicsStep = false;
    };

    static void Reset();
    static void BeginFrame();
    /// True while game time is a whole step ahead of the physics.
    static bool BeginPhysicsStep();

    static State s_state;
};

}  // namespace Zarn::Platform
