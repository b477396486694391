#pragma once

namespace Zarn::Platform {

/// Once per process, after `RegisterBaseTypes`.
void RegisterSceneTypes();

}  // namespace Zarn::Platform
