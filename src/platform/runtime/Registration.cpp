/*
 * Makes the runtime's own types known to the type registry, threads among them, and gives the log
 * its source of script stack traces.
 */
#include "platform/runtime/Registration.h"

#include "platform/base/Log.h"
#include "platform/base/Thread.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/runtime/lua/Failures.h"

namespace Zarn::Platform {
namespace {

/// The two calls that block let the other threads run script code meanwhile.
void RegisterThread() {
    auto type = Register<Thread>("Thread");
    type.Threads(ThreadUse::Anywhere).Constructor<Action>();
    type.Method("Start", &Thread::Start).Method("Abort", &Thread::Abort).Property("IsAlive", &Thread::IsAlive);
    type.StaticProperty("IsMain", &Thread::IsMain);
    type.Method("Join", [](Thread& self, double seconds) {
        // Lasts until the lambda returns, so the script lock is free for the whole wait. Held on
        // to, it would keep a joined thread that needs it from ever finishing.
        const ScriptLock::Pause pause;
        return self.Join(seconds);
    });
    // Lets a script call `Join` without an argument, which then waits for practically as long as
    // it takes.
    type.Defaults(std::numeric_limits<double>::max());
    type.StaticMethod("Sleep", [](int milliseconds) {
        const ScriptLock::Pause pause;
        Thread::Sleep(milliseconds);
    });
}

}  // namespace

void RegisterRuntimeTypes() {
    Register<ScriptType>("ScriptType").Threads(ThreadUse::Anywhere).Method("ToString", &ScriptType::name);
    Register<ScriptObject>("ScriptObject");
    Register<ScriptDomain>("ScriptDomain");
    Register<IAdaptorObject>("IAdaptorObject").Base<Comparable>();
    Register<Lua::CaughtError>("CaughtError");
    RegisterThread();
    Log::SetScriptStackSource(&Lua::RunningStackTrace);
}

}  // namespace Zarn::Platform
