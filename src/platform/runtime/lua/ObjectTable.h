#pragma once

#include "platform/runtime/lua/Interpreter.h"

namespace Zarn::Platform::Lua {

/// Keeps identity across the border: one `ScriptObject` for a script value, one userdata for a host object.
///
/// A `ScriptObject`, with its adaptor objects, belongs to its script value and is collected with it. The pointers that
/// the host gets share a pin, which keeps the value; so neither side is a root for the other once the host lets go.
class ObjectTable {
public:
    static void Open(lua_State* lua);

    static std::shared_ptr<ScriptObject> HandleOf(lua_State* lua, int index);
    /// The adaptor object that `record` makes for the script object at `index`; the same one every time.
    static Value AdaptorOf(lua_State* lua, int index, const CrossBindingAdaptor& record);
    /// False, with nothing pushed, for an object of another domain.
    static bool Push(lua_State* lua, const ScriptObject& object) {
        if (object.m_interpreter.get() != &Interpreter::Of(lua)) return false;
        PushOwn(lua, object);
        return true;
    }
    /// The same on a stack of the object's own interpreter, such as an entry that it made.
    static void PushOwn(lua_State* lua, const ScriptObject& object) {
        lua_rawgeti(lua, LUA_REGISTRYINDEX, object.m_kept);
    }

    static void PushHostObject(lua_State* lua, const Value& value);
};

}  // namespace Zarn::Platform::Lua
