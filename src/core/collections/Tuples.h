#pragma once

#include <memory>

#include "core/collections/KeyOrder.h"

namespace Zarn {

/// A pair for script code. Like every record it is shared, by `shared_ptr`; only `Copy` makes another.
template <class T, class T1>
class V2 {
public:
    T v1{};
    T1 v2{};

    V2() = default;
    V2(T a, T1 b) : v1(std::move(a)), v2(std::move(b)) {}

    /// Shallow: references in it are shared.
    std::shared_ptr<V2> Copy() const { return std::make_shared<V2>(*this); }

    static void DescribeOnFirstUse(Type& self) {
        TypeBuilder<V2>(self, GenericName<T, T1>("V2"))
            .template Constructor<T, T1>()
            .Field("v1", &V2::v1)
            .Field("v2", &V2::v2)
            .Method("Copy", &V2::Copy);
    }
};

template <class T, class T1, class T2>
class V3 {
public:
    T v1{};
    T1 v2{};
    T2 v3{};

    static void DescribeOnFirstUse(Type& self) {
        TypeBuilder<V3>(self, GenericName<T, T1, T2>("V3"))
            .Field("v1", &V3::v1)
            .Field("v2", &V3::v2)
            .Field("v3", &V3::v3);
    }
};

}  // namespace Zarn
