#pragma once

#include <atomic>
#include <concepts>
#include <functional>
#include <memory>

namespace Zarn::Platform {

/// Outlives a tracked object, so that its observers can tell that it is gone.
class Lifetime {
public:
    bool alive() const { return m_alive.load(std::memory_order_acquire); }
    void End() { m_alive.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_alive{true};
};

/// Base of whatever the engine owns and others observe through `Ref`s: scene objects, components, assets, singletons.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { m_lifetime->End(); }

    const std::shared_ptr<Lifetime>& lifetime() const { return m_lifetime; }
    /// Whether any `Ref`, callback or script value still points here.
    bool IsObserved() const { return m_lifetime.use_count() > 1; }

private:
    std::shared_ptr<Lifetime> m_lifetime = std::make_shared<Lifetime>();
};

[[noreturn]] void ThrowStaleRef(bool wasSet);

/// A handle that never dangles. It tests false once its object is destroyed, and raises `NullReferenceError` when
/// used then. It keeps its identity, so it stays usable as a key.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_object(object), m_lifetime(object ? object->lifetime() : nullptr) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : m_object(other.get()), m_lifetime(other.lifetime()) {}

    /// The object, or null when there is none or it is destroyed. Do not keep the pointer across a frame.
    T* get() const { return m_lifetime && m_lifetime->alive() ? m_object : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        T* object = get();
        if (!object) ThrowStaleRef(m_lifetime != nullptr);
        return object;
    }

    /// The same object as a `U`; empty when it is none.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(get());
    }

    const std::shared_ptr<Lifetime>& lifetime() const { return m_lifetime; }

    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* object) const { return get() == object; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return m_lifetime == other.lifetime();
    }

private:
    T* m_object = nullptr;
    std::shared_ptr<Lifetime> m_lifetime;
};

}  // namespace Zarn::Platform

template <class T>
struct std::hash<Zarn::Platform::Ref<T>> {
    std::size_t operator()(const Zarn::Platform::Ref<T>& ref) const {
        return std::hash<const void*>()(ref.lifetime().get());
    }
};
