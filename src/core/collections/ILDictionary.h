#pragma once

#include <tuple>
#include <unordered_map>

#include "core/collections/KeyOrder.h"

namespace Zarn {

/// A dictionary that keeps its keys in the order of their arrival. It is walked by position, with `GetKey` and
/// `GetValue`. A null key is an `ArgumentNullError`, and a failed operation changes nothing. One thread at a time.
template <class TKey, class TValue>
class ILDictionary {
public:
    /// For lookups. Adding or removing here would go past the key order.
    std::unordered_map<TKey, TValue> dic;

    int Count() const { return static_cast<int>(dic.size()); }
    int NonNullCount() const {
        return static_cast<int>(
            std::ranges::count_if(dic, [](const auto& entry) { return !IsNullReference(entry.second); }));
    }
    std::shared_ptr<ReadOnlyList<TKey>> KeyList() const { return m_keyList.View(); }

    const TValue& get_Item(const TKey& key) const {
        const auto asking = m_keyList.Asking();
        const auto found = dic.find(Checked(key));
        if (found == dic.end()) throw Error("找不到key:" + Value(key).ToString());
        return found->second;
    }
    /// A key that is present keeps its position.
    void set_Item(const TKey& key, TValue value) {
        const auto changing = m_keyList.Changing();
        m_keyList.Reserve();
        const auto [entry, isNew] = dic.try_emplace(Checked(key), std::move(value));
        if (isNew) {
            m_keyList.Insert(m_keyList.Count(), entry->first);
        } else {
            entry->second = std::move(value);  // NOLINT(bugprone-use-after-move): try_emplace moves only when it adds.
        }
    }

    void Add(const TKey& key, TValue value) { Insert(Count(), key, std::move(value)); }
    void Insert(int index, const TKey& key, TValue value) {
        const auto changing = m_keyList.Changing();
        CheckIndex(index, m_keyList.Count() + 1);
        m_keyList.Reserve();
        const auto [entry, isNew] = dic.try_emplace(Checked(key), std::move(value));
        if (!isNew) throw ArgumentError("The key " + Value(key).ToString() + " has been added already.");
        m_keyList.Insert(index, entry->first);
    }
    bool Remove(const TKey& key) {
        const auto changing = m_keyList.Changing();
        const auto found = dic.find(Checked(key));
        if (found == dic.end()) return false;
        m_keyList.Remove(found->first);
        dic.erase(found);
        return true;
    }
    void Clear() {
        const auto changing = m_keyList.Changing();
        m_keyList.Clear();
        dic.clear();
    }

    /// A missing key gives false and the default value.
    bool TryGetValue(const TKey& key, TValue& value) const {
        const auto asking = m_keyList.Asking();
        const auto found = dic.find(Checked(key));
        value = found == dic.end() ? TValue() : found->second;
        return found != dic.end();
    }
    bool ContainsKey(const TKey& key) const {
        const auto asking = m_keyList.Asking();
        return dic.contains(Checked(key));
    }
    bool ContainsValue(const TValue& value) const {
        const auto asking = m_keyList.Asking();
        return std::ranges::any_of(dic, [&](const auto& entry) { return entry.second == value; });
    }

    TKey GetKey(int index) const { return m_keyList.At(index); }
    /// At or past the end `GetValue` gives the default and `SetValue` does nothing; below 0 is out of range.
    TValue GetValue(int index) const { return index >= Count() ? TValue() : get_Item(m_keyList.At(index)); }
    void SetValue(int index, TValue value) {
        if (index < Count()) set_Item(GetKey(index), std::move(value));
    }
    void SortKeys() {
        const auto changing = m_keyList.Changing();
        m_keyList.Sort();
    }

    static void DescribeOnFirstUse(Type& self) {
        using T = ILDictionary;
        TypeBuilder<T> type(self, GenericName<TKey, TValue>("ILDictionary"));
        type.Threads(ThreadUse::WhileUnshared)
            .Property("Count", &T::Count)
            .Property("NonNullCount", &T::NonNullCount)
            .Property("KeyList", &T::KeyList)
            .Method("get_Item", &T::get_Item)
            .Method("set_Item", &T::set_Item)
            .Method("Add", &T::Add)
            .Method("Insert", &T::Insert)
            .Method("Remove", &T::Remove)
            .Method("Clear", &T::Clear)
            .Method("ContainsKey", &T::ContainsKey)
            .Method("ContainsValue", &T::ContainsValue)
            .Method("GetKey", &T::GetKey)
            .Method("GetValue", &T::GetValue)
            .Method("SetValue", &T::SetValue)
            .Method("SortKeys", &T::SortKeys);
        type.Method("TryGetValue", [](const T& dictionary, const TKey& key) {
            TValue value{};
            const bool found = dictionary.TryGetValue(key, value);
            return std::tuple<bool, TValue>(found, value);
        });
    }

private:
    static const TKey& Checked(const TKey& key) {
        if (IsNullReference(key)) throw ArgumentNullError("The key is null.");
        return key;
    }

    KeyOrder<TKey> m_keyList;
};

}  // namespace Zarn
