#pragma once

#include <utility>

#include "core/Shell.h"

namespace Zarn {

/// Calls a run's completion callback, at most once, and clears the field afterwards: a callback that the call itself
/// stores there is dropped too. Shipped scripts count on that.
inline void CallAndClear(Action& callback) {
    if (const Action running = std::exchange(callback, nullptr)) running();
    callback = nullptr;
}

}  // namespace Zarn
