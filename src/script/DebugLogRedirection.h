#pragma once

#include "core/Shell.h"
#include "platform/runtime/ScriptDomain.h"

namespace Zarn {

/// Adds the script's stack trace to what script code logs as information or as an error. Warnings stay as they are.
class DebugLogRedirection {
public:
    static void Register(ScriptDomain& appdomain);
};

}  // namespace Zarn
