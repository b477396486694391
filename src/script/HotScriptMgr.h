#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/singleton/SingletonMono.h"
#include "platform/assets/TextAsset.h"
#include "platform/runtime/ScriptDomain.h"

namespace Zarn {

/// The script host. It loads the game's script module on the worker thread and owns the domain from then on.
class HotScriptMgr : public SingletonMono<HotScriptMgr> {
public:
    static inline const std::string DLL_ABNAME = "zarnhotfix_dll";

    /// True until the start-up clears it, and again from the quit on. Meanwhile the shell calls no script code.
    static inline bool appQuit = true;
    /// None before the first load has completed, and replaced by each later one. Any thread.
    static Ref<ScriptDomain> Appdomain();

    /// Runs on the main thread when a load has finished, also when it has failed.
    Action loadDllCompleted;
    /// Whether the last load that finished has succeeded.
    bool isLoaded() const { return m_isLoaded; }

    /// Starts a load from the module's bundle and returns at once.
    void Init() override;
    /// The same from the module's bytes, which must be signed for the package's key.
    void LoadAssembly(std::string dll);

    /// Tells a domain everything that script code needs in order to talk to the shell.
    static void RegisterDelegate(ScriptDomain& appdomain);
    static void RegisterCrossBinding(ScriptDomain& appdomain);

    static void Describe(TypeBuilder<HotScriptMgr>& type);

private:
    struct Load;

    void OnQuit() override { appQuit = true; }
    void OnModuleAsset(const Ref<TextAsset>& module);
    /// `origin` ends the error of a module that is refused, to say which file that was.
    void StartLoad(std::string dll, std::string origin);
    void Complete(Load& load);

    bool m_isLoaded = false;
    /// Earlier ones stay, because their objects and callbacks may still be in use.
    std::vector<std::unique_ptr<ScriptDomain>> m_domains;
};

}  // namespace Zarn
