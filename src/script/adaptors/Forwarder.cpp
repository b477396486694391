#include "script/adaptors/Forwarder.h"

#include <algorithm>

#include "platform/base/text/Format.h"

namespace Zarn {
namespace {

const ScriptMethod* LookUp(const ScriptType& type, const MethodRule& rule) {
    for (const MethodRule::Lookup& lookup : rule.lookups) {
        if (lookup.name.empty()) break;
        const std::string name = std::string(lookup.prefix).append(lookup.name);
        const ScriptMethod* method =
            lookup.parameterCount == kByName ? type.FindMethod(name) : type.FindMethod(name, lookup.parameterCount);
        if (method) return method;
    }
    return nullptr;
}

auto FindCached(auto& cache, std::string_view key) {
    return std::ranges::find_if(cache, [&](const auto& entry) { return entry.first == key; });
}

}  // namespace

const ScriptObject& Forwarder::instance() const {
    if (!m_instance) throw NullReferenceError("This adaptor stands for no script object.");
    return *m_instance;
}

const ScriptMethod* Forwarder::Find(const MethodRule& rule) const {
    if (const auto cached = FindCached(m_methods, rule.key); cached != m_methods.end()) return cached->second;
    const ScriptMethod* method = LookUp(instance().type(), rule);
    if (method || rule.remembersMissing) m_methods.emplace_back(rule.key, method);
    return method;
}

const ScriptMethod& Forwarder::Accessor(std::string_view property, const ScriptMethod* ScriptProperty::* which) const {
    auto cached = FindCached(m_properties, property);
    if (cached == m_properties.end())
        cached = m_properties.emplace(cached, property, instance().type().FindProperty(property));
    if (const ScriptMethod* accessor = cached->second.*which) return *accessor;
    throw NullReferenceError(Format("{0} has no property {1} that can be {2}.", instance().type().name(), property,
                                    which == &ScriptProperty::getter ? "read" : "written"));
}

const ScriptMethod& Forwarder::Indexer(const ScriptMethod*& slot, std::string_view name, int parameterCount) const {
    if (!slot) slot = instance().type().FindMethod(name, parameterCount);
    if (!slot) throw NullReferenceError(Format("{0} has no indexer {1}.", instance().type().name(), name));
    return *slot;
}

}  // namespace Zarn
