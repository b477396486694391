#include "platform/reflect/TypeRegistry.h"

#include <map>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/base/Errors.h"

namespace Zarn::Platform {
namespace {

struct Tables {
    std::recursive_mutex mutex;  ///< Setting one type up mentions others.
    std::unordered_map<std::type_index, std::unique_ptr<Type>> byNative;
    std::map<std::string, const Type*, std::less<>> byName;
    std::vector<const Type*> published;
    /// What `FindListOf` found for each element type, until another type is made.
    std::unordered_map<const Type*, const Type*> listsOf;
};

Tables& TheTables() {
    [[clang::no_destroy]] static Tables tables;
    return tables;
}

}  // namespace

const Type* TypeRegistry::Find(std::string_view name) {
    Tables& tables = TheTables();
    const std::lock_guard lock(tables.mutex);
    const auto found = tables.byName.find(name);
    return found == tables.byName.end() ? nullptr : found->second;
}

const Type* TypeRegistry::Find(const std::type_info& native) {
    Tables& tables = TheTables();
    const std::lock_guard lock(tables.mutex);
    const auto found = tables.byNative.find(native);
    return found != tables.byNative.end() && found->second->isDescribed() ? found->second.get() : nullptr;
}

const Type* TypeRegistry::FindListOf(const Type& element) {
    Tables& tables = TheTables();
    const std::lock_guard lock(tables.mutex);
    const auto known = tables.listsOf.find(&element);
    if (known != tables.listsOf.end()) return known->second;
    const Type* found = nullptr;
    for (const auto& [native, type] : tables.byNative) {
        if (type->kind() != TypeKind::List || type->shape().element.type != &element) continue;
        if (!found || !type->shape().element.nullable) found = type.get();
    }
    tables.listsOf.emplace(&element, found);
    return found;
}

std::vector<const Type*> TypeRegistry::All() {
    Tables& tables = TheTables();
    const std::lock_guard lock(tables.mutex);
    return tables.published;
}

const Type& TypeRegistry::Intern(std::atomic<const Type*>& slot, const std::type_info& native, void (*setUp)(Type&)) {
    Tables& tables = TheTables();
    const std::lock_guard lock(tables.mutex);
    std::unique_ptr<Type>& type = tables.byNative[native];
    if (type) return *type;

    type = std::make_unique<Type>(native);
    setUp(*type);
    tables.listsOf.clear();
    slot.store(type.get(), std::memory_order_release);
    return *type;
}

void TypeRegistry::Publish(const Type& type) {
    Tables& tables = TheTables();
    const std::lock_guard lock(tables.mutex);
    if (!tables.byName.emplace(type.name(), &type).second)
        throw InvalidOperationError("Two types are registered as " + type.name() + ".");
    tables.byName.emplace(type.fullName(), &type);
    tables.published.push_back(&type);
}

}  // namespace Zarn::Platform
