#pragma once

#include "platform/reflect/Type.h"

namespace Zarn::Platform {

/// The running app, as game code sees it. Main thread only, except `Quit`.
class App {
public:
    /// Frames per second that the loop aims at; 0 or less runs as fast as it can.
    static inline int targetFrameRate = 60;
    /// For a tool that hosts the engine to edit content. The player is never an editor and is always playing.
    static inline bool isEditor = false;
    static inline bool isPlaying = true;

    /// The app ends when this frame is over.
    static void Quit();

    static void Describe(TypeBuilder<App>& type);
};

}  // namespace Zarn::Platform
