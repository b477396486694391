/*
 * Keeps released records for reuse in one table of stores, keyed by the record's exact class.
 * Taking and releasing find or make the store under the table's lock, then work on it under the
 * store's own lock. A flag in the record follows it: set while it is parked, cleared when it is
 * taken or dropped.
 */
#include "core/pools/ReferencePool.h"

#include <deque>
#include <map>
#include <mutex>
#include <typeindex>

#include "platform/base/text/Format.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn {
namespace {

const Type& InternalCheckReferenceType(const Type* type) {
    if (!type) throw Error("Reference type is invalid.");
    if (type->kind() != TypeKind::Class || type->isValueType() || type->shape().isAbstract) {
        throw Error("Reference type is not a non-abstract class type.");
    }
    if (!type->IsA(TypeOf<IReference>())) throw Error(Format("Reference type '{0}' is invalid.", type->fullName()));
    return *type;
}

}  // namespace

class ReferencePool::ReferenceCollection {
public:
    std::shared_ptr<IReference> Take() {
        const std::lock_guard lock(m_mutex);
        if (m_references.empty()) return nullptr;
        std::shared_ptr<IReference> oldest = std::move(m_references.front());
        m_references.pop_front();
        oldest->m_isPooled = false;
        return oldest;
    }

    void Release(std::shared_ptr<IReference> reference) {
        // Runs before the lock is taken, since the mutex is not recursive and a Clear may itself
        // release records of this class.
        reference->Clear();
        const std::lock_guard lock(m_mutex);
        // Sets and tests in one step: a second release finds true and throws before the push, so
        // no record is queued twice.
        if (std::exchange(reference->m_isPooled, true)) throw Error("The reference has been released.");
        m_references.push_back(std::move(reference));
    }

    void RemoveAll() {
        const std::lock_guard lock(m_mutex);
        // Callers may still hold a dropped record, and with the flag left set its next release
        // would throw.
        for (const auto& reference : m_references) reference->m_isPooled = false;
        m_references.clear();
    }

private:
    std::mutex m_mutex;
    std::deque<std::shared_ptr<IReference>> m_references;
};

/// Its lock is taken before a collection's, never after.
struct ReferencePool::Table {
    std::mutex mutex;
    std::map<std::type_index, std::shared_ptr<ReferenceCollection>> collections;
};

ReferencePool::Table& ReferencePool::TheTable() {
    static Table table;
    return table;
}

std::shared_ptr<ReferencePool::ReferenceCollection> ReferencePool::GetReferenceCollection(const std::type_info& type) {
    const std::lock_guard lock(TheTable().mutex);
    // A first lookup adds the class, so even taking from or emptying an unused class raises Count
    // by one.
    auto& collection = TheTable().collections[type];
    if (!collection) collection = std::make_shared<ReferenceCollection>();
    // Shared ownership keeps the store alive for the caller even if ClearAll drops it from the
    // table meanwhile.
    return collection;
}

int ReferencePool::Count() {
    const std::lock_guard lock(TheTable().mutex);
    return static_cast<int>(TheTable().collections.size());
}

void ReferencePool::ClearAll() {
    const std::lock_guard lock(TheTable().mutex);
    for (const auto& [type, collection] : TheTable().collections) collection->RemoveAll();
    TheTable().collections.clear();
}

std::shared_ptr<IReference> ReferencePool::Take(const std::type_info& type) {
    return GetReferenceCollection(type)->Take();
}

void ReferencePool::Empty(const std::type_info& type) {
    GetReferenceCollection(type)->RemoveAll();
}

std::shared_ptr<IReference> ReferencePool::Acquire(const Type* referenceType) {
    const Type& type = InternalCheckReferenceType(referenceType);
    std::shared_ptr<IReference> pooled = Take(type.native());
    return pooled ? pooled : type.Create({}).As<std::shared_ptr<IReference>>();
}

void ReferencePool::Release(std::shared_ptr<IReference> reference) {
    if (!reference) throw Error("Reference is invalid.");
    // Through a reference to a polymorphic class typeid gives the dynamic class, so a record
    // released as its base still goes to its own class's store.
    const IReference& record = *reference;
    GetReferenceCollection(typeid(record))->Release(std::move(reference));
}

void ReferencePool::RemoveAll(const Type* referenceType) {
    Empty(InternalCheckReferenceType(referenceType).native());
}

void ReferencePool::Describe(TypeBuilder<ReferencePool>& type) {
    // The table is static and would otherwise keep its records past the engine's shutdown.
    Engine::AtEveryShutdown(&ClearAll);
    type.StaticProperty("Count", &Count)
        .StaticMethod("ClearAll", &ClearAll)
        .StaticMethod("Release", &Release)
        .StaticMethod("Acquire", [](const Type* referenceType) { return Acquire(referenceType); })
        .StaticMethod("RemoveAll", [](const Type* referenceType) { RemoveAll(referenceType); });
}

}  // namespace Zarn
