#pragma once

#include <string>

#include "platform/base/maths/Color.h"
#include "support/EngineTest.h"

namespace Zarn::Platform {

inline void PrintTo(Color value, std::ostream* out) {
    *out << value.ToString();
}

}  // namespace Zarn::Platform

namespace Zarn::Testing {

/// Gives the running engine a screen of this size with a graphics context and no window.
void DrawHeadless(int width = 720, int height = 1280);
/// A pixel of the screen as it was last drawn, counted from the bottom left.
Color PixelAt(int x, int y);
/// How many pixels of the screen are within a few shades of `color`.
int CountPixels(Color color);
/// Saves the screen as NAME.png in the folder that ZARN_SCREENSHOTS names, if it names one: for a person to look at.
void Screenshot(const std::string& name);
bool AreAlike(Color a, Color b);

/// The fixture of tests that draw. Its screen is 200 x 200, for speed; `Screen::SetSize` changes that.
class PixelTest : public EngineTest {
protected:
    PixelTest() { DrawHeadless(200, 200); }
};

/// For colours: within a few shades, whatever the alpha.
MATCHER_P(LooksLike, expected, "looks like " + expected.ToString()) {
    return AreAlike(arg, expected);
}

}  // namespace Zarn::Testing
