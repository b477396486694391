#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/base/Ref.h"

namespace Zarn::Platform {

/// What a callback calls. Shared between the callback's copies and never changed.
class CallbackTarget {
public:
    explicit CallbackTarget(std::shared_ptr<const Lifetime> receiver) : m_receiver(std::move(receiver)) {}
    virtual ~CallbackTarget();

    virtual bool Equals(const CallbackTarget& other) const = 0;
    bool expired() const { return m_receiver && !m_receiver->alive(); }

protected:
    bool HasSameReceiver(const CallbackTarget& other) const { return m_receiver == other.m_receiver; }

private:
    std::shared_ptr<const Lifetime> m_receiver;
};

/// A callback whose signature is not known here; what events and the type registry store.
class AnyCallback {
public:
    AnyCallback() = default;
    explicit AnyCallback(std::shared_ptr<const CallbackTarget> target) : m_target(std::move(target)) {}

    /// False when empty, and when the receiver has been destroyed.
    explicit operator bool() const { return m_target && !m_target->expired(); }
    /// True when it was bound to an object that has been destroyed since.
    bool expired() const { return m_target && m_target->expired(); }
    const std::shared_ptr<const CallbackTarget>& target() const { return m_target; }

    /// Equal when function and receiver are the same. A lambda equals only the copies of its own callback.
    friend bool operator==(const AnyCallback& a, const AnyCallback& b) {
        return a.m_target == b.m_target || (a.m_target && b.m_target && a.m_target->Equals(*b.m_target));
    }

protected:
    [[noreturn]] static void ThrowEmpty();

private:
    std::shared_ptr<const CallbackTarget> m_target;
};

template <class Signature>
class Callback;

/// The one callback type. It may be empty, and it may be bound to a receiver:
///
///     Callback<void(int)> a = [](int) {};
///     Callback<void(int)> b{this, &Panel::OnCount};  // skipped once `this` is destroyed
///     Callback<void(int)> c{this, [this](int) {}};   // likewise
template <class R, class... Args>
class Callback<R(Args...)> : public AnyCallback {
public:
    class Target : public CallbackTarget {
    public:
        using CallbackTarget::CallbackTarget;
        virtual R Call(Args... args) const = 0;
    };

    Callback() = default;
    Callback(std::nullptr_t) {}
    explicit Callback(std::shared_ptr<const Target> target) : AnyCallback(std::move(target)) {}

    template <class F>
        requires(!std::is_base_of_v<AnyCallback, F> && std::is_invocable_r_v<R, F&, Args...>)
    Callback(F function) : AnyCallback(MakeTarget(nullptr, std::move(function))) {}

    /// `function` is a method of `receiver`, or a lambda that needs it. A receiver that is not `Tracked` must outlive
    /// the callback.
    template <class T, class F>
        requires(std::is_member_function_pointer_v<F> || std::is_invocable_r_v<R, F&, Args...>)
    Callback(T* receiver, F function) : AnyCallback(Bind(receiver, std::move(function))) {}

    /// The running callback is kept alive, so it may clear or replace whatever holds it. An empty one raises
    /// `NullReferenceError`; an expired one does nothing and gives the default.
    R operator()(Args... args) const {
        const AnyCallback running(target());
        return CallHeld(running, std::forward<Args>(args)...);
    }

    /// The call without that protection, for hot loops that keep `callback` in place themselves. It must have this
    /// signature.
    static R CallHeld(const AnyCallback& callback, Args... args) {
        if (!callback.target()) ThrowEmpty();
        if (callback.target()->expired()) return R();
        return static_cast<const Target&>(*callback.target()).Call(std::forward<Args>(args)...);
    }

private:
    template <class F>
    class FunctionTarget final : public Target {
    public:
        FunctionTarget(std::shared_ptr<const Lifetime> receiver, F function)
            : Target(std::move(receiver)), m_function(std::move(function)) {}

        R Call(Args... args) const override { return static_cast<R>(m_function(std::forward<Args>(args)...)); }

        bool Equals(const CallbackTarget& other) const override {
            if constexpr (std::is_pointer_v<F> || requires { &F::method; }) {
                const auto* same = dynamic_cast<const FunctionTarget*>(&other);
                return same && this->HasSameReceiver(other) && m_function == same->m_function;
            } else {
                return this == &other;
            }
        }

    private:
        mutable F m_function;
    };

    template <class T, class M>
    struct BoundMethod {
        T* receiver;
        M T::* method;

        decltype(auto) operator()(Args... args) const { return (receiver->*method)(std::forward<Args>(args)...); }
        bool operator==(const BoundMethod&) const = default;
    };

    template <class T, class M>
    static BoundMethod<T, M> BindMethod(std::type_identity_t<T>* receiver, M T::* method) {
        return {receiver, method};
    }

    template <class F>
    static std::shared_ptr<const CallbackTarget> MakeTarget(std::shared_ptr<const Lifetime> receiver, F function) {
        return std::make_shared<FunctionTarget<F>>(std::move(receiver), std::move(function));
    }

    template <class T, class F>
    static std::shared_ptr<const CallbackTarget> Bind(T* receiver, F function) {
        if (!receiver) ThrowStaleRef(false);
        std::shared_ptr<const Lifetime> lifetime;
        if constexpr (std::is_base_of_v<Tracked, T>) lifetime = receiver->lifetime();
        if constexpr (std::is_member_function_pointer_v<F>) {
            return MakeTarget(std::move(lifetime), BindMethod(receiver, function));
        } else {
            return MakeTarget(std::move(lifetime), std::move(function));
        }
    }
};

/// A callback without arguments or result.
using Action = Callback<void()>;

}  // namespace Zarn::Platform
