#include "script/HotScriptMgr.h"

#include "content/AppPath.h"
#include "content/ContentFiles.h"
#include "content/loading/AssetBundleMgr.h"
#include "content/loading/ResourceMgr.h"
#include "core/SeverData.h"
#include "core/scheduling/ThreadMgr.h"
#include "platform/base/Log.h"
#include "platform/base/text/Format.h"
#include "platform/device/Package.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/runtime/ScriptError.h"
#include "platform/runtime/ScriptLock.h"
#include "platform/scene/loop/Engine.h"
#include "platform/web/http/WebRequest.h"

namespace Zarn {
namespace {

Ref<ScriptDomain> s_appdomain;  ///< Under the script lock.

/// Which copy of the module's bundle the loaders read: a stray content server shows in the address of a download.
std::string OriginOfModule() {
    const std::string file = ContentFiles::BundleFile(AppPath::GetAbNameByAssetName(HotScriptMgr::DLL_ABNAME));
    const std::string path = LocalPathOf(AppPath::Locate(file)).string();
    if (!AppPath::OutsideAsset.Contains(file)) return Format(" It was read from the package's copy, {0}.", path);
    return Format(" It was read from the writable folder's copy, {0}, which the hot update fetched from {1}.", path,
                  SeverData::HotUpdateUrl + WebRequest::EscapePath(file));
}

}  // namespace

/// The worker fills it and the main thread takes it over, so nobody sees a domain that is half set up.
struct HotScriptMgr::Load {
    std::unique_ptr<ScriptDomain> domain;
    bool hasSucceeded = false;
};

Ref<ScriptDomain> HotScriptMgr::Appdomain() {
    const ScriptLock lock;
    return s_appdomain;
}

void HotScriptMgr::Init() {
    Log::Info("The script host begins initialising.");
    ResourceMgr::Inst().AsynLoadAsset<TextAsset>(DLL_ABNAME, {this, &HotScriptMgr::OnModuleAsset});
}

void HotScriptMgr::OnModuleAsset(const Ref<TextAsset>& module) {
    if (!module) throw NullReferenceError("The content has no script module " + DLL_ABNAME + "." + OriginOfModule());
    StartLoad(module->bytes(), OriginOfModule());
    AssetBundleMgr::Inst().UnLoadAssetBundle(DLL_ABNAME, true);
}

void HotScriptMgr::LoadAssembly(std::string dll) {
    StartLoad(std::move(dll), "");
}

void HotScriptMgr::StartLoad(std::string dll, std::string origin) {
    const auto load = std::make_shared<Load>();
    const auto work = [load, dll = std::move(dll), origin = std::move(origin),
                       publicKey = Package::settings.modulePublicKey] {
        load->domain = std::make_unique<ScriptDomain>();
        try {
            load->domain->LoadModule(dll, publicKey);
        } catch (const ModuleError& error) {
            throw ModuleError(error.what() + origin);
        }
        RegisterDelegate(*load->domain);
        load->hasSucceeded = true;
    };
    ThreadMgr::Inst().AsyncExecute(work, {this, [this, load] { Complete(*load); }});
}

void HotScriptMgr::Complete(Load& load) {
    m_isLoaded = load.hasSucceeded;
    // A failed load leaves a running game its domain.
    if (load.domain && (m_isLoaded || m_domains.empty())) {
        const ScriptLock lock;
        s_appdomain = m_domains.emplace_back(std::move(load.domain)).get();
    }
    if (loadDllCompleted) loadDllCompleted();
}

void HotScriptMgr::Describe(TypeBuilder<HotScriptMgr>& type) {
    ResetAtShutdown(appQuit, s_appdomain);
    DescribeSingleton(type)
        .StaticField("appQuit", &appQuit)
        .StaticField("DLL_ABNAME", &DLL_ABNAME)
        .Field("loadDllCompleted", &HotScriptMgr::loadDllCompleted)
        .Property("isLoaded", &HotScriptMgr::isLoaded);
    type.StaticProperty("Appdomain", &Appdomain).AnyThread();
}

}  // namespace Zarn
