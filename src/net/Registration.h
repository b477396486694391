#pragma once

namespace Zarn {

/// Once per process, after the core's types.
void RegisterNetTypes();

}  // namespace Zarn
