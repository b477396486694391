/*
 * Redirects the script calls of two log methods to handlers that write the message together with
 * the script's own stack trace.
 */
#include "script/DebugLogRedirection.h"

#include "platform/base/Log.h"
#include "platform/reflect/Members.h"

namespace Zarn {
namespace {

void Redirect(ScriptDomain& appdomain, std::string_view methodName, LogKind kind) {
    // The single empty value selects the overload with one argument, so the handler can read
    // arguments[0].
    const Method& method = *TypeOf<Log>().FindMethod(methodName, Values{Value()});
    appdomain.RegisterRedirection(method, [kind](ScriptDomain& domain, std::span<const Value> arguments) {
        Log::Write(kind, arguments[0].ToString(), domain.GetStackTrace());
        return Value();
    });
}

}  // namespace

void DebugLogRedirection::Register(ScriptDomain& appdomain) {
    Redirect(appdomain, "Info", LogKind::Log);
    Redirect(appdomain, "Error", LogKind::Error);
}

}  // namespace Zarn
