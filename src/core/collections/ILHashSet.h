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
        const auto changing = m_keyList.Changing();
        m_keyList.Reserve();
        const auto [member, isNew] = hashSet.insert(value);
        if (isNew) m_keyList.Insert(m_keyList.Count(), *member);
        return isNew;
    }
    bool Remove(const TValue& value) {
        const auto changing = m_keyList.Changing();
        const auto found = hashSet.find(value);
        if (found == hashSet.end()) return false;
        m_keyList.Remove(*found);
        hashSet.erase(found);
        return true;
    }
    void Clear() {
        const auto changing = m_keyList.Changing();
        m_keyList.Clear();
        hashSet.clear();
    }
    bool Contains(const TValue& value) const {
        const auto asking = m_keyList.Asking();
        return hashSet.contains(value);
    }

    /// At or past the end `GetValue` gives the default and `RemoveAt` false; below 0 is out of range.
    TValue GetValue(int index) const { return index >= Count() ? TValue() : m_keyList.At(index); }
    /// Removes the member at that position itself, even when its `Equals` or `GetHashCode` would now find another.
    bool RemoveAt(int index) {
        if (index >= Count()) return false;
        const auto changing = m_keyList.Changing();
        const TValue held = m_keyList.At(index);
        const auto found = std::ranges::find_if(hashSet, [&](const TValue& member) { return IsSameKey(member, held); });
        if (found != hashSet.end()) hashSet.erase(found);
        m_keyList.Remove(held);
        return true;
    }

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
