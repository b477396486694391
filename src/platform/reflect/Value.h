#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/reflect/Type.h"

namespace Zarn::Platform {

class Comparable;

/// How values of a C++ type go into and come out of a `Value`; see Boxing.h.
template <class T>
struct Boxing;

/// How well a value suits a declared type.
enum class Fit { None, Loose, Convertible, Exact };

/// Any value together with its type, or none. Numbers and small value types such as vectors lie inside it and
/// allocate nothing; a `shared_ptr` is shared; a `Ref` is observed; anything else is copied once and then shared.
class Value {
public:
    enum class Holding : std::uint8_t { Inline, Copy, Shared, Tracked };
    static constexpr std::size_t kInlineSize = 16;

    Value() = default;
    Value(std::nullptr_t) {}
    /// Iterators are left out, or `Values{first, last}` would be a list of two iterators.
    template <class T>
        requires(!std::is_same_v<std::decay_t<T>, Value> && !std::is_null_pointer_v<std::decay_t<T>> &&
                 !requires { typename std::decay_t<T>::iterator_category; })
    Value(T&& value) : Value(Boxing<std::decay_t<T>>::Box(std::forward<T>(value))) {}

    /// The run-time type: the most derived one that is registered. Null for none.
    const Type* type() const { return m_type; }
    bool Is(TypeKind kind) const { return m_type && m_type->kind() == kind; }
    Holding holding() const { return m_holding; }
    /// None, or an object that has been destroyed.
    bool IsNull() const { return !m_type || (m_holding == Holding::Tracked && !TrackedAlive()); }

    /// The value as a `T`. A number converts when it fits, a list or map element by element; anything else is an
    /// `InvalidCastError`, and none a `NullReferenceError` unless `T` can be empty.
    template <class T>
    T As() const {
        return Boxing<T>::Unbox(*this, Value());
    }
    /// The object itself, of class `T` or derived from it.
    template <class T>
    T& Get() const {
        return *static_cast<T*>(Address(TypeOf<T>()));
    }
    /// Null instead of an error.
    template <class T>
    T* TryGet() const {
        return IsNull() ? nullptr : static_cast<T*>(m_type->Upcast(data(), TypeOf<T>()));
    }

    Fit FitFor(TypeUse declared) const;
    /// The same value as one of exactly the declared type (or, for an object, of a derived one), as `As` converts.
    Value ConvertTo(TypeUse declared) const;

    /// Digits for a number, the name for an enumerator, the empty text for none, and an object's `ToString` method or
    /// else its type's name.
    std::string ToString() const;
    /// Calls the method of that name which fits; `ArgumentError` when there is none.
    Value Call(std::string_view method, std::span<const Value> arguments = {}) const;

    /// Numbers and texts by value, value types by their `==`, callbacks by function and receiver, a `Comparable` as it
    /// says, others by identity.
    bool Equals(const Value& other) const;
    std::size_t Hash() const;
    /// Whether it is the very same value, which asks no script code: numbers and small value types by value, objects by
    /// identity.
    bool IsSame(const Value& other) const {
        if (m_type != other.m_type) return false;
        return m_holding == Holding::Inline ? Equals(other) : data() == other.data();
    }
    /// Below, at or above 0. Only numbers, enumerators, texts and a `Comparable` that says so have an order; others
    /// raise `InvalidOperationError`.
    int Compare(const Value& other) const;
    template <std::same_as<Value> V>
    friend bool operator==(const V& a, const V& b) {
        return a.Equals(b);
    }

    // What `Boxing` and the script runtime build on.

    // Inline, as numbers cross into and out of script code at every call.
    static Value OfInteger(const Type& type, std::int64_t bits) {
        Value value;
        value.m_type = &type;
        value.m_storage.integer = bits;
        return value;
    }
    static Value OfReal(const Type& type, double number) {
        Value value;
        value.m_type = &type;
        value.m_storage.real = number;
        return value;
    }
    static Value OfInline(const Type& type, const void* bytes, std::size_t size);
    /// `owner` keeps `object` alive; for a tracked one it is the `Lifetime`, and for a static one it is empty.
    static Value OfObject(const Type& type, void* object, std::shared_ptr<const void> owner, Holding holding);
    /// A live view of `part`, which lies inside this object (or, when this is none, is static).
    Value Part(const Type& type, void* part) const;

