#pragma once

namespace Zarn::Platform {

void RegisterCanvasTypes();

}  // namespace Zarn::Platform
