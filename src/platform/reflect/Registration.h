#pragma once

namespace Zarn::Platform {

/// Registers the plain types, and those of `base`, which lies below the registry. Once per process.
void RegisterBaseTypes();

}  // namespace Zarn::Platform
