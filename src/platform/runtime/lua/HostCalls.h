#pragma once

#include "platform/runtime/lua/Marshal.h"

namespace Zarn::Platform::Lua {

/// The host methods that one name stands for.
class Overloads {
public:
    /// Those of `methods` with that name; null when there is none. The result lives as long as the process.
    static const Overloads* Find(const std::vector<const Method*>& methods, std::string_view name, bool staticOnly);

    /// Calls the one that fits the values from `first` on, pushes its results and says how many they are.
    int Call(lua_State* lua, const Value& self, int first) const;
    /// For `object:Method(...)`, which is also how a static method is called on an object.
    void PushAsMethod(lua_State* lua) const;
    /// For `Type.Method(...)`.
    void PushAsFunction(lua_State* lua) const;

    const Method& front() const { return *m_methods.front(); }

private:
    const Method& Choose(lua_State* lua, int first) const;

    std::vector<const Method*> m_methods;
};

/// The values from `first` on, as the arguments of a callback of that signature.
Values ReadArguments(lua_State* lua, int first, const Signature& signature);

}  // namespace Zarn::Platform::Lua
