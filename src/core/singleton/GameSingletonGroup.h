#pragma once

#include <string>
#include <vector>

#include "core/singleton/SingletonMono.h"
#include "platform/base/Event.h"
#include "platform/scene/Component.h"

namespace Zarn::SingleMain {

/// The persistent host that passes the engine's callbacks on to the singletons. Main thread only.
class GameSingletonGroup : public Component {
public:
    static inline Event<bool> onApplicationPause;

    /// The singletons' names, in the order of their registration.
    std::vector<std::string> m_allSingleonName;

    /// Makes the host when there is no live one.
    static GameSingletonGroup& Instance();
    void AddLifecycle(Singleton& singleton);
    void RefreshSingleonName();

    static void Describe(TypeBuilder<GameSingletonGroup>& type);

private:
    void OnFrame() override;
    void OnPhysicsStep() override { SendToEnabled(SingletonLifecycle::OnPhysicsStep); }
    void OnLateStep() override { SendToEnabled(SingletonLifecycle::OnLateStep); }
    void OnDestroyed() override { SendToStarted(SingletonLifecycle::OnDestroyed); }
    void OnQuit() override { SendToStarted(SingletonLifecycle::OnQuit); }
    void OnPause(bool paused) override { onApplicationPause(paused); }

    void StartWaiting();
    void SendToEnabled(SingletonLifecycle step);
    void SendToStarted(SingletonLifecycle step);

    static inline Ref<GameSingletonGroup> s_instance;

    std::vector<Ref<Singleton>> m_allSingleton;
    std::vector<Ref<Singleton>> m_startList;
    std::vector<Ref<Singleton>> m_lifeQueue;
};

}  // namespace Zarn::SingleMain

namespace Zarn {

using SingleMain::GameSingletonGroup;

}
