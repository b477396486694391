/*
 * Ties C++ types to the reflection system at compile time. A specialisation of Boxing names the
 * type that describes it, says whether null is allowed, shapes that Type in SetUp, and converts
 * with Box and Unbox where it has them. TypeOf hands SetUp to the registry on first use and reads
 * the cached Type afterwards; UseOf and UnboxArgument build on this for signatures and calls.
 * Plain values travel as copies, engine objects by reference with their lifetime, and shared
 * records with their owner.
 */
#pragma once

// The compile-time half of `Value`, which includes this file: for each family of C++ types, which `Type` describes
// it and how it goes into and out of a box.
//
// `Unbox` may return a reference into the value or into `scratch`, a temporary of the calling expression.

#include <array>
#include <limits>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/base/Bytes.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/reflect/Value.h"

namespace Zarn::Platform {

/// Gives a fresh type its shape, and the name that follows from it.
void ShapeType(Type& type, TypeShape shape);

// Each T has its own slot, null until the type is interned; after that a call costs one atomic
// load. The slot starts as a compile-time constant, so the static needs no guard. The acquire
// order lets a thread that sees a pointer published with release order also see the finished Type
// behind it.
template <class T>
const Type& TypeOf() {
    static constinit std::atomic<const Type*> slot{nullptr};
    const Type* type = slot.load(std::memory_order_acquire);
    return type ? *type : TypeRegistry::Intern(slot, typeid(T), &Boxing<T>::SetUp);
}

// Lets const std::string& and std::string share a specialisation. The const in const char* belongs
// to what is pointed at and stays.
template <class T>
using BoxingOf = Boxing<std::remove_cvref_t<T>>;

// The described type need not be T: std::optional<int> gives the Type of int, marked nullable. For
// void the use is empty.
template <class T>
TypeUse UseOf() {
    if constexpr (std::is_void_v<T>) {
        return {};
    } else {
        return {&TypeOf<typename BoxingOf<T>::Described>(), BoxingOf<T>::kNullable};
    }
}

/// Unboxes for a parameter of type `P`. One that may change its argument gets the object itself, never a conversion.
template <class P>
decltype(auto) UnboxArgument(const Value& value, Value&& scratch = {}) {
    // An int& parameter takes this branch, const int& and int the other. The decltype(auto) above
    // keeps the reference; plain auto would copy, and the method's changes would be lost.
    if constexpr (std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>) {
        return value.Get<std::remove_reference_t<P>>();
    } else {
        return BoxingOf<P>::Unbox(value, std::move(scratch));
    }
}

namespace BoxingDetail {

template <class T, bool nullable = false>
struct Declares {
    using Described = T;
    static constexpr bool kNullable = nullable;
};

/// Boxes by the run-time class, when that is registered.
template <class T>
Value BoxObject(const T* object, std::shared_ptr<const void> owner, Value::Holding holding) {
    if (!object) return {};
    if constexpr (std::is_polymorphic_v<T>) {
        // If the run-time class is not registered, T's own Type is used below. The dynamic_cast to
        // void gives the start of the whole object, which has to go with the run-time type, since
        // a base part can start elsewhere.
        if (const Type* actual = typeid(*object) == typeid(T) ? nullptr : TypeRegistry::Find(typeid(*object))) {
            return Value::OfObject(*actual, const_cast<void*>(dynamic_cast<const void*>(object)), std::move(owner),
                                   holding);
        }
    }
    return Value::OfObject(TypeOf<T>(), const_cast<T*>(object), std::move(owner), holding);
}

/// Classes, texts and containers that travel by value.
template <class T>
struct ByValue : Declares<T> {
    static Value Box(T value) {
        // Small trivially copyable classes are stored in the Value itself, others in a shared copy
        // on the heap.
        if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) <= Value::kInlineSize && alignof(T) <= 8) {
            return Value::OfInline(TypeOf<T>(), &value, sizeof(T));
        } else {
            auto copy = std::make_shared<T>(std::move(value));
            // Read before the move below, because the order in which arguments are evaluated is
            // not fixed and copy could be empty by then.
            T* object = copy.get();
            return Value::OfObject(TypeOf<T>(), object, std::move(copy), Value::Holding::Copy);
        }
    }
    static const T& Unbox(const Value& value, Value&& scratch) {
        return *static_cast<const T*>(value.Borrow(TypeOf<T>(), scratch));
    }

    static Value Copy(const void* object) { return Box(*static_cast<const T*>(object)); }
    // Members of a template are compiled only where used, so T needs a default constructor or an
    // == only if something names MakeEmpty or Equals.
    static Value MakeEmpty() { return Box(T()); }
    static bool Equals(const void* a, const void* b) { return *static_cast<const T*>(a) == *static_cast<const T*>(b); }
};

