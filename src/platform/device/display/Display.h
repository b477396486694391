#pragma once

#include <string>

namespace Zarn::Platform {

/// Where the app draws: a window, a graphics context without one, or nowhere, as an engine starts. The context is
/// OpenGL ES 3, belongs to the main thread and lasts until the engine ends. Main thread only.
class Display {
public:
    /// A resizable window of the size of `Screen`, which follows it from then on. Minimising it pauses the app and
    /// closing it quits. Raises `InvalidOperationError`, with the reason, when there can be none.
    static void OpenWindow(const std::string& title);
    /// Raises `InvalidOperationError` when the device has no driver for it.
    static void OpenHeadless();

    static bool hasContext();
    static bool hasWindow();

    /// Hands the window's events to `Input`, which calls it at the start of each frame.
    static void PollEvents();
    /// Shows what was drawn to the window's own frame buffer.
    static void Present();
};

void RegisterDisplayTypes();

}  // namespace Zarn::Platform
