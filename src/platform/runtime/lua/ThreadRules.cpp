/*
 * Decides whether a value or member may be used off the main thread, and otherwise calls
 * Thread::RequireMain with a name for the message. A value passes if its type allows any thread or
 * nobody else shares it.
 */
#include "platform/runtime/lua/ThreadRules.h"

namespace Zarn::Platform::Lua {
namespace {

using Holding = Value::Holding;

bool IsUnshared(const Value& value) {
    return value.holding() == Holding::Inline || value.holding() == Holding::Copy ||
           (value.holding() == Holding::Shared && value.owner().use_count() == 1);
}

bool IsSelfContained(const Type& type) {
    return type.isValueType() || type.shape().threadUse != ThreadUse::MainOnly;
}

bool IsSafeAnywhere(const Value& value) {
    return !value.type() || value.type()->shape().threadUse == ThreadUse::Anywhere;
}

}  // namespace

void CheckOffMainThread(const Member& member, const Value& self) {
    // The owner type must qualify first; then a static member passes without looking at self,
    // while an instance member also needs a self that passes.
    if (IsSelfContained(*member.owner) && (member.isStatic || IsSafeAnywhere(self) || IsUnshared(self))) return;
    Thread::RequireMain((member.owner->name() + "." + member.name).c_str());
}

void RequireThreadFor(const Value& value) {
    if (Thread::IsMain() || IsSafeAnywhere(value) || IsUnshared(value)) return;
    Thread::RequireMain(("This " + value.type()->name()).c_str());
}

}  // namespace Zarn::Platform::Lua
