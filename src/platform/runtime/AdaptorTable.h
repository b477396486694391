#pragma once

#include <map>
#include <span>

#include "platform/runtime/CrossBindingAdaptor.h"
#include "platform/runtime/ScriptType.h"

namespace Zarn::Platform {

/// A domain's registration records, and which of them serves a script class. Under the script lock.
class AdaptorTable {
public:
    void Add(std::unique_ptr<CrossBindingAdaptor> record);
    std::span<const std::unique_ptr<CrossBindingAdaptor>> records() const { return m_records; }

    /// The record whose adaptor object is a `wanted`, for a type that the class names; or null.
    const CrossBindingAdaptor* Find(const ScriptType& type, const Type& wanted);
    /// Raises an `InvalidCastError` that says what is missing.
    const CrossBindingAdaptor& Require(const ScriptType& type, const Type& wanted);

    /// The registered type that a class's base names, without regard to its namespace; or null.
    static const Type* HostTypeNamed(std::string_view baseName);
    /// Whether a class that names this base says that it is a `type`.
    static bool Names(std::string_view baseName, const Type& type);
    bool Knows(std::string_view baseName) const;

private:
    std::vector<std::unique_ptr<CrossBindingAdaptor>> m_records;
    std::map<std::pair<const ScriptType*, const Type*>, const CrossBindingAdaptor*> m_found;
};

}  // namespace Zarn::Platform
