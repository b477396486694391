#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/loading/LoadTask.h"
#include "core/singleton/SingletonMono.h"
#include "platform/assets/bundles/Bundle.h"

namespace Zarn {

/// Opens content bundles by name together with their dependencies, and counts references on those. A bundle that
/// cannot be opened gives nothing; when that is known at once, it is not tried again in this run. Main thread only.
class AssetBundleMgr : public SingletonMono<AssetBundleMgr> {
public:
    /// Reads the manifest and the asset map; raises an error when either is missing. Until then bundles open without
    /// their dependencies.
    void Init() override;

    /// Finishes an asynchronous open that is pending, and calls its callers first.
    Ref<Bundle> LoadAssetBundle(const std::string& abName);
    /// Calls back at once for a bundle that is open, and otherwise once its dependencies have reported.
    void AsynLoadAssetBundle(const std::string& abName, Callback<void(Ref<Bundle>)> callBack);
    /// The callers of a pending open are dropped without being called.
    void UnLoadAssetBundle(const std::string& abName, bool unloadAllLoadedObjects);

    /// The references counted on a dependency. Opening a bundle adds two to each, unloading it takes one away.
    int GetDependCount(const std::string& abName) const;

    static void Describe(TypeBuilder<AssetBundleMgr>& type);

private:
    struct ABTask : LoadTask {
        bool hasCollectedDependencies = false;
        /// Bundles that wait for this one. Unlike callers they are never dropped, or they would wait for ever.
        std::vector<Action> dependents;
    };
    using Task = std::shared_ptr<ABTask>;

    Ref<Bundle> CountAndFindOpen(const std::string& name);
    Task Pending(const std::string& name) const;
    Task StartOpening(const std::string& name);
    void RequestDependencies(const std::string& name, const Task& task);
    void OpenDependencies(const std::string& name);
    std::vector<std::string> CollectDependencies(const std::string& name);
    void FinishNow(const std::string& name, const Task& task);
    void Conclude(const std::string& name, const Task& task);
    void ReleaseDependencies(const std::string& name, bool unloadAllLoadedObjects);

    // All by normalised name.
    std::map<std::string, std::vector<std::string>> m_manifest;
    std::map<std::string, int> m_dependDic;
    std::map<std::string, std::vector<std::string>> m_abToDepDic;
    std::map<std::string, Task> m_loadingDic;
    std::map<std::string, Ref<Bundle>> m_completeDic;  ///< Failed opens too, whose dependencies are open.
    std::set<std::string> m_noneAB;
};

}  // namespace Zarn
