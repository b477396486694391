#pragma once

#include <optional>

#include "platform/reflect/Value.h"

namespace Zarn::Platform {

/// A boxed list of any element type. Every use checks that the list still exists and that the index lies in it.
class ListView {
public:
    /// Raises `InvalidCastError` unless `list` is a list.
    explicit ListView(Value list);

    const Value& value() const { return m_list; }
    int Count() const { return static_cast<int>(access().count(list())); }
    Value Get(int index) const { return access().get(list(), CheckIndex(index, Count())); }
    void Set(int index, const Value& element) const { access().set(list(), CheckIndex(index, Count()), element); }
    void Add(const Value& element) const { Insert(Count(), element); }
    void Insert(int index, const Value& element) const {
        access().insert(list(), CheckIndex(index, Count() + 1), element);
    }
    void RemoveAt(int index) const { access().erase(list(), CheckIndex(index, Count()), 1); }
    void Clear() const { access().erase(list(), 0, Count()); }

private:
    const ListAccess& access() const { return m_list.type()->shape().list; }
    void* list() const { return m_list.Address(*m_list.type()); }

    Value m_list;
};

/// The same for a boxed map.
class MapView {
public:
    explicit MapView(Value map);

    const Value& value() const { return m_map; }
    int Count() const { return static_cast<int>(access().count(map())); }
    Values Keys() const;
    std::optional<Value> TryGet(const Value& key) const;
    /// Raises `KeyNotFoundError`.
    Value Get(const Value& key) const;
    void Set(const Value& key, const Value& value) const { access().set(map(), key, value); }
    bool Remove(const Value& key) const { return access().erase(map(), key); }

private:
    const MapAccess& access() const { return m_map.type()->shape().map; }
    void* map() const { return m_map.Address(*m_map.type()); }

    Value m_map;
};

}  // namespace Zarn::Platform
