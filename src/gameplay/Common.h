#pragma once

#include <string_view>
#include <utility>

#include "core/Shell.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// Calls a run's completion callback, at most once, and clears the field afterwards: a callback that the call itself
/// stores there is dropped too. Shipped scripts count on that.
inline void CallAndClear(Action& callback) {
    if (const Action running = std::exchange(callback, nullptr)) running();
    callback = nullptr;
}

/// Gives back a part that `owner`'s template must have, or raises an error that names it.
template <class T>
Ref<T> Required(Ref<T> part, const Component& owner, std::string_view what) {
    if (!part) throw InvalidOperationError("The template of " + owner.name() + " lacks " + std::string(what) + ".");
    return part;
}

}  // namespace Zarn
