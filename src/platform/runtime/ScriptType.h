#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/reflect/Value.h"

namespace Zarn::Platform {

namespace Lua {
class Interpreter;
}

class ScriptType;

/// What the host knows of a function that a script class holds under a name: a handle that stays valid as long as its
/// class. The class's table holds the function itself, and Lua finds it there: a call by handle calls what
/// `object:name(...)` would call at that moment, so a later assignment (a wrap, a hot fix) is what it calls.
struct ScriptMethod {
    std::string name;
    int parameterCount = 0;               ///< Without `self`, of the function that the name held when last looked up.
    bool isVariadic = false;              ///< It takes any more.
    std::vector<std::string> clickPaths;  ///< Given by `onClick`, and kept when a patch replaces the function.
    const ScriptType* owner = nullptr;
    int nameValue = 0;  ///< Where the interpreter keeps the name, so as not to look it up at each call.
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
/// The class is a Lua table that holds its own names, and Lua finds the rest in its bases; this record holds what the
/// host needs besides: the names of its bases, its declared fields and click paths, and the methods that the host
/// looked up. A base that no script declares, such as a host interface, is an empty class of that name.
class ScriptType {
public:
    ScriptType(std::string name, Lua::Interpreter& interpreter)
        : m_name(std::move(name)), m_interpreter(&interpreter) {}

    const std::string& name() const { return m_name; }
    bool isDeclared() const { return m_isDeclared; }
    /// This class and everything that it derives from, nearest first.
    std::vector<const ScriptType*> lineage() const;
    /// The classes that it derives from directly, in the order of their declaration.
    const std::vector<const ScriptType*>& bases() const { return m_bases; }
    /// Whether it is the class of that name or derives from it.
    bool IsA(std::string_view name) const;

    /// Its own in the order of their declaration, then the inherited ones that those do not hide.
    std::vector<ScriptField> fields() const;
    /// The methods of its lineage declared with `onClick`, nearest class first.
    std::vector<const ScriptMethod*> clickMethods() const;

    /// The function that `object:name(...)` runs on an object of this class, as Lua finds it in the class's table and
    /// its bases': the nearest class that holds the name decides, so a derived class's function hides its base's. Null
    /// when that is no function. An object's own field comes before all of these; `ScriptObject::Invoke` sees it.
    const ScriptMethod* FindMethod(std::string_view name) const;
    /// The same: a Lua function takes any number of arguments, so the count that a lookup names is met by whatever
    /// function the name holds.
    const ScriptMethod* FindMethod(std::string_view name, int /*parameterCount*/) const { return FindMethod(name); }
    ScriptProperty FindProperty(std::string_view name) const;

    /// Raises `InvalidCastError`, naming both, unless the value is none or an object of this class or of one derived
    /// from it.
    void RequireInstance(const Value& value) const;
    /// A host list of any values that holds only objects of the class `type`, whatever script code puts in it later:
    /// each element is checked (`RequireInstance`) now and as script code adds or sets it. Under the script lock.
    static Value MakeList(const Value& type, Values elements);
    /// The class whose objects a list of `MakeList` holds, or null for any other list. Under the script lock.
    static const ScriptType* ElementOfList(const Value& list);

    // What the interpreter records as script code declares the class, under the script lock.

    /// `where` is the file and line of the declaration.
    void Declare(std::vector<const ScriptType*> bases, std::string where);
    /// The class's own record of the method of that name, made if it is new.
    ScriptMethod& DeclareMethod(std::string_view name) const;
    /// The class's own record of that name, or null.
    ScriptMethod* OwnMethod(std::string_view name) const;
    void DeclareField(ScriptField field);

    int classValue = 0;  ///< Where the interpreter keeps what script code sees as the class.
    /// Whether finding a name on its objects may run a function: that of properties and indexers, the class's own
    /// `__index`, or the one that looks through several bases, of this class or of one it derives from.
    bool lookupRunsCode = false;

private:
    std::string m_name;
    Lua::Interpreter* m_interpreter;
    bool m_isDeclared = false;
    std::string m_declaredAt;
    std::vector<const ScriptType*> m_bases;
    // Only what `onClick` declared, and what the host looked up: a name that script code sets and clears leaves none.
    mutable std::deque<ScriptMethod> m_methods;
    mutable NameMap<ScriptMethod*> m_methodsByName;
    std::vector<ScriptField> m_fields;
};

}  // namespace Zarn::Platform
