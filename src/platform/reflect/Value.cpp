#include "platform/reflect/Value.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/text/Format.h"
#include "platform/reflect/Members.h"
#include "platform/reflect/Views.h"

namespace Zarn::Platform {
namespace {

FormatArgument ToFormatArgument(const Value& value) {
    if (value.Is(TypeKind::Integer)) {
        if (value.type()->shape().least < 0) return value.As<std::int64_t>();
        return value.As<std::uint64_t>();
    }
    if (value.type() == &TypeOf<float>()) return value.As<float>();
    if (value.Is(TypeKind::Real)) return value.ToReal();
    return value.ToString();
}

const Type::Enumerator* FindEnumerator(const Type& type, std::string_view name) {
    const auto found = std::ranges::find(type.enumerators(), name, &Type::Enumerator::name);
    return found == type.enumerators().end() ? nullptr : &*found;
}

Value ConvertList(const ListView& source, const Type& to) {
    const ListView result(to.shape().makeEmpty());
    for (int index = 0; index < source.Count(); ++index) result.Add(source.Get(index));
    return result.value();
}

Value ConvertMap(const MapView& source, const Type& to) {
    const MapView result(to.shape().makeEmpty());
    for (const Value& key : source.Keys()) result.Set(key, source.Get(key));
    return result.value();
}

}  // namespace

Value Value::OfInline(const Type& type, const void* bytes, std::size_t size) {
    Value value;
    value.m_type = &type;
    std::memcpy(value.m_storage.bytes, bytes, size);
    return value;
}

Value Value::OfObject(const Type& type, void* object, std::shared_ptr<const void> owner, Holding holding) {
    Value value;
    value.m_type = &type;
    value.m_holding = holding;
    value.m_storage.pointer = object;
    value.m_owner = std::move(owner);
    return value;
}

Value Value::Part(const Type& type, void* part) const {
    return OfObject(type, part, m_owner, m_holding == Holding::Tracked ? Holding::Tracked : Holding::Shared);
}

// A long double holds every 64-bit integer exactly, on x86-64 and on 64-bit Arm.
long double Value::Exactly() const {
    if (Is(TypeKind::Real)) return m_storage.real;
    if (m_type->shape().least < 0) return m_storage.integer;
    return static_cast<std::uint64_t>(m_storage.integer);
}

bool Value::FitsInteger(const Type& as) const {
    if (!IsNumber() || as.kind() == TypeKind::Bool) return false;
    if (Is(TypeKind::Enum) && as.kind() == TypeKind::Enum) return m_type == &as;
    const long double number = Exactly();
    return number >= as.shape().least && number <= as.shape().most &&
           (!Is(TypeKind::Real) || m_storage.real == std::floor(m_storage.real));
}

std::int64_t Value::ConvertToInteger(const Type& as) const {
    if (as.kind() == TypeKind::Enum && Is(TypeKind::Text)) {
        if (const auto* named = FindEnumerator(as, Get<std::string>())) return named->number;
    }
    if (!FitsInteger(as)) RejectAs(as);
    if (!Is(TypeKind::Real)) return m_storage.integer;
    return m_storage.real < 0 ? static_cast<std::int64_t>(m_storage.real)
                              : static_cast<std::int64_t>(static_cast<std::uint64_t>(m_storage.real));
}

// Straight to a double, which rounds as the way through `Exactly` would: the x87 unit that a long double takes on
// x86-64 stalls on the store and reload, and a result read as a number comes through here at every call.
double Value::ConvertToReal() const {
    if (!Is(TypeKind::Integer)) RejectAs(TypeOf<double>());
    if (m_type->shape().least < 0) return static_cast<double>(m_storage.integer);
    return static_cast<double>(static_cast<std::uint64_t>(m_storage.integer));
}

AnyCallback Value::ToCallback(const Type& as) const {
    if (!m_type) return {};
    if (m_type != &as) RejectAs(as);
    return AnyCallback(std::static_pointer_cast<const CallbackTarget>(m_owner));
}

void* Value::AddressOfBase(const Type& as) const {
    void* part = IsNull() ? nullptr : m_type->Upcast(data(), as);
    if (!part) RejectAs(as);
    return part;
}

void* Value::Borrow(const Type& as, Value& scratch) const {
    if (m_type == &as) return Address(as);
    scratch = ConvertTo({&as});
    return scratch.Address(as);
}

void Value::RejectAs(const Type& wanted) const {
    if (!m_type) throw NullReferenceError("Expected " + wanted.name() + ", got nothing.");
    if (IsNull()) throw NullReferenceError("The " + m_type->name() + " has been destroyed.");
    const std::string shown = IsNumber() || Is(TypeKind::Text) ? " \"" + ToString() + "\"" : "";
    throw InvalidCastError("Expected " + wanted.name() + ", got " + m_type->name() + shown + ".");
}

Fit Value::FitFor(TypeUse declared) const {
    const Type& wanted = *declared.type;
    if (wanted.kind() == TypeKind::Any) return Fit::Loose;
    if (!m_type) return declared.nullable ? Fit::Convertible : Fit::None;
    if (m_type == &wanted) return Fit::Exact;

    const auto when = [](bool condition, Fit fit) { return condition ? fit : Fit::None; };
    switch (wanted.kind()) {
        case TypeKind::Integer: return when(FitsInteger(wanted), Is(TypeKind::Integer) ? Fit::Convertible : Fit::Loose);
        case TypeKind::Real: return Is(TypeKind::Real) ? Fit::Convertible : when(Is(TypeKind::Integer), Fit::Loose);
        case TypeKind::Enum:
            return when(
                Is(TypeKind::Text) ? FindEnumerator(wanted, Get<std::string>()) != nullptr : FitsInteger(wanted),
                Fit::Loose);
        case TypeKind::Text: return when(Is(TypeKind::Bytes), Fit::Convertible);
        case TypeKind::Bytes: return when(Is(TypeKind::Text), Fit::Convertible);
        case TypeKind::List:
        case TypeKind::Map: return when(Is(wanted.kind()), Fit::Convertible);
        case TypeKind::Class:
            return m_type->IsA(wanted) ? Fit::Convertible : when(wanted.FindConversion(*this), Fit::Loose);
        default: return Fit::None;
    }
}

Value Value::ConvertTo(TypeUse declared) const {
    const Type& wanted = *declared.type;
    if (wanted.kind() == TypeKind::Any || (IsNull() && declared.nullable)) return *this;
    if (IsNull() || FitFor(declared) == Fit::None) {
        if (const auto* adaptable = TryGet<Adaptable>()) return adaptable->AdaptTo(declared);
        RejectAs(wanted);
    }
    if (m_type->IsA(wanted)) return *this;

    switch (wanted.kind()) {
        case TypeKind::Integer:
        case TypeKind::Enum: return OfInteger(wanted, ToInteger(wanted));
        case TypeKind::Real: return &wanted == &TypeOf<float>() ? Value(As<float>()) : Value(ToReal());
        case TypeKind::Text: return AsText(Get<Bytes>());
        case TypeKind::Bytes: return ToBytes(Get<std::string>());
        case TypeKind::List: return ConvertList(ListView(*this), wanted);
        case TypeKind::Map: return ConvertMap(MapView(*this), wanted);
        default: return wanted.FindConversion(*this)->Invoke({}, {this, 1});
    }
}

std::string Value::ToString() const {
    if (IsNull()) return {};
    switch (m_type->kind()) {
        case TypeKind::Bool: return FormatArgument(As<bool>()).ToString();
        case TypeKind::Integer:
        case TypeKind::Real: return ToFormatArgument(*this).ToString();
        case TypeKind::Text:
        case TypeKind::Bytes: return As<std::string>();
        case TypeKind::Enum: {
            const auto named = std::ranges::find(m_type->enumerators(), m_storage.integer, &Type::Enumerator::number);
            return named == m_type->enumerators().end() ? std::to_string(m_storage.integer) : named->name;
        }
        default: {
            const Method* own = m_type->FindMethod("ToString", {});
            return own && !own->isStatic ? own->Invoke(*this, {}).ToString() : m_type->name();
        }
    }
}

Value Value::Call(std::string_view method, std::span<const Value> arguments) const {
    if (IsNull()) throw NullReferenceError("Cannot call " + std::string(method) + " on nothing.");
    if (const Method* found = m_type->FindMethod(method, arguments)) return found->Invoke(*this, arguments);
    throw ArgumentError(Format("{0} has no method {1}{2}.", m_type->name(), method, DescribeArguments(arguments)));
}

bool Value::Equals(const Value& other) const {
    if (IsNumber() && other.IsNumber()) return Compare(other) == 0;
    if (const Comparable* own = OwnComparison()) return own->EqualsValue(other);
    if (!m_type || m_type != other.m_type) return m_type == other.m_type;
    if (Is(TypeKind::Bool)) return m_storage.integer == other.m_storage.integer;
    if (Is(TypeKind::Callback)) return ToCallback(*m_type) == other.ToCallback(*m_type);
    if (m_type->shape().equals && !IsNull() && !other.IsNull()) return m_type->shape().equals(data(), other.data());
    return data() == other.data() && (m_holding != Holding::Tracked || m_owner == other.m_owner);
}

std::size_t Value::Hash() const {
    if (IsNumber()) return std::isnan(Exactly()) ? 0 : std::hash<double>()(static_cast<double>(Exactly()));
    if (Is(TypeKind::Text)) return std::hash<std::string>()(Get<std::string>());
    if (const Comparable* own = OwnComparison()) return own->HashValue();
    const bool byIdentity = m_holding != Holding::Inline && !m_type->isValueType();
    return std::hash<const void*>()(byIdentity ? data() : static_cast<const void*>(m_type));
}

int Value::Compare(const Value& other) const {
    if (Is(TypeKind::Text) && other.Is(TypeKind::Text)) return Get<std::string>().compare(other.Get<std::string>());
    if (const Comparable* own = OwnComparison()) return own->CompareValue(other);
    if (!IsNumber() || !other.IsNumber())
        throw InvalidOperationError("There is no order between " + DescribeArguments(Values{*this, other}) + ".");
    // NaN comes first and equals itself, so that sorting and hashing stay sound.
    const long double a = Exactly();
    const long double b = other.Exactly();
    if (std::isnan(a) || std::isnan(b)) return std::isnan(b) - std::isnan(a);
    return (a > b) - (a < b);
}

const Comparable* Value::OwnComparison() const {
    return Is(TypeKind::Class) ? TryGet<Comparable>() : nullptr;
}

std::string FormatValues(std::string_view pattern, std::span<const Value> arguments) {
    std::vector<FormatArgument> converted;
    std::ranges::transform(arguments, std::back_inserter(converted), ToFormatArgument);
    return FormatList(pattern, converted);
}

}  // namespace Zarn::Platform
