#include "platform/runtime/ScriptType.h"

#include <algorithm>

#include "platform/base/Errors.h"
#include "platform/base/Log.h"
#include "platform/base/text/Format.h"
#include "platform/runtime/ScriptLock.h"

namespace Zarn::Platform {

/// Walks a class and its bases, nearest first, as the interpreter resolves a name: a nearer class's method hides a
/// farther one's with the same parameters.
struct ScriptType::OverloadSearch {
    std::string_view name;
    int parameterCount;
    const ScriptMethod* first = nullptr;
    const ScriptMethod* exact = nullptr;
    const ScriptMethod* variadic = nullptr;  ///< One that takes at most `parameterCount` and any more.
    bool isOverloaded = false;

    /// Stops at a method with exactly that many parameters, which is the one whatever else there is.
    void Visit(const ScriptType& type) {
        if (const auto own = type.m_overloads.find(name); own != type.m_overloads.end()) {
            for (const ScriptMethod* method : own->second) {
                if (method->function) Note(*method);
                if (exact) return;
            }
        }
        for (auto base = type.m_bases.begin(); !exact && base != type.m_bases.end(); ++base) Visit(**base);
    }

    void Note(const ScriptMethod& method) {
        if (!first) first = &method;
        isOverloaded =
            isOverloaded || method.parameterCount != first->parameterCount || method.isVariadic != first->isVariadic;
        if (method.isVariadic) {
            if (!variadic && method.parameterCount <= parameterCount) variadic = &method;
        } else if (!exact && method.parameterCount == parameterCount) {
            exact = &method;
        }
    }
};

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
            if (FindMethod(method.name, method.parameterCount) == &method) methods.push_back(&method);
        }
    }
    return methods;
}

const ScriptMethod* ScriptType::FindMethod(std::string_view name) const {
    const ScriptLock lock;
    for (const ScriptMethod* method : Overloads(name)) {
        if (method->function) return method;
    }
    return nullptr;
}

const ScriptMethod* ScriptType::FindMethod(std::string_view name, int parameterCount) const {
    const ScriptLock lock;
    // The usual case, and the quickest: the class itself declares it with those parameters.
    if (const auto own = m_overloads.find(name); own != m_overloads.end()) {
        for (const ScriptMethod* method : own->second) {
            if (method->function && !method->isVariadic && method->parameterCount == parameterCount) return method;
        }
    }
    OverloadSearch search{.name = name, .parameterCount = parameterCount};
    search.Visit(*this);
    if (search.exact) return search.exact;
    if (!search.isOverloaded) return search.first;
    if (search.variadic) return search.variadic;
    WarnOnce(name, parameterCount);
    return nullptr;
}

void ScriptType::WarnOnce(std::string_view name, int parameterCount) const {
    if (m_unfitCalls.emplace(name, parameterCount).second)
        Log::Warning(
            Format("{0} has several methods {1}, and none takes {2} arguments.", m_name, name, parameterCount));
}

ScriptProperty ScriptType::FindProperty(std::string_view name) const {
    return {FindMethod("get_" + std::string(name), 0), FindMethod("set_" + std::string(name), 1)};
}

void ScriptType::Declare(std::vector<const ScriptType*> bases) {
    if (m_isDeclared) throw InvalidOperationError("The class " + m_name + " is declared twice.");
    if (std::ranges::any_of(bases, [&](const ScriptType* base) { return base->IsA(m_name); }))
        throw InvalidOperationError("The class " + m_name + " derives from itself.");
    m_isDeclared = true;
    m_bases = std::move(bases);
}

ScriptMethod& ScriptType::DeclareMethod(const std::string& name, int parameterCount, bool isVariadic) {
    std::vector<ScriptMethod*>& overloads = m_overloads[name];
    for (ScriptMethod* method : overloads) {
        if (method->parameterCount == parameterCount && method->isVariadic == isVariadic) return *method;
    }
    m_methods.push_back({.name = name, .parameterCount = parameterCount, .isVariadic = isVariadic, .owner = this});
    return *overloads.emplace_back(&m_methods.back());
}

std::vector<ScriptMethod*> ScriptType::Overloads(std::string_view name) const {
    const auto found = m_overloads.find(name);
    return found == m_overloads.end() ? std::vector<ScriptMethod*>() : found->second;
}

void ScriptType::DeclareField(ScriptField field) {
    std::erase_if(m_fields, [&](const ScriptField& earlier) { return earlier.name == field.name; });
    m_fields.push_back(std::move(field));
}

}  // namespace Zarn::Platform
