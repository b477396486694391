#pragma once

#include <atomic>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/reflect/Type.h"

namespace Zarn::Platform {

/// Every type of the process. Each folder fills it through one registration function, before any thread reads it.
class TypeRegistry {
public:
    /// By name or by full name; null when no such type is registered.
    static const Type* Find(std::string_view name);
    /// The description of a C++ class, when it has one.
    static const Type* Find(const std::type_info& native);
    /// A list of that element type which some C++ code mentions, or null.
    static const Type* FindListOf(const Type& element);
    /// The registered types, in the order of their registration.
    static std::vector<const Type*> All();

    /// Behind `TypeOf`: makes the type's record at its first mention, and remembers it in `slot`.
    static const Type& Intern(std::atomic<const Type*>& slot, const std::type_info& native, void (*setUp)(Type&));
    /// Behind `Register`. Two types cannot share a name.
    static void Publish(const Type& type);
};

}  // namespace Zarn::Platform
