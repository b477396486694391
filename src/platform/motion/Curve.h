#pragma once

#include <algorithm>
#include <vector>

#include "platform/base/maths/Maths.h"
#include "platform/motion/tweens/Ease.h"
#include "platform/reflect/json/Json.h"

namespace Zarn::Platform {

/// Values at points in time. In JSON it is a list of keys by rising time, each `[seconds, value]` or
/// `[seconds, value, ease]`, where the ease leads to the next key and is linear by default.
template <class T>
class Curve {
public:
    Curve() = default;
    /// Raises `JsonError`.
    Curve(const Json& keys, auto readValue) {
        for (const Json& key : keys.elements()) {
            const std::span<const Json> parts = key.elements();
            if (parts.size() < 2 || parts.size() > 3)
                throw JsonError("A key is [seconds, value], not " + key.Dump() + ".");
            const auto time = static_cast<float>(parts[0].AsNumber());
            if (time < endTime()) throw JsonError("The key " + key.Dump() + " is earlier than the one before it.");
            m_keys.push_back(
                {time, readValue(parts[1]), parts.size() > 2 ? EaseNamed(parts[2].AsString()) : Ease::Linear});
        }
    }

    bool empty() const { return m_keys.empty(); }
    float endTime() const { return empty() ? 0 : m_keys.back().time; }

    /// Beyond the keys it is the nearest one's value. It must not be empty.
    T At(float time, auto blend) const {
        const auto next = std::ranges::upper_bound(m_keys, time, {}, &Key::time);
        if (next == m_keys.begin()) return next->value;
        const Key& last = *(next - 1);
        if (next == m_keys.end()) return last.value;
        return blend(last.value, next->value, Eased(last.ease, (time - last.time) / (next->time - last.time)));
    }
    T At(float time) const { return At(time, &Maths::LerpUnclamped<T>); }

private:
    struct Key {
        float time;
        T value;
        Ease ease;
    };

    std::vector<Key> m_keys;
};

}  // namespace Zarn::Platform
