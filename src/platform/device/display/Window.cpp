/*
 * Creates an SDL window with an OpenGL ES 3 context and translates SDL's events. Pointer, wheel,
 * key and text events go to `Input`, quitting and pausing to the engine, and size changes to
 * `Screen`. Positions are turned from SDL's top-left origin to the bottom-left one used by
 * `Input`. Construction can stop halfway, so `Close` copes with a window or context that was not
 * made.
 */
#include "platform/device/display/Window.h"

#include <algorithm>

#include <SDL.h>

#include "platform/base/Errors.h"
#include "platform/device/display/Screen.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {
namespace {

using Kind = PointerInput::Kind;

// Several codes may share a key, as Return and keypad Enter do. Codes outside the table give
// nothing and send no event.
std::optional<Key> KeyOf(SDL_Keycode code) {
    static constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
        {SDLK_ESCAPE, Key::Escape},   {SDLK_AC_BACK, Key::Escape},      {SDLK_RETURN, Key::Return},
        {SDLK_KP_ENTER, Key::Return}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},
        {SDLK_TAB, Key::Tab},         {SDLK_LEFT, Key::Left},           {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},           {SDLK_DOWN, Key::Down},           {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End}};
    for (const auto& [known, key] : kKeys) {
        if (known == code) return key;
    }
    return std::nullopt;
}

void SendKey(const SDL_KeyboardEvent& event) {
    const std::optional<Key> key = KeyOf(event.keysym.sym);
    // Holding Escape or the back button sends one event, so it cannot step back through several
    // screens at once.
    if (key && !(event.repeat && key == Key::Escape)) Input::Send(KeyInput{*key});
}

}  // namespace

Window::Window(const std::string& title) {
    // SDL would otherwise turn an interrupt signal into a quit event instead of letting it end the
    // process.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // The click that gives the window focus also arrives as a normal click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Nothing is open at this point, so this throws directly and not through `Fail`, whose `Close`
    // would shut down video.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw InvalidOperationError(SDL_GetError());
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // These drivers start without a display, so a successful start alone does not prove that a
    // window can be seen.
    if (driver == "offscreen" || driver == "dummy") Fail("There is no display.");

    // The attributes have to be set before the window is created, because SDL chooses its pixel
    // format by them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::width(),
                                Screen::height(), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (m_window) m_context = SDL_GL_CreateContext(m_window);
    // The context also stays null when the window failed, so one check covers both. The message is
    // copied into a string before `Close` makes further SDL calls.
    if (!m_context) Fail(SDL_GetError());
    // The system may grant another size than the one asked for.
    FollowSize();
}

// A constructor that throws runs no destructor, so what exists already is released here.
void Window::Fail(const std::string& reason) {
    Close();
    throw InvalidOperationError(reason);
}

void Window::Close() {
    // The context goes before its window, and the video system last.
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::Present() {
    SDL_GL_SwapWindow(m_window);
}

void Window::PollEvents() {
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return Engine::Current().RequestQuit();
        case SDL_WINDOWEVENT: return HandleWindowChange(event.window.event);
        case SDL_MOUSEMOTION: return SendMouse(Kind::Move, event.motion.which, event.motion.x, event.motion.y);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            return SendMouse(event.button.state == SDL_PRESSED ? Kind::Press : Kind::Release, event.button.which,
                             event.button.x, event.button.y);
        case SDL_MOUSEWHEEL: return Input::Send(WheelInput{{event.wheel.preciseX, event.wheel.preciseY}});
        case SDL_FINGERDOWN: return SendFinger(Kind::Press, event.tfinger);
        case SDL_FINGERMOTION: return SendFinger(Kind::Move, event.tfinger);
        case SDL_FINGERUP: return SendFinger(Kind::Release, event.tfinger);
        case SDL_KEYDOWN: return SendKey(event.key);
        case SDL_TEXTINPUT: return Input::Send(TextInput{event.text.text});
        default: return;
    }
}

void Window::HandleWindowChange(int change) {
    switch (change) {
        // SDL sends this for resizing by the user and by the program alike.
        case SDL_WINDOWEVENT_SIZE_CHANGED: return FollowSize();
        case SDL_WINDOWEVENT_MINIMIZED: return Engine::Current().SetPaused(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return Engine::Current().SetPaused(false);
        default: return;
    }
}

void Window::SendMouse(Kind kind, std::uint32_t device, int x, int y) {
    if (device == SDL_TOUCH_MOUSEID) return;  // It comes as a finger too.
    // With a height of 1280, SDL's y of 0 becomes 1279 and 1279 becomes 0. The pointer id is left
    // at its default, the mouse.
    Input::Send(PointerInput{kind, {static_cast<float>(x), static_cast<float>(Screen::height() - 1 - y)}});
}

// Maps SDL's arbitrary finger ids to small ones, the index of the slot. A press takes the lowest
// free slot: if fingers hold 0 and 1 and the first lifts, the next press is 0 again.
void Window::SendFinger(Kind kind, const SDL_TouchFingerEvent& finger) {
    auto slot = std::ranges::find(m_fingers, std::optional<std::int64_t>(finger.fingerId));
    if (slot == m_fingers.end()) {
        // A move or release of a finger whose press was not seen has no slot and is dropped.
        if (kind != Kind::Press) return;
        slot = std::ranges::find(m_fingers, std::optional<std::int64_t>());
        if (slot == m_fingers.end()) slot = m_fingers.emplace(slot);
        *slot = finger.fingerId;
    }
    // SDL gives finger positions as shares of the window: 0.5 across and 0.25 down on 720 by 1280
    // is (360, 960).
    const Vector2 position = Vector2::Scale({finger.x, 1 - finger.y}, Screen::size());
    Input::Send(PointerInput{kind, position, static_cast<int>(slot - m_fingers.begin())});
    // The slot is emptied but kept, so the indices of the other fingers do not shift.
    if (kind == Kind::Release) slot->reset();
}

void Window::FollowSize() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    Screen::SetSize(width, height);
}

}  // namespace Zarn::Platform
