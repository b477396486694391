#pragma once

namespace Zarn {

void RegisterGameplayTypes();

}  // namespace Zarn