/// Truth values, integers and enumerations, whose bits are those of `Bits`.
template <class T, class Bits, TypeKind kind>
struct Whole : Declares<T> {
    // The range is that of the underlying integer: an enum over std::uint8_t gets 0 to 255,
    // whatever its enumerators.
    static void SetUp(Type& type) {
        ShapeType(type,
                  {.kind = kind, .least = std::numeric_limits<Bits>::min(), .most = std::numeric_limits<Bits>::max()});
    }
    static Value Box(T number) { return Value::OfInteger(TypeOf<T>(), static_cast<std::int64_t>(number)); }
    static T Unbox(const Value& value, Value&&) { return static_cast<T>(value.ToInteger(TypeOf<T>())); }
};

template <class M>
concept MapLike = requires { typename M::mapped_type; };

}  // namespace BoxingDetail

/// Any other class. One with a static `DescribeOnFirstUse(Type&)` needs no registration; class templates use that.
template <class T>
struct Boxing : BoxingDetail::ByValue<T> {
    // Stops what no specialisation takes, such as a pointer to a class that is not Tracked.
    static_assert(std::is_class_v<T>, "This type cannot be boxed.");

    static void SetUp(Type& type) {
        if constexpr (requires { T::DescribeOnFirstUse(type); }) T::DescribeOnFirstUse(type);
    }
};

// A parameter of type Value takes null as well and gets its argument unconverted.
template <>
struct Boxing<Value> : BoxingDetail::Declares<Value, true> {
    static void SetUp(Type& type);
    static const Value& Unbox(const Value& value, Value&&) { return value; }
};

// std::integral includes bool, so the kind has to tell the two apart.
template <std::integral T>
struct Boxing<T> : BoxingDetail::Whole<T, T, std::is_same_v<T, bool> ? TypeKind::Bool : TypeKind::Integer> {};

template <class T>
    requires std::is_enum_v<T>
struct Boxing<T> : BoxingDetail::Whole<T, std::underlying_type_t<T>, TypeKind::Enum> {};

template <std::floating_point T>
struct Boxing<T> : BoxingDetail::Declares<T> {
    static void SetUp(Type& type) { ShapeType(type, {.kind = TypeKind::Real}); }
    static Value Box(T number) { return Value::OfReal(TypeOf<T>(), number); }
    static T Unbox(const Value& value, Value&&) { return static_cast<T>(value.ToReal()); }
};

template <>
struct Boxing<std::string> : BoxingDetail::Declares<std::string> {
    static void SetUp(Type& type);
    static Value Box(std::string text);
    static const std::string& Unbox(const Value& value, Value&& scratch);
};

// The inherited Unbox gives a std::string, so a view made from it lasts only as long as the value
// or scratch it came from. Box copies the text and does not depend on the viewed characters.
template <>
struct Boxing<std::string_view> : Boxing<std::string> {
    static Value Box(std::string_view text) { return Boxing<std::string>::Box(std::string(text)); }
};

// The pointer must not be null, as its length is measured to make the std::string_view.
template <>
struct Boxing<const char*> : Boxing<std::string_view> {};

template <>
struct Boxing<Bytes> : BoxingDetail::ByValue<Bytes> {
    static void SetUp(Type& type);
};

template <class T>
struct Boxing<std::optional<T>> : BoxingDetail::Declares<typename Boxing<T>::Described, true> {
    static Value Box(const std::optional<T>& value) { return value ? Value(*value) : Value(); }
    static std::optional<T> Unbox(const Value& value, Value&& scratch) {
        if (value.IsNull()) return std::nullopt;
        // Copies the result out, since a reference into scratch would not outlive the calling
        // expression.
        return T(Boxing<T>::Unbox(value, std::move(scratch)));
    }
};

/// A method's result with its out values; script code receives them one by one.
template <class... T>
struct Boxing<std::tuple<T...>> : BoxingDetail::Declares<Values> {
    // Each result is boxed by its own type into one list: a tuple of true and 3 gives a list of
    // two. There is no Unbox, so a tuple cannot be a parameter.
    static Value Box(const std::tuple<T...>& results) {
        return std::apply([](const T&... each) { return Values{Value(each)...}; }, results);
    }
};

/// Engine objects and singletons, by reference.
template <class T>
    requires std::is_base_of_v<Tracked, T>
