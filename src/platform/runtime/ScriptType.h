#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Zarn::Platform {

class ScriptType;

/// A name that a script class sets to a function. A pointer to one is a handle that stays valid as long as its class.
///
/// As in any Lua table, the name holds one function: assigning it again replaces the function, and a handle held
/// meanwhile calls the new one. What it declares describes the function that the name holds now.
struct ScriptMethod {
    std::string name;
    int parameterCount = 0;               ///< Without `self`.
    bool isVariadic = false;              ///< It takes any more.
    std::vector<std::string> clickPaths;  ///< Given by `onClick`, and kept when a patch replaces the function.
    const ScriptType* owner = nullptr;
    int function = 0;   ///< Where the interpreter keeps it; 0 while the name holds no function.
    int nameValue = 0;  ///< Where the interpreter keeps the name, so as not to look it up at each call.
    /// The name holds another value, which hides a base's function of that name.
    bool hidesBase = false;
};

/// A property is its accessor methods, "get_" and "set_" before its name. Either may be missing.
struct ScriptProperty {
    const ScriptMethod* getter = nullptr;
    const ScriptMethod* setter = nullptr;
};

/// A field that its class declares with `bind` or `field`. Other fields need no declaration and are not listed.
struct ScriptField {
    std::string name;
    std::string typeName;  ///< A script class or a host type.
    bool isList = false;   ///< It holds a sequence of that type.
    std::optional<std::string> bindPath;
};

/// Lets a map with text keys be searched without a copy of the name.
struct NameHash : std::hash<std::string_view> {
    using is_transparent = void;
};
template <class T>
using NameMap = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

/// A script class. It lives as long as its domain or any of that domain's objects. Any thread.
///
/// A base that no script declares, such as a host interface, is an empty class of that name.
class ScriptType {
public:
    explicit ScriptType(std::string name) : m_name(std::move(name)) {}

    const std::string& name() const { return m_name; }
    bool isDeclared() const { return m_isDeclared; }
    /// This class and everything that it derives from, nearest first.
    std::vector<const ScriptType*> lineage() const;
    /// Whether it is the class of that name or derives from it.
    bool IsA(std::string_view name) const;

    /// Its own in the order of their declaration, then the inherited ones that those do not hide.
    std::vector<ScriptField> fields() const;
    std::vector<const ScriptMethod*> methods() const;

    /// The function that `object:name(...)` runs on an object of this class, as Lua finds it: the nearest class that
    /// sets the name decides, so a derived class's function hides its base's. Null when that is no function. An
    /// object's own field comes before all of these; `ScriptObject::Invoke` by name sees it.
    const ScriptMethod* FindMethod(std::string_view name) const;
    /// The same: a Lua function takes any number of arguments, so the count that a lookup names is met by whatever
    /// function the name holds.
    const ScriptMethod* FindMethod(std::string_view name, int /*parameterCount*/) const { return FindMethod(name); }
    ScriptProperty FindProperty(std::string_view name) const;

    // What the interpreter records as script code assigns to the class, under the script lock.

    void Declare(std::vector<const ScriptType*> bases);
    /// The class's own method of that name, made if it is new, now holding a function with these parameters.
    ScriptMethod& DeclareMethod(const std::string& name, int parameterCount, bool isVariadic);
    /// The class's own method of that name, or null.
    ScriptMethod* OwnMethod(std::string_view name) const;
    /// The name now holds no function: nothing, or another value, which hides a base's function. Gives the function
    /// that it held, or 0.
    int ForgetMethod(std::string_view name, bool hidesBase);
    void DeclareField(ScriptField field);

    int classValue = 0;    ///< Where the interpreter keeps what script code sees as the class.
    int membersValue = 0;  ///< Where it keeps the table in which objects of the class find their members.

private:
    const ScriptMethod* Resolve(std::string_view name, bool& isSet) const;

    std::string m_name;
    bool m_isDeclared = false;
    std::vector<const ScriptType*> m_bases;
    std::deque<ScriptMethod> m_methods;  ///< In the order of their first assignment.
    NameMap<ScriptMethod*> m_methodsByName;
    std::vector<ScriptField> m_fields;
    // The last method found, as long as no class has changed since. A host that calls by name asks for the same few.
    mutable const ScriptMethod* m_lastFound = nullptr;
    mutable std::uint64_t m_lastFoundIn = 0;
    static inline std::uint64_t s_changes = 1;  ///< Of any class; under the script lock.
};

}  // namespace Zarn::Platform
