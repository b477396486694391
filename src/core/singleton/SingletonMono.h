#pragma once

#include <memory>
#include <string>

#include "core/Shell.h"
#include "platform/scene/loop/Routine.h"

namespace Zarn::Platform {
class Node;
class SceneObject;
}  // namespace Zarn::Platform

namespace Zarn::SingleMain {

enum class SingletonLifecycle {
    OnCreate,
    OnEnabled,
    OnFirstFrame,
    OnFrame,
    OnPhysicsStep,
    OnLateStep,
    OnDisabled,
    OnDestroyed,
    OnQuit
};

/// What every `SingletonMono` is, whatever its class. A singleton takes part in a lifecycle step by overriding the
/// method of that name; what the method throws is logged. Main thread only, unless a manager says otherwise.
class Singleton : public Tracked {
public:
    /// For the manager's users to call; the framework never does.
    virtual void Init() {}

    bool enabled() const { return m_enabled; }
    void set_enabled(bool enabled);
    /// At first the full name of its class.
    const std::string& name() const { return m_name; }
    void set_name(std::string name);

    /// The host's; reading either makes the host if there is none.
    static Ref<SceneObject> hostObject();
    static Ref<Node> hostNode();
    /// Runs a routine on the host.
    static RoutineHandle StartRoutine(Routine routine);
    static void StopRoutine(const RoutineHandle& routine) { routine.Stop(); }

    static void Describe(TypeBuilder<Singleton>& type);

protected:
    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnLateStep() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnQuit() {}

    /// Makes a singleton into `instance`, which is emptied again when the engine ends and frees it.
    static void Create(Singleton*& instance, std::unique_ptr<Singleton> (*make)());

private:
    friend class GameSingletonGroup;

    void CallLifecycle(SingletonLifecycle step);

    std::string m_name;
    bool m_enabled = false;
};

/// Base of the managers: one plain object per class, made on first access and driven by `GameSingletonGroup`.
template <class T>
class SingletonMono : public Singleton {
public:
    /// The first access belongs to the main thread.
    static T& Inst() {
        if (!s_instance) Create(s_instance, []() -> std::unique_ptr<Singleton> { return std::make_unique<T>(); });
        return static_cast<T&>(*s_instance);
    }
    static Singleton& GetInstance() { return Inst(); }

protected:
    /// The start of a manager's `Describe`: the base's members and `Inst`.
    static TypeBuilder<T>& DescribeSingleton(TypeBuilder<T>& type) {
        return type.template Base<Singleton>()
            .StaticMethod("GetInstance", &GetInstance)
            .StaticProperty("Inst", &Inst)
            .AnyThread();
    }

private:
    static inline Singleton* s_instance = nullptr;
};

}  // namespace Zarn::SingleMain

namespace Zarn {

using SingleMain::SingletonMono;

}
