/*
 * Chooses the adaptor record for a script class by comparing the base names in its lineage with
 * the names of host types. `Find` tries the bases in turn and remembers each hit by script type
 * and wanted type; `Require` turns a miss into an error.
 */
#include "platform/runtime/AdaptorTable.h"

#include <algorithm>

#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"

namespace Zarn::Platform {
namespace {

std::string_view Family(std::string_view name) {
    return name.substr(0, name.find('<'));
}

// Looks for the last dot only ahead of the type arguments: "System.IList<My.Item>" becomes
// "IList<My.Item>". Without a dot, `npos` + 1 wraps to 0 and the whole name stays.
std::string WithoutNamespace(std::string_view name) {
    return Strings::Replace(name.substr(Family(name).rfind('.') + 1), " ", "");
}

bool Adapts(const CrossBindingAdaptor& record, std::string_view baseName) {
    if (const Type* single = record.AdaptedBaseType()) return AdaptorTable::Names(baseName, *single);
    return std::ranges::any_of(record.AdaptedInterfaces(),
                               [&](const Type* type) { return AdaptorTable::Names(baseName, *type); });
}

/// Where a class names no type arguments and the host asks for none, elements of any type suit every script.
int Generality(const CrossBindingAdaptor& record) {
    // The higher rank wins in `Find`: 2 for no type arguments or two of `Any`, 1 for a single
    // `Any`, 0 for concrete ones.
    const std::string& name = record.AdaptorObjectType().name();
    if (Family(name) == name || Strings::Contains(name, "<Any,Any>")) return 2;
    return Strings::Contains(name, "<Any>") ? 1 : 0;
}

}  // namespace

void AdaptorTable::Add(std::unique_ptr<CrossBindingAdaptor> record) {
    if (!record) throw ArgumentNullError("There is no adaptor to register.");
    m_records.push_back(std::move(record));
    // A new record may outrank one that was found before, so the answers must be worked out again.
    m_found.clear();
}

bool AdaptorTable::Names(std::string_view baseName, const Type& type) {
    const std::string name = WithoutNamespace(baseName);
    const bool isGeneric = Family(type.name()) != type.name();
    // Keeps a base such as "System.Collections.Generic.IEnumerable" from matching a plain
    // `IEnumerable` once its namespace is gone.
    if (!isGeneric && Strings::Contains(baseName, "Generic.")) return false;
    return name == type.name() || name == Family(type.name());
}

const Type* AdaptorTable::HostTypeNamed(std::string_view baseName) {
    return TypeRegistry::Find(WithoutNamespace(baseName));
}

bool AdaptorTable::Knows(std::string_view baseName) const {
    return HostTypeNamed(baseName) ||
           std::ranges::any_of(m_records, [&](const auto& record) { return Adapts(*record, baseName); });
}

const CrossBindingAdaptor* AdaptorTable::Find(const ScriptType& type, const Type& wanted) {
    if (const auto known = m_found.find({&type, &wanted}); known != m_found.end()) return known->second;

    for (const ScriptType* base : type.lineage()) {
        if (base->isDeclared()) continue;
        // The first base with a fitting record decides, even if a later base has a more general
        // one. Among records of equal rank the one added first stays, because only a higher rank
        // replaces it.
        const CrossBindingAdaptor* best = nullptr;
        for (const auto& record : m_records) {
            if (!record->AdaptorObjectType().IsA(wanted) || !Adapts(*record, base->name())) continue;
            if (!best || Generality(*record) > Generality(*best)) best = record.get();
        }
        if (best) return m_found[{&type, &wanted}] = best;
    }
    // A miss is not remembered, so it is searched for again each time.
    return nullptr;
}

const CrossBindingAdaptor& AdaptorTable::Require(const ScriptType& type, const Type& wanted) {
    if (const CrossBindingAdaptor* record = Find(type, wanted)) return *record;
    // Tells a class that does name the wanted type but lacks an adaptor from one that has nothing
    // to do with it.
    const bool namesIt = std::ranges::any_of(
        type.lineage(), [&](const ScriptType* base) { return !base->isDeclared() && Names(base->name(), wanted); });
    throw InvalidCastError(Format(
        namesIt ? "A {1} cannot stand for a {0}: no adaptor is registered for that type." : "Expected {0}, got {1}.",
        wanted.name(), type.name()));
}

}  // namespace Zarn::Platform
