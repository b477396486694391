#pragma once

#include <unordered_set>

#include "core/collections/KeyOrder.h"

namespace Zarn {

/// A set that keeps its members in the order of their arrival; null is an ordinary member. One thread at a time.
template <class TValue>
class ILHashSet {
public:
    /// For lookups. Adding or removing here would go past the order.
    std::unordered_set<TValue> hashSet;

    int Count() const { return static_cast<int>(hashSet.size()); }
    int NonNullCount() const {
        return Count() - static_cast<int>(std::ranges::count_if(hashSet, IsNullReference<TValue>));
    }
    std::shared_ptr<ReadOnlyList<TValue>> KeyList() const { return m_keyList.View(); }

    void Add(const TValue& value) {
        if (!TryAdd(value)) throw Error("元素" + Value(value).ToString() + "已存在");
    }
    bool TryAdd(const TValue& value) {
        if (!hashSet.insert(value).second) return false;
        m_keyList.Insert(m_keyList.Count(), value);
        return true;
    }
    bool Remove(TValue value) {
        if (hashSet.erase(value) == 0) return false;
        m_keyList.Remove(value);
        return true;
    }
    void Clear() {
        m_keyList.Clear();
        hashSet.clear();
    }
    bool Contains(const TValue& value) const { return hashSet.contains(value); }

    /// At or past the end `GetValue` gives the default and `RemoveAt` false; below 0 is out of range.
    TValue GetValue(int index) const { return index >= Count() ? TValue() : m_keyList.At(index); }
    bool RemoveAt(int index) { return index < Count() && Remove(m_keyList.At(index)); }

    static void DescribeOnFirstUse(Type& self) {
        using T = ILHashSet;
        TypeBuilder<T>(self, GenericName<TValue>("ILHashSet"))
            .Threads(ThreadUse::WhileUnshared)
            .Property("Count", &T::Count)
            .Property("NonNullCount", &T::NonNullCount)
            .Property("KeyList", &T::KeyList)
            .Method("Add", &T::Add)
            .Method("TryAdd", &T::TryAdd)
            .Method("Remove", &T::Remove)
            .Method("Clear", &T::Clear)
            .Method("Contains", &T::Contains)
            .Method("GetValue", &T::GetValue)
            .Method("RemoveAt", &T::RemoveAt);
    }

private:
    KeyOrder<TValue> m_keyList;
};

}  // namespace Zarn
