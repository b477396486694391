#include "script/adaptors/Forwarder.h"

#include <algorithm>

namespace Zarn {
namespace {

auto FindCached(auto& cache, std::string_view key) {
    return std::ranges::find_if(cache, [&](const auto& entry) { return entry.first == key; });
}

}  // namespace

const ScriptObject& Forwarder::instance() const {
    if (!m_instance) throw NullReferenceError("This adaptor stands for no script object.");
    return *m_instance;
}

const Forwarder::Names& Forwarder::NamesOf(const MethodRule& rule) const {
    instance();
    auto cached = FindCached(m_names, rule.key);
    if (cached != m_names.end()) return cached->second;
    Names names;
    for (const MethodRule::Lookup& lookup : rule.lookups) {
        if (lookup.name.empty()) break;
        std::string name = std::string(lookup.prefix).append(lookup.name);
        if (std::ranges::find(names, name) == names.end()) names.push_back(std::move(name));
    }
    return m_names.emplace_back(rule.key, std::move(names)).second;
}

const Forwarder::Names& Forwarder::AccessorNames(std::string_view property, std::string_view accessor) const {
    instance();
    auto& cache = m_accessors[accessor == "set_"];
    auto cached = FindCached(cache, property);
    if (cached != cache.end()) return cached->second;
    return cache.emplace_back(property, Names{std::string(accessor).append(property)}).second;
}

std::string Forwarder::ClassName() const {
    return instance().hasType() ? instance().type().name() : "The object";
}

}  // namespace Zarn
