#pragma once

#include <optional>
#include <set>
#include <string>

#include "core/singleton/SingletonMono.h"

namespace Zarn {

/// Replaces the running scene with another, one load at a time. Main thread only.
class SceneMgr : public SingletonMono<SceneMgr> {
public:
    /// Despite its name it only starts the load; `call` runs when the scene has loaded. The bundle named like the scene
    /// is opened first and stays open. A scene that cannot be found is logged, the current one stays and `call` does
    /// not run. Raises an error while another load is pending.
    void SyncLoadScene(const std::string& sceneName, Action call);

    static void Describe(TypeBuilder<SceneMgr>& type);

private:
    Routine ISyncLoadScene(std::string sceneName, Action call);

    std::set<std::string> m_sceneNames;
    std::optional<std::string> m_loadingScene;
};

}  // namespace Zarn
