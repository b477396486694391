/*
 * Holds one callback for each engine event it relays. A setter stores the callback, and the
 * matching override calls it when the engine reports the event. Events without a callback pass
 * silently, so a script sets only those it needs.
 */
#pragma once

#include <string>
#include <vector>

#include "core/Shell.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// Relays the engine's callbacks to script code, which drives its own singletons with it. The setters chain.
class SingletonMonoTransfer : public Component {
public:
    /// Only script code reads and writes it.
    std::vector<std::string> m_allSingleonName;

    SingletonMonoTransfer& SetFrame(Action call) { return Set(m_update, std::move(call)); }
    SingletonMonoTransfer& SetPhysicsStep(Action call) { return Set(m_fixedUpdate, std::move(call)); }
    SingletonMonoTransfer& SetLateStep(Action call) { return Set(m_lateUpdate, std::move(call)); }
    SingletonMonoTransfer& SetOnDestroyed(Action call) { return Set(m_onDestroy, std::move(call)); }
    SingletonMonoTransfer& SetOnQuit(Action call) { return Set(m_onApplicationQuit, std::move(call)); }
    SingletonMonoTransfer& SetOnPause(Callback<void(bool)> call) { return Set(m_onApplicationPause, std::move(call)); }

    static void Describe(TypeBuilder<SingletonMonoTransfer>& type);

private:
    void OnFrame() override { Relay(m_update); }
    void OnPhysicsStep() override { Relay(m_fixedUpdate); }
    void OnLateStep() override { Relay(m_lateUpdate); }
    void OnDestroyed() override { Relay(m_onDestroy); }
    void OnQuit() override { Relay(m_onApplicationQuit); }
    void OnPause(bool paused) override { Relay(m_onApplicationPause, paused); }

    // Replaces the earlier callback instead of adding to it: after SetFrame(a) and SetFrame(b)
    // only b runs. Setting an empty one turns the relay off.
    template <class C>
    SingletonMonoTransfer& Set(C& field, C call) {
        field = std::move(call);
        return *this;
    }
    // The argument types are deduced from both the callback and the values, so they must agree
    // exactly, as bool does for the pause event.
    template <class... Args>
    static void Relay(const Callback<void(Args...)>& call, Args... arguments) {
        if (call) call(arguments...);
    }

    Action m_update;
    Action m_fixedUpdate;
    Action m_lateUpdate;
    Action m_onDestroy;
    Action m_onApplicationQuit;
    Callback<void(bool)> m_onApplicationPause;
};

}  // namespace Zarn
