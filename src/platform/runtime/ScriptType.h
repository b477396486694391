#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Zarn::Platform {

class ScriptType;

/// A method of a script class. A pointer to one is a handle that stays valid as long as its class.
struct ScriptMethod {
    std::string name;
    int parameterCount = 0;               ///< Without `self`.
    bool isVariadic = false;              ///< It takes any more.
    std::vector<std::string> clickPaths;  ///< Given by `onClick`.
    const ScriptType* owner = nullptr;
    int function = 0;  ///< Where the interpreter keeps it; 0 once the script has taken it away.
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

    /// The first of that name that this class itself declares, or null.
    const ScriptMethod* FindMethod(std::string_view name) const;
    /// The method that a call with that many arguments runs, inherited ones included. A Lua function takes any number
    /// of arguments, so where the class and its bases define one function of that name, that is it, whatever it
    /// declares. Only several of one name are told apart by their count; when none of them fits, it is null, and a
    /// warning says so once.
    const ScriptMethod* FindMethod(std::string_view name, int parameterCount) const;
    ScriptProperty FindProperty(std::string_view name) const;

    // What the interpreter records as script code declares it, under the script lock.

    void Declare(std::vector<const ScriptType*> bases);
    /// The one with these parameters, made if it is new.
    ScriptMethod& DeclareMethod(const std::string& name, int parameterCount, bool isVariadic);
    std::vector<ScriptMethod*> Overloads(std::string_view name) const;
    void DeclareField(ScriptField field);

    int classValue = 0;  ///< Where the interpreter keeps what script code sees as the class.

private:
    struct OverloadSearch;

    [[gnu::noinline, gnu::cold]] void WarnOnce(std::string_view name, int parameterCount) const;

    std::string m_name;
    bool m_isDeclared = false;
    std::vector<const ScriptType*> m_bases;
    std::deque<ScriptMethod> m_methods;
    NameMap<std::vector<ScriptMethod*>> m_overloads;
    std::vector<ScriptField> m_fields;
    mutable std::set<std::pair<std::string, int>, std::less<>> m_unfitCalls;  ///< Already warned of.
};

}  // namespace Zarn::Platform
