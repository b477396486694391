#pragma once

// Walking a sequence whose elements are boxed. These interfaces are held by `shared_ptr`, and script classes may
// implement them. Generic.h has their typed counterparts.

#include <iterator>
#include <memory>

#include "platform/reflect/Value.h"

namespace Zarn::Platform {

class IDisposable {
public:
    virtual ~IDisposable() = default;

    virtual void Dispose() = 0;
};

/// Stands before the first element until `MoveNext` is called.
class IEnumerator {
public:
    virtual ~IEnumerator() = default;

    virtual bool MoveNext() = 0;
    virtual Value UntypedCurrent() = 0;
    virtual void Reset() = 0;
};

/// An enumerator that makes its elements as it goes, as a script function does by yielding. It converts to every
/// typed enumerator.
class Generator : public IEnumerator {
public:
    void Reset() final { throw InvalidOperationError("A generator cannot start over."); }
};

/// What a range-for walks an enumerator `E` with; `current` is its element.
template <class E, auto current>
class EnumeratorCursor {
public:
    explicit EnumeratorCursor(std::shared_ptr<E> enumerator) : m_enumerator(std::move(enumerator)) {
        if (!m_enumerator) throw NullReferenceError("The sequence gave no enumerator.");
        ++*this;
    }

    auto operator*() const { return (*m_enumerator.*current)(); }
    EnumeratorCursor& operator++() {
        if (m_enumerator->MoveNext()) return *this;
        const std::shared_ptr<E> ended = std::move(m_enumerator);
        if constexpr (std::is_base_of_v<IDisposable, E>) ended->Dispose();
        return *this;
    }
    bool operator==(std::default_sentinel_t) const { return !m_enumerator; }

private:
    std::shared_ptr<E> m_enumerator;
};

class IEnumerable {
public:
    virtual ~IEnumerable() = default;

    virtual std::shared_ptr<IEnumerator> GetUntypedEnumerator() = 0;

    auto begin() { return EnumeratorCursor<IEnumerator, &IEnumerator::UntypedCurrent>(GetUntypedEnumerator()); }
    std::default_sentinel_t end() const { return {}; }
};

}  // namespace Zarn::Platform
