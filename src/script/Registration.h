#pragma once

namespace Zarn {

void RegisterScriptTypes();

}  // namespace Zarn
