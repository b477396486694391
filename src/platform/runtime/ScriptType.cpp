#include "platform/runtime/ScriptType.h"

#include <algorithm>
#include <utility>

#include "platform/base/Errors.h"
#include "platform/base/text/Format.h"
#include "platform/runtime/ScriptLock.h"
#include "platform/runtime/lua/ClassMembers.h"
#include "platform/runtime/lua/ScriptFunction.h"

namespace Zarn::Platform {

std::vector<const ScriptType*> ScriptType::lineage() const {
    const ScriptLock lock;
    std::vector<const ScriptType*> lineage{this};
    for (const ScriptType* base : m_bases) {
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
    method.parameterCount = std::max(info.nparams - 1, 0);
    method.isVariadic = info.isvararg != 0;
    if (!method.nameValue) method.nameValue = m_interpreter->Keep(lua, nameAt);
    return &method;
}

ScriptProperty ScriptType::FindProperty(std::string_view name) const {
    return {FindMethod("get_" + std::string(name)), FindMethod("set_" + std::string(name))};
}

void ScriptType::Declare(std::vector<const ScriptType*> bases, std::string where) {
    if (m_isDeclared)
        throw InvalidOperationError(
            Format("The class {0} is declared twice, at {1} and at {2}. To reach a class that "
                   "exists, use require with its file or typeof(\"{0}\").",
                   m_name, m_declaredAt, where));
    if (std::ranges::any_of(bases, [&](const ScriptType* base) { return base->IsA(m_name); }))
        throw InvalidOperationError("The class " + m_name + " derives from itself.");
    m_isDeclared = true;
    m_declaredAt = std::move(where);
    m_bases = std::move(bases);
}

ScriptMethod& ScriptType::DeclareMethod(std::string_view name) const {
    if (ScriptMethod* method = OwnMethod(name)) return *method;
    ScriptMethod& method = m_methods.emplace_back(ScriptMethod{.name = std::string(name), .owner = this});
    m_methodsByName.emplace(method.name, &method);
    return method;
}

ScriptMethod* ScriptType::OwnMethod(std::string_view name) const {
    const auto found = m_methodsByName.find(name);
    return found == m_methodsByName.end() ? nullptr : found->second;
}

void ScriptType::DeclareField(ScriptField field) {
    std::erase_if(m_fields, [&](const ScriptField& earlier) { return earlier.name == field.name; });
    m_fields.push_back(std::move(field));
}

}  // namespace Zarn::Platform