struct Boxing<T> : BoxingDetail::Declares<T> {
    static void SetUp(Type& type) {
        ShapeType(type, {.isTracked = true});
        if constexpr (requires { T::DescribeOnFirstUse(type); }) T::DescribeOnFirstUse(type);
    }
    static Value Box(const T& object) {
        return BoxingDetail::BoxObject(&object, object.lifetime(), Value::Holding::Tracked);
    }
    static T& Unbox(const Value& value, Value&&) { return value.Get<T>(); }
};

template <class T>
struct Boxing<Ref<T>> : BoxingDetail::Declares<T, true> {
    // A null ref gives a null Value, by the first test in BoxObject.
    static Value Box(const Ref<T>& ref) {
        return BoxingDetail::BoxObject(ref.get(), ref.lifetime(), Value::Holding::Tracked);
    }
    static Ref<T> Unbox(const Value& value, Value&&) { return value.IsNull() ? nullptr : &value.Get<T>(); }
};

template <class T>
    requires std::is_base_of_v<Tracked, T>
struct Boxing<T*> : BoxingDetail::Declares<T, true> {
    static Value Box(T* object) { return object ? Value(*object) : Value(); }
    static T* Unbox(const Value& value, Value&&) { return value.IsNull() ? nullptr : &value.Get<T>(); }
};

template <class T>
struct Boxing<std::shared_ptr<T>> : BoxingDetail::Declares<std::remove_const_t<T>, true> {
    using Plain = std::remove_const_t<T>;

    static Value Box(const std::shared_ptr<T>& record) {
        return BoxingDetail::BoxObject<Plain>(record.get(), record, Value::Holding::Shared);
    }
    static std::shared_ptr<T> Unbox(const Value& value, Value&&) {
        if (value.IsNull()) return nullptr;
        // Kept in a local because record may lie inside the converted value and must last until it
        // is shared or copied.
        const Value converted = value.ConvertTo({&TypeOf<Plain>()});
        Plain& record = converted.Get<Plain>();
        const Value::Holding holding = converted.holding();
        // The pointer returned shares the owner's count but points at record, so it keeps the
        // record alive after the box is gone.
        if (holding == Value::Holding::Shared || holding == Value::Holding::Copy) return {converted.owner(), &record};

        // It lies inside a value or an engine object, neither of which a pointer can keep alive.
        if constexpr (std::is_copy_constructible_v<Plain>) return std::make_shared<Plain>(record);
        throw InvalidCastError("This " + TypeOf<Plain>().name() + " belongs to another object and cannot be shared.");
    }
};

/// Types themselves, as type arguments.
template <>
struct Boxing<Type> : BoxingDetail::Declares<Type> {
    static void SetUp(Type&) {}
    static Value Box(const Type& type);
    static const Type& Unbox(const Value& value, Value&&);
};

template <>
struct Boxing<const Type*> : BoxingDetail::Declares<Type, true> {
    static Value Box(const Type* type) { return type ? Boxing<Type>::Box(*type) : Value(); }
    static const Type* Unbox(const Value& value, Value&&) { return value.IsNull() ? nullptr : &value.Get<Type>(); }
};

template <class E>
struct Boxing<std::vector<E>> : BoxingDetail::ByValue<std::vector<E>> {
    using List = std::vector<E>;

    static void SetUp(Type& type) {
        // Positions are not checked here. Reading and setting need a position below the count,
        // insert also takes the count itself to append, and the range to erase must end within the
        // list. An element that travels by value comes out as a copy, so a change to it reaches
        // the list only through set.
        const ListAccess access{
            .count = [](const void* list) { return static_cast<const List*>(list)->size(); },
            .get = [](const void* list, std::size_t at) { return Value((*static_cast<const List*>(list))[at]); },
            .set = [](void* list, std::size_t at,
                      const Value& element) { (*static_cast<List*>(list))[at] = element.As<E>(); },
            .insert =
                [](void* list, std::size_t at, const Value& element) {
                    List& elements = *static_cast<List*>(list);
                    elements.insert(elements.begin() + at, element.As<E>());
                },
            .erase =
                [](void* list, std::size_t first, std::size_t count) {
                    List& elements = *static_cast<List*>(list);
                    elements.erase(elements.begin() + first, elements.begin() + first + count);
                }};
        ShapeType(type,
                  {.kind = TypeKind::List, .element = UseOf<E>(), .list = access, .makeEmpty = &Boxing::MakeEmpty});
    }
};

template <BoxingDetail::MapLike M>
struct Boxing<M> : BoxingDetail::ByValue<M> {
    using K = typename M::key_type;
    using V = typename M::mapped_type;

