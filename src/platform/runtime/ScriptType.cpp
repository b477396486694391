#include "platform/runtime/ScriptType.h"

#include <algorithm>
#include <utility>

#include "platform/base/Errors.h"
#include "platform/runtime/ScriptLock.h"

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

std::vector<const ScriptMethod*> ScriptType::methods() const {
    const ScriptLock lock;
    std::vector<const ScriptMethod*> methods;
    for (const ScriptType* type : lineage()) {
        for (const ScriptMethod& method : type->m_methods) {
            if (FindMethod(method.name) == &method) methods.push_back(&method);
        }
    }
    return methods;
}

const ScriptMethod* ScriptType::FindMethod(std::string_view name) const {
    const ScriptLock lock;
    if (m_lastFound && m_lastFoundIn == s_changes && m_lastFound->name == name) return m_lastFound;
    bool isSet = false;
    const ScriptMethod* found = Resolve(name, isSet);
    if (found) {
        m_lastFound = found;
        m_lastFoundIn = s_changes;
    }
    return found;
}

/// Nearest first, depth first, as the interpreter resolves a name. A class met twice gives the same answer twice.
const ScriptMethod* ScriptType::Resolve(std::string_view name, bool& isSet) const {
    if (const ScriptMethod* own = OwnMethod(name); own && (own->function || own->hidesBase)) {
        isSet = true;
        return own->function ? own : nullptr;
    }
    for (const ScriptType* base : m_bases) {
        const ScriptMethod* found = base->Resolve(name, isSet);
        if (isSet) return found;
    }
    return nullptr;
}

ScriptProperty ScriptType::FindProperty(std::string_view name) const {
    return {FindMethod("get_" + std::string(name)), FindMethod("set_" + std::string(name))};
}

void ScriptType::Declare(std::vector<const ScriptType*> bases) {
    if (m_isDeclared) throw InvalidOperationError("The class " + m_name + " is declared twice.");
    if (std::ranges::any_of(bases, [&](const ScriptType* base) { return base->IsA(m_name); }))
        throw InvalidOperationError("The class " + m_name + " derives from itself.");
    m_isDeclared = true;
    m_bases = std::move(bases);
    ++s_changes;
}

ScriptMethod& ScriptType::DeclareMethod(const std::string& name, int parameterCount, bool isVariadic) {
    ScriptMethod*& method = m_methodsByName[name];
    if (!method) method = &m_methods.emplace_back(ScriptMethod{.name = name, .owner = this});
    method->parameterCount = parameterCount;
    method->isVariadic = isVariadic;
    method->hidesBase = false;
    ++s_changes;
    return *method;
}

int ScriptType::ForgetMethod(std::string_view name, bool hidesBase) {
    ScriptMethod* method = OwnMethod(name);
    if (!method && !hidesBase) return 0;
    if (!method) method = &DeclareMethod(std::string(name), 0, false);
    method->hidesBase = hidesBase;
    ++s_changes;
    return std::exchange(method->function, 0);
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
