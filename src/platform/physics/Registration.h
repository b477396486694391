#pragma once

namespace Zarn::Platform {

void RegisterPhysicsTypes();

}  // namespace Zarn::Platform
