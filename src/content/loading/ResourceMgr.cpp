/*
 * Loads built-in resources and bundle assets through two caches, each with a map of finished
 * objects and a map of pending tasks that it holds only weakly. An asynchronous call joins the
 * cache and starts a load only when it is given a task; Follow then concludes that task when its
 * request is done. A synchronous call concludes a load that is pending under its key, so that
 * waiting callers are served before it returns. Bundle assets need their bundle opened by
 * AssetBundleMgr first. Types are checked on the way out, not in the cache.
 */
#include "content/loading/ResourceMgr.h"

#include "content/ABEncryption.h"
#include "content/AppPath.h"
#include "content/ContentFiles.h"
#include "content/loading/AssetBundleMgr.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TextAsset.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/SceneObject.h"
#include "platform/web/http/WebRequest.h"

namespace Zarn {
namespace {

// Null stands both for no object and for one of another type. The cache entry is left alone, so a
// caller who asks for the wrong type spoils nothing for the others.
Ref<Object> ViewAs(const Type& type, const Ref<Object>& object) {
    return object && Value(object).type()->IsA(type) ? object : nullptr;
}

ResourceMgr::Listener Viewing(const Type& type, const ResourceMgr::Listener& callBack) {
    // The type is captured by reference and must outlive the load; the callback is copied.
    return [&type, callBack](const Ref<Object>& object) {
        if (callBack) callBack(ViewAs(type, object));
    };
}

std::string GetKey(const std::string& abName, const std::string& assetName) {
    // Bundle `ui` and asset `icon` give `ui&icon`, so equal asset names in different bundles stay
    // apart.
    return abName + "&" + assetName;
}

/// The bundle's own warning names a bundle that the game never asked for when the name is misspelt.
void ExplainMissingBundle(const std::string& assetName) {
    if (AppPath::IsUnmapped(assetName))
        Log::Warning(
            Format("No bundle holds an asset named \"{0}\", so a bundle of that name was looked for.", assetName));
}

}  // namespace

Ref<Object> ResourceMgr::Cache::Loaded(const std::string& key) const {
    const auto found = complete.find(key);
    return found == complete.end() ? nullptr : found->second;
}

ResourceMgr::Task ResourceMgr::Cache::Pending(const std::string& key) {
    const auto found = m_loading.find(key);
    // A task that nobody owns any more counts as not pending, which lets the next request start a
    // new load.
    return found == m_loading.end() ? nullptr : found->second.lock();
}

// Null means that there is nothing left to start: the callback has already run, inside this call,
// or it waits in the queue of a pending load.
ResourceMgr::Task ResourceMgr::Cache::Join(const std::string& key, const Listener& callBack) {
    if (const Ref<Object> loaded = Loaded(key)) {
        callBack(loaded);
        return nullptr;
    }
    if (const Task pending = Pending(key)) {
        pending->AddCallBack(callBack);
        return nullptr;
    }
    const Task task = std::make_shared<LoadTask>();
    task->AddCallBack(callBack);
    // This stores a weak reference, so the caller must hold the returned task until Follow has
    // passed it to a listener. An expired entry under the key is replaced.
    m_loading[key] = task;
    return task;
}

void ResourceMgr::Cache::Follow(const std::string& key, const Task& task, std::shared_ptr<LoadRequest> request) {
    // Set before the listener is attached, because Conclude takes the result from this request.
    // The listener owns the task while the task refers to the request only weakly, so the two do
    // not keep each other alive.
    task->request = request;
    request->WhenDone([this, key, task](const auto&) { Conclude(key, task); });
}

void ResourceMgr::Cache::Conclude(const std::string& key, const Task& task) {
    // A synchronous call may have concluded the load before its request reports. The late report
    // then finds the task gone or replaced and must not touch the newer state.
    if (task != Pending(key)) return;
    task->Complete();
    // After a failure a caller who asks again gets a new load; after a success it joins this queue.
    if (!task->result) m_loading.erase(key);
    task->SendCallBack();
    // A callback may have asked for the same key synchronously and so concluded this task in a
    // nested call, which also filed the object. After a failure the key is already free or belongs
    // to a new load. Either way nothing is left to file.
    if (task != Pending(key)) return;
    m_loading.erase(key);
    // Moved out of the task, so that a listener which still holds the task does not keep the
    // object referenced.
    complete[key] = std::exchange(task->result, nullptr);
}

void ResourceMgr::OnCreate() {
    const Ref<TextAsset> list = Resources::Load<TextAsset>(ContentFiles::kResourceList);
    if (!list) throw IoError("The package has no resource list.");
    for (const std::string_view line : Strings::Split(list->text(), '\n')) {
        // A line is a name, a TAB and a path: `icon<TAB>ui/icon` files `ui/icon` under `icon`.
        // Further fields are ignored, and a repeated name takes the later path.
        const std::vector<std::string_view> fields = Strings::Split(line, '\t');
        if (fields.size() < 2) throw OutOfRangeError(Format("The line \"{0}\" of the resource list has no TAB.", line));
        m_allResPathDic[std::string(fields[0])] = fields[1];
    }
}

const std::string& ResourceMgr::PathOf(const std::string& resName) const {
    const auto found = m_allResPathDic.find(resName);
    if (found == m_allResPathDic.end()) throw KeyNotFoundError("There is no built-in resource \"" + resName + "\".");
    return found->second;
}

Ref<Object> ResourceMgr::LoadRes(const Type& type, const std::string& resName) {
    // Finishing the pending load spares a second one, and its callers are called before this
    // returns.
    if (const Task pending = m_resources.Pending(resName)) m_resources.Conclude(resName, pending);
    if (!m_resources.Loaded(resName)) {
        const Ref<Object> loaded = Resources::Load(PathOf(resName), type);
        // A failure is not filed, so the next call tries again.
        if (loaded) m_resources.complete[resName] = loaded;
    }
    return ViewAs(type, m_resources.Loaded(resName));
}

void ResourceMgr::AsynLoadRes(const Type& type, const std::string& resName, const Listener& callBack) {
    // Looked up before joining: an unknown name raises its error before a task is registered that
    // nobody would conclude.
    const std::string& path = PathOf(resName);
    if (const Task task = m_resources.Join(resName, Viewing(type, callBack)))
        m_resources.Follow(resName, task, Resources::LoadAsync(path, type));
}

void ResourceMgr::UnLoadRes(const std::string& resName) {
    // Callers who still wait get the object before it is destroyed.
    if (const Task pending = m_resources.Pending(resName)) m_resources.Conclude(resName, pending);
    const bool isTemplate = m_resources.Loaded(resName).As<SceneObject>() != nullptr;
    if (!isTemplate) Object::DestroyImmediate(m_resources.Loaded(resName));
    // The cache's own reference has to go before the sweep, which spares whatever is still
    // referred to.
    m_resources.complete.erase(resName);
    if (isTemplate) Resources::UnloadUnused();
}

Ref<Object> ResourceMgr::LoadAsset(const Type& type, const std::string& assetName) {
    const std::string abName = ContentFiles::BundleFile(AppPath::GetAbNameByAssetName(assetName));
    const std::string key = GetKey(abName, assetName);
    Ref<Object> asset = m_assets.Loaded(key);
    if (!asset) {
        // This also finishes a pending open, and so starts the loads that were waiting for the bundle.
        const Task pending = m_assets.Pending(key);
        const Ref<Bundle> bundle = AssetBundleMgr::Inst().LoadAssetBundle(abName);
        // Concluded before the bundle is checked, so that waiting callers also hear of a bundle
        // that could not be opened.
        if (pending) m_assets.Conclude(key, pending);
        if (!bundle) {
            ExplainMissingBundle(assetName);
            return nullptr;
        }
        // Looked up again, since the load just concluded, or a callback during the open, may have
        // filed the asset.
        asset = m_assets.Loaded(key);
        if (!asset) asset = m_assets.complete[key] = bundle->Load(assetName, type);
    }

    // A missing asset logs both errors, one of the wrong type only the second.
    if (!asset) Log::Error(assetName + "=null");
    asset = ViewAs(type, asset);
    if (!asset) Log::Error(assetName + "!=" + type.name());
    return asset;
}

void ResourceMgr::AsynLoadAsset(const Type& type, const std::string& assetName, const Listener& callBack) {
    const std::string abName = ContentFiles::WithBundleSuffix(AppPath::GetAbNameByAssetName(assetName));
    const std::string key = GetKey(abName, assetName);
    const Task task = m_assets.Join(key, Viewing(type, callBack));
    if (!task) return;
    // The callback owns the task until Follow takes it over.
    AssetBundleMgr::Inst().AsynLoadAssetBundle(abName, [this, key, task, assetName, &type](const Ref<Bundle>& bundle) {
        if (!bundle) ExplainMissingBundle(assetName);
        // A missing bundle takes the same path with an empty result, so the callers are still
        // called and the key is freed.
        m_assets.Follow(key, task, bundle ? bundle->LoadAsync(assetName, type) : LoadRequest::AlreadyDone(nullptr));
    });
}

void ResourceMgr::ClearAllNullTask() {
    // Does nothing in the editor's mode. Built-in resources are not swept in either mode.
    if (loadMode == LoadMode::ABLoadAsset)
        std::erase_if(m_assets.complete, [](const auto& entry) { return !entry.second; });
}

std::optional<std::string> ResourceMgr::LoadConfig(const std::string& configName) {
    try {
        const std::string file = ContentFiles::ConfigFile(configName);
        const std::string path = AppPath::Locate(file);
        if (AppPath::OutsideAsset.Contains(file)) return ABEncryption::Scramble(Files::Read(path));

        const std::shared_ptr<WebRequest> request = WebRequest::Get(path);
        // Blocks the main thread until the request ends.
        request->Wait();
        if (request->error().empty()) return ABEncryption::Scramble(request->text());
        Log::Error(Format("没有配置:{0}|{1} {2} {3}", configName, file, path, request->error()));
        return std::nullopt;
    } catch (const std::exception& error) {
        // Whatever was thrown becomes a plain `Error` that names the table; the original type is
        // lost to the caller.
        throw Error("LoadConfig：" + configName + error.what());
    }
}

void ResourceMgr::Describe(TypeBuilder<ResourceMgr>& type) {
    using Name = const std::string&;
    ResetAtShutdown(loadMode);
    DescribeSingleton(type)
        .StaticField("loadMode", &loadMode)
        .Method("ExistRes", &ResourceMgr::ExistRes)
        .Method("UnLoadRes", &ResourceMgr::UnLoadRes)
        .Method("ClearAllNullTask", &ResourceMgr::ClearAllNullTask)
        .Method("LoadConfig", &ResourceMgr::LoadConfig);
    // Lambdas choose the overload that takes a type, since each of these names also has a
    // template.
    type.Method("LoadRes", [](ResourceMgr& self, const Type& wanted, Name name) { return self.LoadRes(wanted, name); });
    type.Method("AsynLoadRes", [](ResourceMgr& self, const Type& wanted, Name name, const Listener& callBack) {
        self.AsynLoadRes(wanted, name, callBack);
    });
    // An absent name gives null without an entry in the log.
    type.Method("LoadAsset", [](ResourceMgr& self, const Type& wanted, const std::optional<std::string>& name) {
        return name ? self.LoadAsset(wanted, *name) : nullptr;
    });
    type.Method("AsynLoadAsset", [](ResourceMgr& self, const Type& wanted, Name name, const Listener& callBack) {
        self.AsynLoadAsset(wanted, name, callBack);
    });
}

}  // namespace Zarn
