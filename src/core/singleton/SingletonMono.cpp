/*
 * Creates, owns and frees the singletons, and turns lifecycle steps into calls of their virtual
 * methods. The first access to a manager builds it, runs its creation and enabling hooks, and
 * hands it to the host, which drives it from then on. Names, routines and host lookups also go
 * through that host.
 */
#include "core/singleton/SingletonMono.h"

#include <array>
#include <optional>

#include "core/singleton/GameSingletonGroup.h"
#include "platform/base/Log.h"
#include "platform/base/Symbols.h"
#include "platform/base/Thread.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/loop/Engine.h"
#include "platform/scene/loop/EnumeratedRoutine.h"

namespace Zarn::SingleMain {
namespace {

// Pairs a singleton with the address of its class's static pointer, so that freeing the one can
// empty the other.
struct Owned {
    std::unique_ptr<Singleton> singleton;
    Singleton** instance;
};

std::vector<Owned> s_owned;

/// Newest first, and before the engine's services, which a manager's destructor may still use.
void FreeSingletons() {
    while (!s_owned.empty()) {
        // The entry leaves the list and its pointer is cleared before the object dies at the end
        // of the pass. A singleton made by that destructor joins the list and is freed by a later
        // pass.
        const Owned last = std::move(s_owned.back());
        s_owned.pop_back();
        *last.instance = nullptr;
    }
}

}  // namespace

void Singleton::Create(Singleton*& instance, std::unique_ptr<Singleton> (*make)()) {
    Thread::RequireMain("The first use of a manager");
    Singleton& made = *s_owned.emplace_back(Owned{make(), &instance}).singleton;
    // Set before OnCreate, so that the hook can reach its own object through Inst without making a
    // second one. The reference stays good if the list grows, since only the owning pointers move.
    instance = &made;
    made.m_name = ClassName(typeid(made));
    made.CallLifecycle(SingletonLifecycle::OnCreate);
    made.m_enabled = true;
    made.CallLifecycle(SingletonLifecycle::OnEnabled);
    GameSingletonGroup::Instance().AddLifecycle(made);
}

void Singleton::CallLifecycle(SingletonLifecycle step) {
    // Must keep the order of SingletonLifecycle, whose value is the index: OnFrame is 3 and picks
    // the fourth entry.
    static constexpr std::array kMethods{&Singleton::OnCreate,   &Singleton::OnEnabled,     &Singleton::OnFirstFrame,
                                         &Singleton::OnFrame,    &Singleton::OnPhysicsStep, &Singleton::OnLateStep,
                                         &Singleton::OnDisabled, &Singleton::OnDestroyed,   &Singleton::OnQuit};
    Guarded([&] { (this->*kMethods[static_cast<int>(step)])(); });
}

void Singleton::set_enabled(bool enabled) {
    // The flag changes before the hook runs, so the hook sees the new state; setting the same
    // value again calls nothing.
    if (std::exchange(m_enabled, enabled) == enabled) return;
    CallLifecycle(enabled ? SingletonLifecycle::OnEnabled : SingletonLifecycle::OnDisabled);
}

void Singleton::set_name(std::string name) {
    if (name == m_name) return;
    m_name = std::move(name);
    GameSingletonGroup::Instance().RefreshSingleonName();
}

Ref<SceneObject> Singleton::hostObject() {
    return GameSingletonGroup::Instance().sceneObject();
}

Ref<Node> Singleton::hostNode() {
    return GameSingletonGroup::Instance().node();
}

RoutineHandle Singleton::StartRoutine(Routine routine) {
    return GameSingletonGroup::Instance().StartRoutine(std::move(routine));
}

void Singleton::Describe(TypeBuilder<Singleton>& type) {
    Engine::AtEveryShutdown(&FreeSingletons);
    type.Method("Init", &Singleton::Init)
        .Property("enabled", &Singleton::enabled, &Singleton::set_enabled)
        .Property("name", &Singleton::name, &Singleton::set_name)
        .StaticMethod("StartRoutine",
                      [](std::shared_ptr<IEnumerator> steps) { return StartRoutine(RoutineOf(std::move(steps))); })
        // Script code may pass none, which stops nothing.
        .StaticMethod("StopRoutine",
                      [](const std::optional<RoutineHandle>& routine) {
                          if (routine) StopRoutine(*routine);
                      })
        .StaticProperty("hostObject", &Singleton::hostObject)
        .StaticProperty("hostNode", &Singleton::hostNode);
}

}  // namespace Zarn::SingleMain
