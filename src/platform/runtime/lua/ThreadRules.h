#pragma once

// What script code may touch off the main thread: members marked `AnyThread`, value types, and data that the host does
// not share (see `ThreadUse`). Anything else raises `InvalidOperationError`.

#include "platform/base/Thread.h"
#include "platform/reflect/Members.h"

namespace Zarn::Platform::Lua {

void CheckOffMainThread(const Member& member, const Value& self);

inline void RequireThreadFor(const Member& member, const Value& self) {
    if (!member.anyThread && !Thread::IsMain()) CheckOffMainThread(member, self);
}

/// For an argument, and for the list or map that is about to be read or changed.
void RequireThreadFor(const Value& value);

}  // namespace Zarn::Platform::Lua
