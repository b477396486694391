#pragma once

namespace Zarn {

/// Fills the type registry with the platform layer and the shell. Every program calls it first; later calls do nothing.
void RegisterAllTypes();

}  // namespace Zarn
