/*
 * Opens the app's single drawing surface, either a window or a context without one, and keeps it
 * in an engine service. Both ways of opening first check that neither exists yet. Polling and
 * presenting are passed on to the window and do nothing when there is none. The last function
 * registers the key, touch, input and screen types for reflection.
 */
#include "platform/device/display/Display.h"

#include "platform/device/display/HeadlessContext.h"
#include "platform/device/display/Input.h"
#include "platform/device/display/Screen.h"
#include "platform/device/display/Window.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {
namespace {

void RequireClosed() {
    if (Display::hasContext()) throw InvalidOperationError("The display is open already.");
}

// At most one of the two pointers is set, because both ways of opening pass `RequireClosed` first.
struct Surface : EngineService {
    std::unique_ptr<Window> window;
    std::unique_ptr<HeadlessContext> headless;
};

}  // namespace

void Display::OpenWindow(const std::string& title) {
    RequireClosed();
    // If the `Window` constructor throws, the pointer stays null, so the display still counts as
    // closed and opening can be tried again.
    Engine::Service<Surface>().window = std::make_unique<Window>(title);
    Input::events();  // Starts the input service, which polls the window.
}

void Display::OpenHeadless() {
    RequireClosed();
    Engine::Service<Surface>().headless = std::make_unique<HeadlessContext>();
}

bool Display::hasContext() {
    // The result is null when no service exists yet, which counts as having no context.
    const Surface* surface = Engine::FindService<Surface>();
    return surface && (surface->window || surface->headless);
}

bool Display::hasWindow() {
    const Surface* surface = Engine::FindService<Surface>();
    return surface && surface->window;
}

void Display::PollEvents() {
    if (hasWindow()) Engine::Service<Surface>().window->PollEvents();
}

void Display::Present() {
    if (hasWindow()) Engine::Service<Surface>().window->Present();
}

void RegisterDisplayTypes() {
    RegisterEnum<Key>("Key", {{"Escape", Key::Escape},
                              {"Return", Key::Return},
                              {"Backspace", Key::Backspace},
                              {"Delete", Key::Delete},
                              {"Tab", Key::Tab},
                              {"Left", Key::Left},
                              {"Right", Key::Right},
                              {"Up", Key::Up},
                              {"Down", Key::Down},
                              {"Home", Key::Home},
                              {"End", Key::End}});
    RegisterEnum<TouchPhase>("TouchPhase", {{"Began", TouchPhase::Began},
                                            {"Moved", TouchPhase::Moved},
                                            {"Stationary", TouchPhase::Stationary},
                                            {"Ended", TouchPhase::Ended}});
    // The fields are named one by one, so a field added to `Touch` stays out of reflection until
    // it is listed here.
    Register<Touch>("Touch")
        .ValueType()
        .Field("fingerId", &Touch::fingerId)
        .Field("position", &Touch::position)
        .Field("phase", &Touch::phase);
    Register<Input>("Input");
    Register<Screen>("Screen");
}

}  // namespace Zarn::Platform
