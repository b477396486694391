#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/loading/LoadTask.h"
#include "core/singleton/SingletonMono.h"
#include "platform/reflect/Value.h"

namespace Zarn {

enum class LoadMode { EditorLoadAsset, ABLoadAsset };

/// Loads built-in resources and bundle assets by name. Requests for one name share one load and one object, and are
/// called back in order; an object that has been destroyed is loaded again. What is not of the type asked for gives
/// nothing. Main thread only.
class ResourceMgr : public SingletonMono<ResourceMgr> {
public:
    using Listener = LoadTask::Listener;

    /// In the editor's mode there is no manifest and no asset map, and bundles are never unloaded.
    static inline LoadMode loadMode = LoadMode::ABLoadAsset;

    // Built-in resources. Loading a name that `ExistRes` denies raises `KeyNotFoundError`.

    bool ExistRes(const std::string& resName) const { return m_allResPathDic.contains(resName); }
    Ref<Object> LoadRes(const Type& type, const std::string& resName);
    void AsynLoadRes(const Type& type, const std::string& resName, const Listener& callBack);
    /// Destroys the resource. For a template it sweeps instead: every asset that nothing refers to is destroyed.
    void UnLoadRes(const std::string& resName);

    // Assets of content bundles.

    /// Logs errors for an asset that its bundle lacks or that is of another type, but not for a missing bundle.
    Ref<Object> LoadAsset(const Type& type, const std::string& assetName);
    void AsynLoadAsset(const Type& type, const std::string& assetName, const Listener& callBack);
    /// Forgets the assets that have been destroyed.
    void ClearAllNullTask();

    /// The text of a JSON table; nothing, with an error in the log, when the package has no such table.
    std::optional<std::string> LoadConfig(const std::string& configName);

    template <class T>
    Ref<T> LoadRes(const std::string& resName) {
        return LoadRes(TypeOf<T>(), resName).template As<T>();
    }
    template <class T>
    void AsynLoadRes(const std::string& resName, Callback<void(Ref<T>)> callBack) {
        AsynLoadRes(TypeOf<T>(), resName, LoadTask::Viewing(std::move(callBack)));
    }
    template <class T>
    Ref<T> LoadAsset(const std::string& assetName) {
        return LoadAsset(TypeOf<T>(), assetName).template As<T>();
    }
    template <class T>
    void AsynLoadAsset(const std::string& assetName, Callback<void(Ref<T>)> callBack) {
        AsynLoadAsset(TypeOf<T>(), assetName, LoadTask::Viewing(std::move(callBack)));
    }

    static void Describe(TypeBuilder<ResourceMgr>& type);

private:
    using Task = std::shared_ptr<LoadTask>;

    /// The loads from one source, by key.
    class Cache {
    public:
        Ref<Object> Loaded(const std::string& key) const;
        Task Pending(const std::string& key);
        /// Serves `callBack` from a finished or a pending load; otherwise gives a new task for the caller to start.
        Task Join(const std::string& key, const Listener& callBack);
        /// Concludes `task` when `request` is done.
        void Follow(const std::string& key, const Task& task, std::shared_ptr<LoadRequest> request);
        /// Finishes the load now, calls its callers and files its object.
        void Conclude(const std::string& key, const Task& task);

        std::map<std::string, Ref<Object>> complete;

    private:
        /// Whoever is to conclude a task owns it. When the bundle loader drops its callers, the task goes with them.
        std::map<std::string, std::weak_ptr<LoadTask>> m_loading;
    };

    void OnCreate() override;
    const std::string& PathOf(const std::string& resName) const;

    std::map<std::string, std::string> m_allResPathDic;
    Cache m_resources;
    Cache m_assets;
};

}  // namespace Zarn
