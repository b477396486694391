/*
 * Opens and unloads asset bundles together with the dependencies that the manifest lists for them.
 * An asynchronous open waits in m_loadingDic, moves to m_completeDic when it ends, and calls its
 * callers back once its dependencies have reported. A synchronous load of a pending bundle forces
 * that open to its end. m_dependDic counts the use of bundles as dependencies, and unloading a
 * bundle releases its own. Init must run first, as the dependencies come from the manifest it
 * reads.
 */
#include "content/loading/AssetBundleMgr.h"

#include "content/ABEncryption.h"
#include "content/AppPath.h"
#include "content/ContentFiles.h"
#include "content/loading/ResourceMgr.h"
#include "core/scheduling/FrameCounterMgr.h"
#include "platform/base/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/json/JsonMapper.h"

namespace Zarn {

using ContentFiles::BundleFile;

void AssetBundleMgr::Init() {
    if (ResourceMgr::loadMode == LoadMode::EditorLoadAsset) return;
    m_manifest = JsonMapper::ToObject<decltype(m_manifest)>(AppPath::ReadIndexBundle(ContentFiles::kManifest, 0));
    AppPath::RefreshAssetToAbDic();
}

Ref<Bundle> AssetBundleMgr::LoadAssetBundle(const std::string& abName) {
    if (abName.empty()) {
        Log::Error("abName为空");
        return nullptr;
    }
    const std::string name = BundleFile(abName);
    // The order of the checks matters: an open bundle is reused, a pending one is finished so that
    // it is not opened twice, and a known failure ends here without another attempt.
    if (Ref<Bundle> open = CountAndFindOpen(name)) return open;
    if (const Task task = Pending(name)) {
        FinishNow(name, task);
        return task->result.As<Bundle>();
    }
    if (m_noneAB.contains(name)) return nullptr;

    Ref<Bundle> bundle = Bundle::Open(AppPath::Locate(name), ABEncryption::GetABEncryptionOffSet(name));
    // Filed before the dependencies are opened, so a manifest in which two bundles name each other
    // does not recurse without end.
    m_completeDic[name] = bundle;
    if (!bundle) m_noneAB.insert(name);
    OpenDependencies(name);
    return bundle;
}

void AssetBundleMgr::AsynLoadAssetBundle(const std::string& abName, Callback<void(Ref<Bundle>)> callBack) {
    const std::string name = BundleFile(abName);
    const Ref<Bundle> open = CountAndFindOpen(name);
    // With no open bundle and no task the bundle is known to fail, and the callback gets null at
    // once. Otherwise it joins the task, which other callers may share.
    if (const Task task = open ? nullptr : StartOpening(name)) {
        task->AddCallBack(LoadTask::Viewing(std::move(callBack)));
    } else if (callBack) {
        callBack(open);
    }
}

void AssetBundleMgr::UnLoadAssetBundle(const std::string& abName, bool unloadAllLoadedObjects) {
    if (ResourceMgr::loadMode == LoadMode::EditorLoadAsset) return;
    const std::string name = BundleFile(abName);
    const Task pending = Pending(name);
    if (pending) {
        // The waiting callbacks are dropped, since the bundle they would receive is about to be
        // unloaded. The open is then completed and filed, so that the code below handles it like
        // any finished one.
        pending->ClearCallBack();
        pending->Complete();
        m_loadingDic.erase(name);
        m_completeDic[name] = pending->result.As<Bundle>();
    }

    const auto entry = m_completeDic.extract(name);
    if (!entry) return;
    // The entry is null when the open failed.
    if (entry.mapped()) entry.mapped()->Unload(unloadAllLoadedObjects);
    // An open that had not got to its dependencies holds no references on them.
    if (!pending || pending->hasCollectedDependencies) ReleaseDependencies(name, unloadAllLoadedObjects);
    // Bundles that wait for this one still need its report, or they would never conclude. The task
    // is no longer pending, so Conclude does not file the bundle again.
    if (pending) Conclude(name, pending);
}

int AssetBundleMgr::GetDependCount(const std::string& abName) const {
    const auto found = m_dependDic.find(BundleFile(abName));
    return found == m_dependDic.end() ? 0 : found->second;
}

Ref<Bundle> AssetBundleMgr::CountAndFindOpen(const std::string& name) {
    if (const auto depend = m_dependDic.find(name); depend != m_dependDic.end()) ++depend->second;
    const auto complete = m_completeDic.find(name);
    if (complete == m_completeDic.end()) return nullptr;
    if (complete->second) return complete->second;
    // A null entry records an open that failed. Removing it lets the caller go on to its own
    // checks, which try again unless m_noneAB has the name.
    m_completeDic.erase(complete);
    return CountAndFindOpen(name);
}

AssetBundleMgr::Task AssetBundleMgr::Pending(const std::string& name) const {
    const auto found = m_loadingDic.find(name);
    return found == m_loadingDic.end() ? nullptr : found->second;
}

// Gives the pending open, new or not; or nothing for a bundle that is known to fail.
AssetBundleMgr::Task AssetBundleMgr::StartOpening(const std::string& name) {
    if (Task pending = Pending(name)) return pending;
    if (m_noneAB.contains(name)) return nullptr;

    const auto request = Bundle::OpenAsync(AppPath::Locate(name), ABEncryption::GetABEncryptionOffSet(name));
    // Only a request that has failed by the time it is returned is noted in m_noneAB here. A later
    // failure ends as a null entry in m_completeDic.
    if (request->isDone() && !request->Finish()) {
        m_noneAB.insert(name);
        return nullptr;
    }
    const Task task = m_loadingDic[name] = std::make_shared<ABTask>();
    task->request = request;
    request->WhenDone([this, name, task](const auto&) {
        task->Complete();
        FrameCounterMgr::Inst().PushOnceFarmeCounter(0, [this, name, task] {
            // FinishNow or an unload may have removed the task in the meantime, and a new open may
            // use the same name. Comparing the tasks, not the names, keeps a stale one from
            // collecting dependencies.
            if (task == Pending(name)) RequestDependencies(name, task);
        });
    });
    return task;
}

void AssetBundleMgr::RequestDependencies(const std::string& name, const Task& task) {
    task->hasCollectedDependencies = true;
    const std::vector<std::string> dependencies = CollectDependencies(name);

    // One more than there are dependencies, so that the last report comes after the loop.
    const auto awaited = std::make_shared<std::size_t>(dependencies.size() + 1);
    const Action report{this, [this, name, task, awaited] {
                            if (--*awaited == 0) Conclude(name, task);
                        }};
    for (const std::string& dependency : dependencies) {
        // A dependency that is open or known to fail reports at once, so a failure does not hold
        // this bundle back. With one open and one pending dependency the count goes 3, 2, 1 and
        // reaches 0 when the pending one concludes.
        const Task opening = CountAndFindOpen(dependency) ? nullptr : StartOpening(dependency);
        opening ? opening->dependents.push_back(report) : report();
    }
    report();
}

void AssetBundleMgr::OpenDependencies(const std::string& name) {
    for (const std::string& dependency : CollectDependencies(name)) LoadAssetBundle(dependency);
}

std::vector<std::string> AssetBundleMgr::CollectDependencies(const std::string& name) {
    std::vector<std::string> dependencies;
    if (const auto listed = m_manifest.find(name); listed != m_manifest.end()) {
        for (const std::string& dependency : listed->second) {
            ++m_dependDic[dependencies.emplace_back(BundleFile(dependency))];
        }
    }
    // The list is kept so that ReleaseDependencies gives back what was counted here, and FinishNow
    // can see what was requested.
    return m_abToDepDic[name] = std::move(dependencies);
}

// The bundle is filed first: finishing a dependency runs its callers, who may ask for this one.
void AssetBundleMgr::FinishNow(const std::string& name, const Task& task) {
    task->Complete();
    m_loadingDic.erase(name);
    m_completeDic[name] = task->result.As<Bundle>();

    // Dependencies not yet collected are collected and loaded now. If they were already requested,
    // only those still pending are pushed through, because collecting again would count them
    // twice. Setting the flag also tells a later unload that there are references to release.
    if (!std::exchange(task->hasCollectedDependencies, true)) {
        OpenDependencies(name);
    } else {
        // Loops over a copy, because loading a dependency runs callbacks that may change
        // m_abToDepDic.
        for (const std::string& dependency : std::vector(m_abToDepDic[name])) {
            if (Pending(dependency)) LoadAssetBundle(dependency);
        }
    }
    Conclude(name, task);
}

void AssetBundleMgr::Conclude(const std::string& name, const Task& task) {
    // Skipped when FinishNow or an unload has already taken the task out; filing it then could
    // bring back an unloaded bundle.
    if (task == Pending(name)) {
        m_loadingDic.erase(name);
        m_completeDic[name] = task->result.As<Bundle>();
    }
    task->SendCallBack();
    // The list is emptied before the reports run, so each runs once even if one of them leads back
    // here.
    for (const Action& report : std::exchange(task->dependents, {})) report();
}

void AssetBundleMgr::ReleaseDependencies(const std::string& name, bool unloadAllLoadedObjects) {
    for (const std::string& dependency : std::vector(m_abToDepDic[name])) {
        const auto depend = m_dependDic.find(dependency);
        // A count of 2 drops to 1 and the dependency stays open; from 1 it drops to 0, and the
        // dependency is unloaded, which releases its own dependencies in turn.
        if (depend == m_dependDic.end() || --depend->second > 0) continue;
        m_dependDic.erase(depend);
        UnLoadAssetBundle(dependency, unloadAllLoadedObjects);
    }
}

void AssetBundleMgr::Describe(TypeBuilder<AssetBundleMgr>& type) {
    using Name = std::optional<std::string>;
    DescribeSingleton(type).Method("AsynLoadAssetBundle", &AssetBundleMgr::AsynLoadAssetBundle);
    type.Method("LoadAssetBundle",
                [](AssetBundleMgr& self, const Name& abName) { return self.LoadAssetBundle(abName.value_or("")); });
    // Script code may pass no name, and the call then does nothing.
    type.Method("UnLoadAssetBundle", [](AssetBundleMgr& self, const Name& abName, bool unloadAllLoadedObjects) {
        if (abName) self.UnLoadAssetBundle(*abName, unloadAllLoadedObjects);
    });
}

}  // namespace Zarn
