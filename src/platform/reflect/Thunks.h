#pragma once

// Turns C++ functions and member pointers into `Thunk`s, for `TypeBuilder`.

#include <cstring>

#include "platform/reflect/TypeEditor.h"

namespace Zarn::Platform::Thunks {

template <class Target>
Thunk Make(Target target, decltype(Thunk::call) call) {
    static_assert(sizeof(Target) <= sizeof(Thunk::target));
    Thunk thunk{call};
    std::memcpy(thunk.target, &target, sizeof(Target));
    return thunk;
}

template <class Target>
Target TargetOf(const Thunk& thunk) {
    Target target;
    std::memcpy(&target, thunk.target, sizeof(Target));
    return target;
}

/// Containers, events and records are handed out live. Anything that is small, or is a handle itself, is copied.
template <class T>
concept Viewed = !std::is_trivially_copyable_v<T> && !Boxing<T>::kNullable && !std::is_base_of_v<Tracked, T> &&
                 !std::is_same_v<T, std::string> && !std::is_same_v<T, Bytes>;

/// A reference that can be written through is taken to lie inside `self`.
template <class R>
Value BoxResult(const Value& self, R&& result) {
    using Plain = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<R, Plain&> && Viewed<Plain>) {
        return self.Part(TypeOf<Plain>(), &result);
    } else {
        return Value(std::forward<R>(result));
    }
}

template <class T>
constexpr bool kIsTuple = false;
template <class... T>
constexpr bool kIsTuple<std::tuple<T...>> = true;

/// Calls an `F` with `Args`, on a receiver of class `Self` unless that is void.
template <class F, class Self, class R, class... Args>
struct Caller {
    using Result = R;

    static Thunk Make(F function) { return Thunks::Make(function, &Call); }

    static void AddTo(TypeEditor& editor, std::string_view name, TypeEditor::Role role, F function) {
        editor.AddMethod(name, {UseOf<Args>()...}, UseOf<R>(), kIsTuple<R>, role, Make(function));
        editor.lastMethod().changedParameters = ChangedParameters();
    }

private:
    static constexpr std::uint32_t ChangedParameters() {
        constexpr bool kChanged[] = {
            false, (std::is_lvalue_reference_v<Args> && !std::is_const_v<std::remove_reference_t<Args>>)...};
        std::uint32_t changed = 0;
        for (std::size_t position = 1; position < std::size(kChanged); ++position)
            changed |= std::uint32_t{kChanged[position]} << (position - 1);
        return changed;
    }

    static Value Call(const Thunk& thunk, const Value& self, const Value* arguments) {
        return Unpack(TargetOf<F>(thunk), self, arguments, std::index_sequence_for<Args...>());
    }

    template <std::size_t... I>
    static Value Unpack(F function, const Value& self, [[maybe_unused]] const Value* arguments,
                        std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            Apply(function, self, UnboxArgument<Args>(arguments[I])...);
            return {};
        } else if constexpr (std::is_void_v<Self>) {
            return BoxResult<R>({}, Apply(function, self, UnboxArgument<Args>(arguments[I])...));
        } else {
            return BoxResult<R>(self, Apply(function, self, UnboxArgument<Args>(arguments[I])...));
        }
    }

    static R Apply(F function, [[maybe_unused]] const Value& self, Args... arguments) {
        if constexpr (std::is_void_v<Self>) {
            return function(static_cast<Args&&>(arguments)...);
        } else if constexpr (std::is_member_function_pointer_v<F>) {
            return (self.Get<Self>().*function)(static_cast<Args&&>(arguments)...);
        } else {
            return function(self.Get<Self>(), static_cast<Args&&>(arguments)...);
        }
    }
};

// Only their result types are used.
template <class C, class R, class... Args>
Caller<R (C::*)(Args...), C, R, Args...> OnInstance(R (C::*)(Args...)) {
    return {};
}
template <class C, class R, class... Args>
Caller<R (C::*)(Args...) const, C, R, Args...> OnInstance(R (C::*)(Args...) const) {
    return {};
}
template <class C, class R, class... Args>
Caller<R (*)(C&, Args...), std::remove_const_t<C>, R, Args...> OnInstance(R (*)(C&, Args...)) {
    return {};
}
template <class R, class... Args>
Caller<R (*)(Args...), void, R, Args...> OnClass(R (*)(Args...)) {
    return {};
}

/// A lambda without captures becomes a plain function, so that all of one signature share their thunk.
template <class F>
auto Plain(F function) {
    if constexpr (std::is_class_v<F>) {
        return +function;
    } else {
        return function;
    }
}

template <class F>
using InstanceCaller = decltype(OnInstance(Plain(std::declval<F>())));
template <class F>
using StaticCaller = decltype(OnClass(Plain(std::declval<F>())));

/// Reads and writes a `V` through a member pointer or, for a static field, a plain one.
template <class V, class Pointer>
struct Accessor {
    static Thunk Getter(Pointer field) { return Make(field, &Get); }
    static Thunk Setter(Pointer field) {
        if constexpr (std::is_copy_assignable_v<V>) return Make(field, &Set);
        return {};
    }

private:
    template <class C>
    static V& Locate(V C::* field, const Value& self) {
        return self.Get<C>().*field;
    }
    static V& Locate(V* field, const Value&) { return *field; }

    static Value Get(const Thunk& thunk, const Value& self, const Value*) {
        V& field = Locate(TargetOf<Pointer>(thunk), self);
        if constexpr (std::is_pointer_v<Pointer>) return BoxResult<V&>({}, field);
        return BoxResult<V&>(self, field);
    }
    static Value Set(const Thunk& thunk, const Value& self, const Value* value) {
        Locate(TargetOf<Pointer>(thunk), self) = UnboxArgument<V>(*value);
        return {};
    }
};

}  // namespace Zarn::Platform::Thunks
