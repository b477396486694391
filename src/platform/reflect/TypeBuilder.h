#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/reflect/Thunks.h"

namespace Zarn::Platform {

/// What a class describes itself with, in its static `Describe`. Only source files and class templates include it.
///
/// Wherever a function is asked for, a lambda without captures will do; an instance member's takes the object first.
/// An indexer is the methods "get_Item" and "set_Item". Operators are the static methods "op_Add", "op_Subtract",
/// "op_Multiply", "op_Divide" and "op_Negate". A type argument is a leading `const Type&`. Out values are returned in
/// a `std::tuple`, after the result.
template <class T>
class TypeBuilder {
    using Role = TypeEditor::Role;

public:
    TypeBuilder(const Type& type, std::string_view name) : m_editor(type) {
        m_editor.Publish(name);
        ShapeClass(m_editor.shape());
    }

    /// Inherits the members of `B`, which is registered already.
    template <class B>
    TypeBuilder& Base() {
        m_editor.AddBase(
            {&TypeOf<B>(), [](void* derived) -> void* { return static_cast<B*>(static_cast<T*>(derived)); }});
        return *this;
    }

    /// Copied on assignment and compared by `==`, instead of shared and compared by identity.
    TypeBuilder& ValueType() {
        using ByValue = BoxingDetail::ByValue<T>;
        m_editor.MarkValueType();
        m_editor.shape().makeEmpty = &ByValue::MakeEmpty;
        m_editor.shape().copy = &ByValue::Copy;
        if constexpr (std::equality_comparable<T>) m_editor.shape().equals = &ByValue::Equals;
        return *this;
    }

    TypeBuilder& Threads(ThreadUse use) {
        m_editor.shape().threadUse = use;
        return *this;
    }

    /// A data member; one that holds an `Event` or is const can only be read.
    template <class V, class C>
    TypeBuilder& Field(std::string_view name, V C::* field) {
        static_assert(!std::is_function_v<V>, "Use Property or Method.");
        using Access = Thunks::Accessor<V, V T::*>;
        m_editor.AddField(name, UseOf<V>(), Role::Instance, false, Access::Getter(field), Access::Setter(field));
        return *this;
    }

    template <class V>
    TypeBuilder& StaticField(std::string_view name, V* field) {
        using Access = Thunks::Accessor<V, V*>;
        m_editor.AddField(name, UseOf<V>(), Role::Static, false, Access::Getter(field), Access::Setter(field));
        return *this;
    }

    /// A getter and, optionally, a setter.
    template <class G, class... S>
    TypeBuilder& Property(std::string_view name, G get, S... set) {
        using Getter = Thunks::InstanceCaller<G>;
        m_editor.AddField(name, UseOf<typename Getter::Result>(), Role::Instance, true, Getter::Make(get),
                          Thunk{Thunks::InstanceCaller<S>::Make(set)...});
        return *this;
    }

    template <class G, class... S>
    TypeBuilder& StaticProperty(std::string_view name, G get, S... set) {
        using Getter = Thunks::StaticCaller<G>;
        m_editor.AddField(name, UseOf<typename Getter::Result>(), Role::Static, true, Getter::Make(get),
                          Thunk{Thunks::StaticCaller<S>::Make(set)...});
        return *this;
    }

    /// Overloads are described one by one under the same name.
    template <class F>
    TypeBuilder& Method(std::string_view name, F function) {
        Thunks::InstanceCaller<F>::AddTo(m_editor, name, Role::Instance, function);
        return *this;
    }

    template <class F>
    TypeBuilder& StaticMethod(std::string_view name, F function) {
        Thunks::StaticCaller<F>::AddTo(m_editor, name, Role::Static, function);
        return *this;
    }

    /// A record's constructor; the one without arguments needs no mention.
    template <class... Args>
    TypeBuilder& Constructor() {
        return Factory([](Args... arguments) { return std::make_shared<T>(std::forward<Args>(arguments)...); });
    }

    /// A function that serves as a constructor: of a value type, or of an object that the engine owns.
    template <class F>
    TypeBuilder& Factory(F function) {
        Thunks::StaticCaller<F>::AddTo(m_editor, {}, Role::Constructor, function);
        return *this;
    }

    /// Lets a value of the function's parameter type stand where a `T` is asked for.
    template <class F>
    TypeBuilder& Conversion(F function) {
        Thunks::StaticCaller<F>::AddTo(m_editor, {}, Role::Conversion, function);
        return *this;
    }

    // The rest modify the member described last.

    /// Values for the last parameters (before a variadic one).
    template <class... V>
    TypeBuilder& Defaults(V... values) {
        m_editor.lastMethod().defaults = Values{Value(values)...};
        return *this;
    }

    /// The last parameter, a list, takes the remaining arguments.
    TypeBuilder& Variadic() {
        m_editor.lastMethod().isVariadic = true;
        return *this;
    }

    /// Left out when the object is instantiated: run-time state, or a property derived from others.
    TypeBuilder& Transient() {
        m_editor.lastField().isTransient = true;
        return *this;
    }

    TypeBuilder& AnyThread() {
        m_editor.lastMember().anyThread = true;
        return *this;
    }

    template <class A>
    TypeBuilder& With(A attribute) {
        m_editor.lastMember().attributes.emplace_back(std::move(attribute));
        return *this;
    }

private:
    static void ShapeClass(TypeShape& shape) {
        shape.isAbstract = std::is_abstract_v<T>;
        if constexpr (std::is_default_constructible_v<T> && std::is_base_of_v<Tracked, T>) {
            shape.makeTracked = []() -> std::unique_ptr<Tracked> { return std::make_unique<T>(); };
        } else if constexpr (std::is_default_constructible_v<T> && !std::is_empty_v<T>) {
            shape.makeEmpty = [] { return Value(std::make_shared<T>()); };
        }
    }

    TypeEditor m_editor;
};

/// Enters `T` in the registry under `name` and runs its `Describe`. A class without one, which lies below the
/// registry, is described through the builder that this returns.
template <class T>
TypeBuilder<T> Register(std::string_view name) {
    TypeBuilder<T> builder(TypeOf<T>(), name);
    if constexpr (std::is_base_of_v<Tracked, T> || requires { T::Describe(builder); }) T::Describe(builder);
    return builder;
}

/// Enters an enumeration under `name`. One that a class declares inside itself names that class as its `Owner`: it is
/// then called "Owner.name", and script code reaches it through the owner, not as a global. Register it before
/// anything that mentions it, so that their names are made with its own.
template <class E, class Owner = void>
void RegisterEnum(std::string_view name, std::initializer_list<std::pair<std::string_view, E>> enumerators) {
    TypeEditor editor(TypeOf<E>());
    if constexpr (std::is_void_v<Owner>) {
        editor.Publish(name);
    } else {
        editor.Publish(TypeOf<Owner>().name() + "." + std::string(name));
    }
    for (const auto& [label, number] : enumerators) editor.AddEnumerator(label, static_cast<std::int64_t>(number));
}

}  // namespace Zarn::Platform
