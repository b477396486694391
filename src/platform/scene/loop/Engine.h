#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "platform/base/Event.h"

namespace Zarn::Platform {

class ComponentSteps;
class DelayedCalls;
class ObjectStore;
class RoutineRunner;

/// The points of a frame at which services work, in their order.
enum class FramePhase {
    Input,      ///< First. It is the only one that also comes while the app is paused.
    Pointer,    ///< After the work that other threads posted.
    Physics,    ///< After each physics step of the components, so any number of times.
    Animation,  ///< After the frame step, the delayed calls and the routines; before the late step.
    Layout,     ///< After the late step and the deferred destructions.
    Render,
};

/// A part of the platform layer with state or work of its own: the mixer, the renderer, the tweens. The engine makes
/// it at its first use (`Engine::Service`) and destroys it at the end, newest first.
class EngineService {
public:
    virtual ~EngineService() = default;

    /// What it throws is logged.
    virtual void OnPhase(FramePhase /*phase*/) {}
};

/// Owns the objects and the services, and steps the frames. There is one at a time, on the main thread.
class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    /// Quits if that has not happened, joins the threads, destroys every object and then the services.
    ~Engine();

    /// Raises `InvalidOperationError` when there is none. Any thread.
    static Engine& Current();
    static bool Exists();

    template <class T>
    static T& Service() {
        if (!s_service<T>) {
            Engine& engine = Current();
            s_service<T> = static_cast<T*>(&engine.AddService(std::make_unique<T>(), [] { s_service<T> = nullptr; }));
        }
        return *s_service<T>;
    }
    /// The service, if it has been made.
    template <class T>
    static T* FindService() {
        return s_service<T>;
    }

    /// One frame, as long as the clock says.
    void Step();
    /// Steps at the target frame rate until a quit is requested, then quits. When a thread ignores its abort, the
    /// process ends here with code 0: its memory can be neither freed nor waited for.
    void RunUntilQuit();

    /// Any thread, and signal handlers.
    void RequestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }
    /// Sends `OnQuit`, once.
    void Quit();
    /// Sends `OnPause` on a change. While the app is paused, frames stand still.
    void SetPaused(bool paused);
    bool isPaused() const { return m_isPaused; }

    /// Runs `work` on the main thread early in the next frame, in the order of posting. Any thread.
    void Post(Action work);

    /// Process-wide: `cleanUp` runs at the end of this and every later engine, when its objects are gone and its
    /// services are not. For registration functions; see `ResetAtShutdown`.
    static void AtEveryShutdown(Action cleanUp);

    ObjectStore& objects() { return *m_objects; }
    ComponentSteps& steps() { return *m_steps; }
    RoutineRunner& routines() { return *m_routines; }
    DelayedCalls& delayedCalls() { return *m_delayedCalls; }

private:
    struct OwnedService {
        std::unique_ptr<EngineService> service;
        void (*forget)();
    };

    EngineService& AddService(std::unique_ptr<EngineService> service, void (*forget)());
    void RunPhase(FramePhase phase);
    void RunPosted();
    void FreeEnded();
    void DestroyServices();

    template <class T>
    static inline T* s_service = nullptr;

    std::unique_ptr<ObjectStore> m_objects;
    std::unique_ptr<ComponentSteps> m_steps;
    std::unique_ptr<RoutineRunner> m_routines;
    std::unique_ptr<DelayedCalls> m_delayedCalls;
    std::vector<OwnedService> m_services;
    std::mutex m_postedMutex;
    std::vector<Action> m_posted;
    std::atomic<bool> m_quitRequested{false};
    bool m_hasQuit = false;
    bool m_isPaused = false;
};

/// Gives static variables their present values back, and empties static events, whenever an engine ends, so that the
/// next one starts fresh. A class calls it from its `Describe`.
template <class... T>
void ResetAtShutdown(T&... variables) {
    const auto remember = []<class V>(V& variable) {
        if constexpr (std::is_base_of_v<AnyEvent, V>) {
            Engine::AtEveryShutdown([&variable] { variable.Clear(); });
        } else {
            Engine::AtEveryShutdown([&variable, initial = variable] { variable = initial; });
        }
    };
    (remember(variables), ...);
}

}  // namespace Zarn::Platform