    static void SetUp(Type& type) {
        const MapAccess access{
            .count = [](const void* map) { return static_cast<const M*>(map)->size(); },
            .keys =
                [](const void* map, Values& keys) {
                    // Keys are added after what the list already holds, in the map's own order.
                    for (const auto& entry : *static_cast<const M*>(map)) keys.emplace_back(entry.first);
                },
            .tryGet =
                [](const void* map, const Value& key, Value& found) {
                    const M& entries = *static_cast<const M*>(map);
                    const auto entry = entries.find(key.As<K>());
                    // An absent key leaves found as it was; the flag returned tells it from a key
                    // whose value is null.
                    if (entry != entries.end()) found = Value(entry->second);
                    return entry != entries.end();
                },
            .set = [](void* map, const Value& key,
                      const Value& value) { static_cast<M*>(map)->insert_or_assign(key.As<K>(), value.As<V>()); },
            .erase = [](void* map, const Value& key) { return static_cast<M*>(map)->erase(key.As<K>()) > 0; }};
        ShapeType(type, {.kind = TypeKind::Map,
                         .key = UseOf<K>(),
                         .element = UseOf<V>(),
                         .map = access,
                         .makeEmpty = &Boxing::MakeEmpty});
    }
};

template <class R, class... Args>
struct Boxing<Callback<R(Args...)>> : BoxingDetail::Declares<Callback<R(Args...)>, true> {
    using Typed = Callback<R(Args...)>;

    static void SetUp(Type& type) {
        ShapeType(
            type,
            {.kind = TypeKind::Callback, .signature = {{UseOf<Args>()...}, UseOf<R>()}, .wrap = &Wrap, .call = &Call});
    }
    static Value Box(const Typed& callback) {
        // A callback without a target becomes null. Otherwise the target travels as the owner of
        // the box, with no object pointer beside it.
        if (!callback.target()) return {};
        return Value::OfObject(TypeOf<Typed>(), nullptr, callback.target(), Value::Holding::Copy);
    }
    // ToCallback is asked for exactly this callback type, which the unchecked cast of its target
    // relies on.
    static Typed Unbox(const Value& value, Value&&) {
        return Typed(
            std::static_pointer_cast<const typename Typed::Target>(value.ToCallback(TypeOf<Typed>()).target()));
    }

private:
    // Lets a Function be called as a native callback of this signature: it boxes the arguments and
    // converts the result to R.
    class Wrapper final : public Typed::Target, public FunctionHolder {
    public:
        // The base is initialised before the member, so the lifetime is read before function is
        // moved from.
        explicit Wrapper(std::shared_ptr<const Function> function)
            : Typed::Target(function->lifetime()), m_function(std::move(function)) {}

        const std::shared_ptr<const Function>& function() const override { return m_function; }

        R Call(Args... args) const override {
            const std::array<Value, sizeof...(Args)> boxed{Value(args)...};
            const Value result = m_function->Call(boxed, UseOf<R>());
            if constexpr (!std::is_void_v<R>) return result.As<R>();
        }
        // Each wrap makes a new object, so equality goes by the functions held and not by address.
        // A target that holds no Function is never equal.
        bool Equals(const CallbackTarget& other) const override {
            const auto* holder = dynamic_cast<const FunctionHolder*>(&other);
            return holder && m_function->Equals(*holder->function());
        }

    private:
        std::shared_ptr<const Function> m_function;
    };

    static Value Wrap(std::shared_ptr<const Function> function) {
        return Box(Typed(std::make_shared<Wrapper>(std::move(function))));
    }

    static Value Call(const AnyCallback& callback, [[maybe_unused]] const Value* arguments) {
        // The index sequence pairs each parameter type with its argument, so there must be as many
        // values as parameters. Each default scratch lives until the end of the whole call
        // expression; unboxing into local references first would leave them dangling.
        return [&]<std::size_t... I>(std::index_sequence<I...>) -> Value {
            if constexpr (std::is_void_v<R>) {
                Typed::CallHeld(callback, UnboxArgument<Args>(arguments[I])...);
                return {};
            } else {
                return Typed::CallHeld(callback, UnboxArgument<Args>(arguments[I])...);
            }
        }(std::index_sequence_for<Args...>());
    }
};

/// An event is never copied: a field that holds one gives a live view of it.
template <class... Args>
struct Boxing<Event<Args...>> : BoxingDetail::Declares<Event<Args...>> {
    // The element is the type of a handler. The void pointer must be that of the Event itself, as
    // asEvent casts it back before converting to AnyEvent.
    static void SetUp(Type& type) {
        ShapeType(type, {.kind = TypeKind::Event,
                         .element = UseOf<Callback<void(Args...)>>(),
                         .asEvent = [](void* event) -> AnyEvent& { return *static_cast<Event<Args...>*>(event); }});
    }
};

}  // namespace Zarn::Platform
