#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Shell.h"
#include "platform/base/MergeSort.h"
#include "platform/reflect/GenericName.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

/// Whether `value` is a reference to nothing. A number or a text never is.
template <class T>
bool IsNullReference(const T& value) {
    if constexpr (std::is_same_v<T, Value>) {
        return value.type() == nullptr;
    } else if constexpr (requires { value.lifetime(); }) {
        return value.lifetime() == nullptr;
    } else if constexpr (Boxing<T>::kNullable) {
        return !value;
    } else {
        return false;
    }
}

/// A live, read-only view of a container's key order.
template <class T>
class ReadOnlyList {
public:
    explicit ReadOnlyList(std::shared_ptr<const std::vector<T>> items) : m_items(std::move(items)) {}

    int Count() const { return static_cast<int>(m_items->size()); }
    const T& operator[](int index) const { return (*m_items)[CheckIndex(index, m_items->size())]; }
    auto begin() const { return m_items->begin(); }
    auto end() const { return m_items->end(); }

    static void DescribeOnFirstUse(Type& self) {
        TypeBuilder<ReadOnlyList>(self, GenericName<T>("ReadOnlyList"))
            .Property("Count", &ReadOnlyList::Count)
            .Method("get_Item", &ReadOnlyList::operator[]);
    }

private:
    std::shared_ptr<const std::vector<T>> m_items;
};

/// Whether two keys are the very same one, which asks no script code: numbers and small value types by value, objects
/// by identity.
template <class T>
bool IsSameKey(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, Value>) {
        return a.IsSame(b);
    } else {
        return a == b;
    }
}

/// The order list of `ILDictionary` and `ILHashSet`. It hands out the same view object until a key comes or goes.
///
/// Keys may be objects of script classes, whose `Equals`, `GetHashCode` and `CompareTo` run script code in the middle
/// of an operation. That code may read the container, but an attempt to change it then is an `InvalidOperationError`:
/// `Asking` and `Changing` mark such operations.
template <class T>
class KeyOrder {
public:
    KeyOrder() = default;
    KeyOrder(const KeyOrder& other) { *this = other; }
    KeyOrder& operator=(const KeyOrder& other) {
        Change() = *other.m_keys;
        return *this;
    }

    int Count() const { return static_cast<int>(m_keys->size()); }
    const T& At(int index) const { return (*m_keys)[CheckIndex(index, m_keys->size())]; }

    /// Room for one more key, so that adding it after the hash table took it cannot fail. The room doubles, as the
    /// vector's own would: room for just one more each time would copy every key at every add.
    void Reserve() {
        if (m_keys->size() == m_keys->capacity()) m_keys->reserve(std::max<std::size_t>(8, m_keys->size() * 2));
    }
    void Insert(int index, const T& key) {
        const std::size_t position = CheckIndex(index, m_keys->size() + 1);
        Change().insert(m_keys->begin() + position, key);
    }
    /// Removes the very key that the hash table held, whatever its `Equals` says.
    void Remove(const T& key) {
        const auto found = std::ranges::find_if(*m_keys, [&](const T& held) { return IsSameKey(held, key); });
        if (found != m_keys->end()) Change().erase(found);
    }
    void Clear() { Change().clear(); }

    /// Ascending by `Value::Compare`. An order from script code that is none still leaves each key once, and an error
    /// from it leaves the order as it was.
    void Sort() {
        if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            std::ranges::sort(*m_keys);
        } else {
            MergeSort(*m_keys, [](const T& a, const T& b) { return Value(a).Compare(b) < 0; });
        }
    }

    std::shared_ptr<ReadOnlyList<T>> View() const {
        if (!m_view) m_view = std::make_shared<ReadOnlyList<T>>(m_keys);
        return m_view;
    }

    /// Marks an operation that may run script code through its keys, for as long as it is kept.
    class Question {
    public:
        explicit Question(const KeyOrder& order) : m_order(order) { ++m_order.m_asking; }
        Question(const Question&) = delete;
        Question& operator=(const Question&) = delete;
        ~Question() { --m_order.m_asking; }

    private:
        const KeyOrder& m_order;
    };
    [[nodiscard]] Question Asking() const { return Question(*this); }
    /// The same for an operation that changes the container, which may not start while another one asks.
    [[nodiscard]] Question Changing() const {
        if (m_asking > 0)
            throw InvalidOperationError(
                "A set or dictionary cannot change while it asks its keys' Equals, GetHashCode or CompareTo.");
        return Question(*this);
    }

private:
    std::vector<T>& Change() {
        m_view = nullptr;
        return *m_keys;
    }

    std::shared_ptr<std::vector<T>> m_keys = std::make_shared<std::vector<T>>();
    mutable std::shared_ptr<ReadOnlyList<T>> m_view;
    mutable int m_asking = 0;
};

}  // namespace Zarn
