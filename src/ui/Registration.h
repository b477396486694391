#pragma once

namespace Zarn {

/// Once per process, after the canvas's and the core's types. It includes the widgets.
void RegisterUITypes();

}  // namespace Zarn
