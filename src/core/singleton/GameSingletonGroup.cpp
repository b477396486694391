/*
 * Drives the singletons from one persistent component. A registered singleton waits in a start
 * list until a frame finds it enabled; it then gets its first-frame call and moves to the life
 * queue, which receives the later steps. A started singleton gets its first OnFrame in that same
 * frame.
 */
#include "core/singleton/GameSingletonGroup.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::SingleMain {

GameSingletonGroup& GameSingletonGroup::Instance() {
    if (!s_instance) {
        const Ref<SceneObject> host = SceneObject::Create("Game-Singleton-Group-Main");
        s_instance = host->AddComponent<GameSingletonGroup>();
        host->KeepAcrossScenes();
    }
    return *s_instance;
}

void GameSingletonGroup::AddLifecycle(Singleton& singleton) {
    m_allSingleonName.push_back(singleton.name());
    m_allSingleton.emplace_back(&singleton);
    m_startList.emplace_back(&singleton);
}

void GameSingletonGroup::RefreshSingleonName() {
    m_allSingleonName.clear();
    for (const Ref<Singleton>& singleton : m_allSingleton) m_allSingleonName.push_back(singleton->name());
}

void GameSingletonGroup::OnFrame() {
    StartWaiting();
    SendToEnabled(SingletonLifecycle::OnFrame);
}

// Newest first. One that is made during the pass lands behind it, and waits for the next frame.
void GameSingletonGroup::StartWaiting() {
    for (std::size_t index = m_startList.size(); index-- > 0;) {
        // A copy, because the call below may register a singleton and so reallocate the list. New
        // entries go to the end, so index still names this one at the erase.
        const Ref<Singleton> singleton = m_startList[index];
        if (!singleton->enabled()) continue;
        singleton->CallLifecycle(SingletonLifecycle::OnFirstFrame);
        m_startList.erase(m_startList.begin() + index);
        m_lifeQueue.push_back(singleton);
    }
}

void GameSingletonGroup::SendToEnabled(SingletonLifecycle step) {
    // Hooks that register singletons add to the start list, not to this queue, so the loop stays
    // valid.
    for (const Ref<Singleton>& singleton : m_lifeQueue) {
        if (singleton->enabled()) singleton->CallLifecycle(step);
    }
}

// Disabled singletons get these steps too, but one still waiting for its first frame does not.
void GameSingletonGroup::SendToStarted(SingletonLifecycle step) {
    for (const Ref<Singleton>& singleton : m_lifeQueue) {
        if (singleton) singleton->CallLifecycle(step);
    }
}

void GameSingletonGroup::Describe(TypeBuilder<GameSingletonGroup>& type) {
    ResetAtShutdown(onApplicationPause);
    type.Base<Component>().Field("m_allSingleonName", &GameSingletonGroup::m_allSingleonName);
    type.StaticField("onApplicationPause", &onApplicationPause).AnyThread();
}

}  // namespace Zarn::SingleMain
