#pragma once

namespace Zarn {

void RegisterWidgetTypes();

}  // namespace Zarn
