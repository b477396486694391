#pragma once

namespace Zarn {

/// Once per process, after the platform layer's types.
void RegisterCoreTypes();

}  // namespace Zarn
