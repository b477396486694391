/*
 * Declares the owner of the SDL window and its context, which feeds SDL's events to `Input`,
 * `Screen` and the engine.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/display/Input.h"

// Declared here so that users of this header need not include SDL's.
struct SDL_Window;
struct SDL_TouchFingerEvent;
union SDL_Event;

namespace Zarn::Platform {

/// The app's window with its graphics context; see `Display`.
class Window {
public:
    explicit Window(const std::string& title);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() { Close(); }

    void PollEvents();
    void Present();

private:
    [[noreturn]] void Fail(const std::string& reason);
    // Serves both the destructor and a constructor that fails partway.
    void Close();
    void Handle(const SDL_Event& event);
    void HandleWindowChange(int change);
    void SendMouse(PointerInput::Kind kind, std::uint32_t device, int x, int y);
    void SendFinger(PointerInput::Kind kind, const SDL_TouchFingerEvent& finger);
    void FollowSize();

    SDL_Window* m_window = nullptr;
    // SDL 2 defines its context handle as `void*`.
    void* m_context = nullptr;
    std::vector<std::optional<std::int64_t>> m_fingers;  ///< The system's ids, by ours.
};

}  // namespace Zarn::Platform
