#pragma once

namespace Zarn::Platform {

void RegisterRuntimeTypes();

}  // namespace Zarn::Platform
