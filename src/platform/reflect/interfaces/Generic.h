#pragma once

// The typed collection interfaces. They are held by `shared_ptr`, and script classes may implement them. Their elements
// may be absent where those are references, so a text element is a `Generic::Text`.

#include <initializer_list>
#include <optional>

#include "platform/reflect/GenericName.h"
#include "platform/reflect/interfaces/Collections.h"

namespace Zarn::Platform::Generic {

using Text = std::optional<std::string>;

template <class K, class V>
struct KeyValuePair {
    K key;
    V value;
};

/// The interfaces take no plain texts, so theirs go unmarked: "IList<String>".
template <class... T>
std::string InterfaceName(std::string_view family) {
    static_assert((!std::is_same_v<T, std::string> && ...), "Use Generic::Text.");
    return GenericName<T...>(family, NullMarks::Unmarked);
}

void DescribeBare(Type& self, const std::string& name, std::initializer_list<Type::Base> bases);

/// Describes a class by its name and bases alone, which is all that it takes to hand one across and costs next to
/// nothing to compile.
template <class T, class... Bases>
void DescribeAs(Type& self, const std::string& name) {
    DescribeBare(
        self, name,
        {{&TypeOf<Bases>(), [](void* derived) -> void* { return static_cast<Bases*>(static_cast<T*>(derived)); }}...});
}

/// Lets a `Generator` stand for the enumerator `self`.
void AcceptGenerators(Type& self, TypeUse element, Value (*convert)(const Value& generator));

template <class T>
class IEnumerator : public Platform::IEnumerator, public IDisposable {
public:
    virtual T Current() = 0;
    Value UntypedCurrent() override { return Current(); }

    static void DescribeOnFirstUse(Type& self) {
        DescribeAs<IEnumerator, Platform::IEnumerator, IDisposable>(self, InterfaceName<T>("IEnumerator"));
        AcceptGenerators(self, UseOf<T>(), &OfGenerator);
    }

private:
    static Value OfGenerator(const Value& generator);
};

template <class T>
Value IEnumerator<T>::OfGenerator(const Value& generator) {
    struct Typed final : IEnumerator {
        Value source;

        bool MoveNext() override { return source.Get<Generator>().MoveNext(); }
        T Current() override { return source.Get<Generator>().UntypedCurrent().As<T>(); }
        void Reset() override { source.Get<Generator>().Reset(); }
        void Dispose() override {}
    };
    const auto typed = std::make_shared<Typed>();
    typed->source = generator;
    return Value::OfObject(TypeOf<IEnumerator>(), static_cast<IEnumerator*>(typed.get()), typed,
                           Value::Holding::Shared);
}

template <class T>
class IEnumerable : public Platform::IEnumerable {
public:
    virtual std::shared_ptr<IEnumerator<T>> GetEnumerator() = 0;

    auto begin() { return EnumeratorCursor<IEnumerator<T>, &IEnumerator<T>::Current>(GetEnumerator()); }

    static void DescribeOnFirstUse(Type& self) {
        DescribeAs<IEnumerable, Platform::IEnumerable>(self, InterfaceName<T>("IEnumerable"));
    }
};

template <class T>
class ICollection : public IEnumerable<T> {
public:
    virtual int Count() = 0;
    virtual bool IsReadOnly() = 0;
    virtual void Add(const T& item) = 0;
    virtual void Clear() = 0;
    virtual bool Contains(const T& item) = 0;
    /// Overwrites the elements of `array` from `arrayIndex` on.
    virtual void CopyTo(const std::shared_ptr<std::vector<T>>& array, int arrayIndex) = 0;
    virtual bool Remove(const T& item) = 0;

    static void DescribeOnFirstUse(Type& self) {
        DescribeAs<ICollection, IEnumerable<T>>(self, InterfaceName<T>("ICollection"));
    }
};

template <class T>
class IList : public ICollection<T> {
public:
    virtual T get_Item(int index) = 0;
    virtual void set_Item(int index, const T& value) = 0;
    virtual int IndexOf(const T& item) = 0;
    virtual void Insert(int index, const T& item) = 0;
    virtual void RemoveAt(int index) = 0;

    static void DescribeOnFirstUse(Type& self) { DescribeAs<IList, ICollection<T>>(self, InterfaceName<T>("IList")); }
};

template <class K, class V>
class IDictionary : public ICollection<KeyValuePair<K, V>> {
public:
    using Pairs = ICollection<KeyValuePair<K, V>>;
    using Pairs::Add;
    using Pairs::Remove;

    virtual V get_Item(const K& key) = 0;
    virtual void set_Item(const K& key, const V& value) = 0;
    virtual std::shared_ptr<ICollection<K>> Keys() = 0;
    virtual std::shared_ptr<ICollection<V>> Values() = 0;
    virtual bool ContainsKey(const K& key) = 0;
    virtual void Add(const K& key, const V& value) = 0;
    virtual bool Remove(const K& key) = 0;
    /// A missing key gives false and the default value.
    virtual bool TryGetValue(const K& key, V& value) = 0;

    static void DescribeOnFirstUse(Type& self) {
        DescribeAs<IDictionary, Pairs>(self, InterfaceName<K, V>("IDictionary"));
    }
};

template <class T>
class IEquatable {
public:
    virtual ~IEquatable() = default;

    virtual bool Equals(const T& other) = 0;

    static void DescribeOnFirstUse(Type& self) { DescribeAs<IEquatable>(self, InterfaceName<T>("IEquatable")); }
};

template <class T>
class IComparable {
public:
    virtual ~IComparable() = default;

    /// Below, at or above 0.
    virtual int CompareTo(const T& other) = 0;

    static void DescribeOnFirstUse(Type& self) { DescribeAs<IComparable>(self, InterfaceName<T>("IComparable")); }
};

}  // namespace Zarn::Platform::Generic

namespace Zarn::Platform {

/// A pair names itself as an instance of its own.
template <class K, class V>
struct GenericArgument<Generic::KeyValuePair<K, V>> {
    static std::string Name(NullMarks marks) { return GenericName<K, V>("KeyValuePair", marks); }
};

}  // namespace Zarn::Platform

namespace Zarn::Platform {

template <class K, class V>
struct Boxing<Generic::KeyValuePair<K, V>> : BoxingDetail::Declares<DictionaryEntry> {
    static Value Box(const Generic::KeyValuePair<K, V>& pair) { return DictionaryEntry{pair.key, pair.value}; }
    static Generic::KeyValuePair<K, V> Unbox(const Value& value, Value&&) {
        const auto& entry = value.Get<DictionaryEntry>();
        return {entry.key.As<K>(), entry.value.As<V>()};
    }
};

}  // namespace Zarn::Platform
