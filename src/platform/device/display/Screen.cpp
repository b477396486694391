/*
 * Stores the drawing size within its limits and describes it for reflection.
 */
#include "platform/device/display/Screen.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {

void Screen::SetSize(int width, int height) {
    // A request for 0 by 9000 gives 1 by 8192, so dividing by a side stays defined.
    s_width = std::clamp(width, 1, kMaxSide);
    s_height = std::clamp(height, 1, kMaxSide);
}

void Screen::Describe(TypeBuilder<Screen>& type) {
    ResetAtShutdown(s_width, s_height);
    type.StaticProperty("width", &Screen::width).StaticProperty("height", &Screen::height);
}

}  // namespace Zarn::Platform
