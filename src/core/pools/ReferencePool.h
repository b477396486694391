#pragma once

#include <memory>
#include <typeinfo>

#include "core/Shell.h"

namespace Zarn {

/// A record that `ReferencePool` can reuse.
class IReference {
public:
    IReference() = default;
    IReference(const IReference&) = delete;
    IReference& operator=(const IReference&) = delete;
    virtual ~IReference() = default;

    /// Back to the empty state. The pool calls it whenever the record is given back.
    virtual void Clear() = 0;

private:
    friend class ReferencePool;

    bool m_isPooled = false;  ///< Under its collection's lock; it spares the release a search.
};

/// Reusable records, one first-in first-out store per class. Any thread. Misuse raises a general `Error`.
class ReferencePool {
public:
    /// How many classes have a store.
    static int Count();
    static void ClearAll();

    /// The record that was given back longest ago, or else a new one.
    template <std::derived_from<IReference> T>
    static std::shared_ptr<T> Acquire() {
        std::shared_ptr<IReference> pooled = Take(typeid(T));
        return pooled ? std::static_pointer_cast<T>(std::move(pooled)) : std::make_shared<T>();
    }
    static std::shared_ptr<IReference> Acquire(const Type* referenceType);

    /// Clears the record and stores it under its own class.
    static void Release(std::shared_ptr<IReference> reference);
    /// In order, up to the first that fails.
    static void ReleaseAll(const auto& references) {
        for (const auto& reference : references) Release(reference);
    }

    template <std::derived_from<IReference> T>
    static void RemoveAll() {
        Empty(typeid(T));
    }
    static void RemoveAll(const Type* referenceType);

    static void Describe(TypeBuilder<ReferencePool>& type);

private:
    class ReferenceCollection;
    struct Table;

    static Table& TheTable();
    static std::shared_ptr<ReferenceCollection> GetReferenceCollection(const std::type_info& type);
    static std::shared_ptr<IReference> Take(const std::type_info& type);
    static void Empty(const std::type_info& type);
};

}  // namespace Zarn
