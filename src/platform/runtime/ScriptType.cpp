/*
 * Keeps the host's record of each script class and answers questions about it by walking the links
 * to its bases. `Declare` sets those links once, and the name checks and the field and click lists
 * follow them. Method records are made on demand in the class whose table holds the function, so
 * lookups through a base and through a class that inherits from it share one handle. A static
 * table ties checked lists to their element class through weak pointers, so it keeps neither list
 * nor domain alive.
 */
#include "platform/runtime/ScriptType.h"

#include <algorithm>
#include <utility>

#include "platform/base/Errors.h"
#include "platform/base/text/Format.h"
#include "platform/reflect/Boxing.h"
#include "platform/runtime/ScriptLock.h"
#include "platform/runtime/ScriptObject.h"
#include "platform/runtime/lua/ClassMembers.h"
#include "platform/runtime/lua/ScriptFunction.h"

namespace Zarn::Platform {
namespace {

/// A list of `MakeList`. Neither pointer owns: the list belongs to whoever holds it, and the class to its domain.
struct ListOfClass {
    std::weak_ptr<const void> list;
    std::weak_ptr<const void> domain;
    const ScriptType* type;
};

/// By the address of the list's elements; under the script lock.
std::unordered_map<const void*, ListOfClass> s_listsOfClasses;
std::size_t s_prunedAt = 0;

void ForgetExpiredLists() {
    std::erase_if(s_listsOfClasses, [](const auto& entry) { return entry.second.list.expired(); });
    s_prunedAt = s_listsOfClasses.size();
}

}  // namespace

std::vector<const ScriptType*> ScriptType::lineage() const {
    const ScriptLock lock;
    std::vector<const ScriptType*> lineage{this};
    for (const ScriptType* base : m_bases) {
        // Depth first, with a shared base kept where it is first met: for D from B and C, both
        // from A, this gives D, B, A, C. Each call takes the script lock again, so that lock must
        // allow nesting.
        for (const ScriptType* ancestor : base->lineage()) {
            if (std::ranges::find(lineage, ancestor) == lineage.end()) lineage.push_back(ancestor);
        }
    }
    return lineage;
}

bool ScriptType::IsA(std::string_view name) const {
    const ScriptLock lock;
    return m_name == name || std::ranges::any_of(m_bases, [&](const ScriptType* base) { return base->IsA(name); });
}

std::vector<ScriptField> ScriptType::fields() const {
    const ScriptLock lock;
    std::vector<ScriptField> fields;
    for (const ScriptType* type : lineage()) {
        for (const ScriptField& field : type->m_fields) {
            if (std::ranges::find(fields, field.name, &ScriptField::name) == fields.end()) fields.push_back(field);
        }
    }
    return fields;
}

std::vector<const ScriptMethod*> ScriptType::clickMethods() const {
    const ScriptLock lock;
    std::vector<const ScriptMethod*> methods;
    for (const ScriptType* type : lineage()) {
        for (const ScriptMethod& method : type->m_methods) {
            if (!method.clickPaths.empty()) methods.push_back(&method);
        }
    }
    return methods;
}

const ScriptMethod* ScriptType::FindMethod(std::string_view name) const {
    const Lua::Entry entry(*m_interpreter);
    lua_State* lua = entry.lua();
    Lua::PushText(lua, name);
    const int nameAt = lua_gettop(lua);
    const ScriptType* owner = Lua::PushClassMember(lua, *this, nameAt);
    if (!owner || !lua_isfunction(lua, -1)) return nullptr;
    ScriptMethod& method = owner->DeclareMethod(name);
    const lua_Debug info = Lua::InspectFunction(lua, -1);
    // Refreshed at each lookup, since the name may hold another function by now. One written with
    // `self` and two more parameters has 3 and counts 2; one that declares none would give -1,
    // hence the floor of 0.
    method.parameterCount = std::max(info.nparams - 1, 0);
    method.isVariadic = info.isvararg != 0;
    if (!method.nameValue) method.nameValue = m_interpreter->Keep(lua, nameAt);
    return &method;
}

ScriptProperty ScriptType::FindProperty(std::string_view name) const {
    return {FindMethod("get_" + std::string(name)), FindMethod("set_" + std::string(name))};
}

void ScriptType::RequireInstance(const Value& value) const {
    if (value.IsNull()) return;
    const auto* object = value.TryGet<ScriptObject>();
    if (object && object->hasType() && object->type().IsA(m_name)) return;
    const std::string given = !object             ? value.type()->name()
                              : object->hasType() ? object->type().name()
                                                  : "a plain table or function";
    throw InvalidCastError("Expected " + m_name + ", got " + given + ".");
}

Value ScriptType::MakeList(const Value& type, Values elements) {
    const ScriptType& element = type.Get<ScriptType>();
    for (const Value& value : elements) element.RequireInstance(value);
    auto list = std::make_shared<Values>(std::move(elements));
    Value made = Value::OfObject(TypeOf<Values>(), list.get(), list, Value::Holding::Shared);
    const ScriptLock lock;
    // The survivors of a sweep set the next threshold: the first runs at 64 entries, and after one
    // that leaves 40 the next waits for 144, so the cost per list stays small.
    if (s_listsOfClasses.size() >= 2 * s_prunedAt + 64) ForgetExpiredLists();
    s_listsOfClasses[list.get()] = {list, type.owner(), &element};
    return made;
}

const ScriptType* ScriptType::ElementOfList(const Value& list) {
    if (s_listsOfClasses.empty()) [[likely]]
        return nullptr;
    const auto found = s_listsOfClasses.find(list.data());
    if (found == s_listsOfClasses.end()) return nullptr;
    const ListOfClass& entry = found->second;
    // An address alone does not identify the list, so the owners must match too: when neither
    // orders before the other, they share one control block.
    const bool isSameList = !entry.list.owner_before(list.owner()) && !list.owner().owner_before(entry.list);
    // A list can outlive the domain of its class, and `type` would dangle from then on.
    if (!isSameList || entry.list.expired() || entry.domain.expired()) return nullptr;
    return entry.type;
}

void ScriptType::Declare(std::vector<const ScriptType*> bases, std::string where) {
    if (m_isDeclared)
        throw InvalidOperationError(
            Format("The class {0} is declared twice, at {1} and at {2}. To reach a class that "
                   "exists, use require with its file or typeof(\"{0}\").",
                   m_name, m_declaredAt, where));
    // Keeps the bases free of cycles, on which `lineage` and `IsA` would recurse without end: once
    // A derives from B, declaring B from A stops here. Both checks precede the first change, so a
    // throw leaves the record as it was.
    if (std::ranges::any_of(bases, [&](const ScriptType* base) { return base->IsA(m_name); }))
        throw InvalidOperationError("The class " + m_name + " derives from itself.");
    m_isDeclared = true;
    m_declaredAt = std::move(where);
    m_bases = std::move(bases);
}

ScriptMethod& ScriptType::DeclareMethod(std::string_view name) const {
    if (ScriptMethod* method = OwnMethod(name)) return *method;
    // A deque leaves its elements in place as it grows at the end, so handles already given out
    // and the pointers in the name map stay valid.
    ScriptMethod& method = m_methods.emplace_back(ScriptMethod{.name = std::string(name), .owner = this});
    m_methodsByName.emplace(method.name, &method);
    return method;
}

ScriptMethod* ScriptType::OwnMethod(std::string_view name) const {
    const auto found = m_methodsByName.find(name);
    return found == m_methodsByName.end() ? nullptr : found->second;
}

void ScriptType::DeclareField(ScriptField field) {
    // A repeated declaration replaces the earlier one and moves to the end of the order.
    std::erase_if(m_fields, [&](const ScriptField& earlier) { return earlier.name == field.name; });
    m_fields.push_back(std::move(field));
}

}  // namespace Zarn::Platform
