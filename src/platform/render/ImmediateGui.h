#pragma once

#include <string>

#include "platform/base/maths/Color.h"
#include "platform/base/maths/Rect.h"
#include "platform/reflect/Type.h"

namespace Zarn::Platform {

/// Drawing that lasts for one frame, over everything else; it can be called from any step. Rectangles are in pixels
/// from the bottom left of the innermost group or area, or of the screen. Main thread only.
class ImmediateGui {
public:
    /// What is drawn until the matching end is placed in `rect` and cut off at its edges. One that is still open at
    /// the end of the frame is closed then; an end without a beginning raises `InvalidOperationError`.
    static void BeginGroup(Rect rect);
    static void EndGroup();
    /// A group in which `LayoutLabel` stacks its lines from the top down.
    static void BeginArea(Rect rect);
    static void EndArea();

    static void Box(Rect rect, Color color);
    static void Label(Rect rect, const std::string& text);
    static void LayoutLabel(const std::string& text);

    static void Describe(TypeBuilder<ImmediateGui>& type);
};

}  // namespace Zarn::Platform