    /// The bits of a truth value, integer or enumerator that fits `as`.
    std::int64_t ToInteger(const Type& as) const { return m_type == &as ? m_storage.integer : ConvertToInteger(as); }
    double ToReal() const {
        if (Is(TypeKind::Real)) return m_storage.real;
        // Also inline, since what a script method gives back is most often a whole number.
        if (Is(TypeKind::Integer) && m_type->shape().least < 0) return static_cast<double>(m_storage.integer);
        return ConvertToReal();
    }
    AnyCallback ToCallback(const Type& as) const;
    void* Address(const Type& as) const { return m_type == &as && !IsNull() ? data() : AddressOfBase(as); }
    /// Like `Address`, but converts into `scratch` when the value is of another type.
    void* Borrow(const Type& as, Value& scratch) const;
    /// Where the object lies, without any check.
    void* data() const { return m_holding == Holding::Inline ? m_storage.bytes : m_storage.pointer; }
    const std::shared_ptr<const void>& owner() const { return m_owner; }

private:
    bool TrackedAlive() const { return static_cast<const Lifetime*>(m_owner.get())->alive(); }
    bool IsNumber() const { return Is(TypeKind::Integer) || Is(TypeKind::Real) || Is(TypeKind::Enum); }
    const Comparable* OwnComparison() const;
    long double Exactly() const;
    std::int64_t ConvertToInteger(const Type& as) const;
    double ConvertToReal() const;
    bool FitsInteger(const Type& as) const;
    void* AddressOfBase(const Type& as) const;
    [[noreturn]] void RejectAs(const Type& wanted) const;

    const Type* m_type = nullptr;
    Holding m_holding = Holding::Inline;
    mutable union {
        std::int64_t integer;
        double real;
        void* pointer;
        std::byte bytes[kInlineSize];
    } m_storage{};
    std::shared_ptr<const void> m_owner;
};

/// A list of objects of any kind: open parameters, event payloads, format arguments.
using Values = std::vector<Value>;

/// Composite formatting (see `Format`) over boxed arguments.
std::string FormatValues(std::string_view pattern, std::span<const Value> arguments);

/// A function over boxed values, such as a script's. `TypeShape::wrap` makes a typed callback of it.
class Function {
public:
    virtual ~Function() = default;

    virtual Value Call(std::span<const Value> arguments, TypeUse result) const = 0;
    virtual bool Equals(const Function& other) const { return this == &other; }
    /// When this ends, callbacks made of the function are skipped.
    virtual std::shared_ptr<const Lifetime> lifetime() const { return nullptr; }
};

/// An object, such as a script's, that can stand in for types which it does not derive from. `Value::ConvertTo` asks
/// it.
class Adaptable {
public:
    /// Raises `InvalidCastError` when it cannot.
    virtual Value AdaptTo(TypeUse declared) const = 0;

protected:
    ~Adaptable() = default;
};

/// An object, such as a script's, whose own code decides what it equals, its hash code and its order. `Value::Equals`,
/// `Hash` and `Compare` ask it when it is the left one.
class Comparable {
public:
    virtual bool EqualsValue(const Value& other) const = 0;
    /// The same for any two that `EqualsValue` finds equal.
    virtual std::size_t HashValue() const = 0;
    /// Below, at or above 0; raises `InvalidOperationError` when there is no order.
    virtual int CompareValue(const Value& other) const = 0;

protected:
    ~Comparable() = default;
};

/// Implemented by the targets of callbacks that were made of a `Function`.
class FunctionHolder {
public:
    virtual const std::shared_ptr<const Function>& function() const = 0;

protected:
    ~FunctionHolder() = default;
};

}  // namespace Zarn::Platform

template <>
struct std::hash<Zarn::Platform::Value> {
    std::size_t operator()(const Zarn::Platform::Value& value) const { return value.Hash(); }
};

#include "platform/reflect/Boxing.h"  // IWYU pragma: export
