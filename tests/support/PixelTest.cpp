#include "support/PixelTest.h"

#include <cstdlib>

#include "platform/assets/Texture.h"
#include "platform/device/display/Display.h"
#include "platform/device/display/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"

namespace Zarn::Testing {
namespace {

// The software driver's own threads and cache are slow to start, and the thread sanitizer cannot follow them. Set
// before `main`, while there are no threads that could be reading the environment; programs under test inherit it.
[[maybe_unused]] const bool kIsDriverPlain =
    setenv("LP_NUM_THREADS", "0", 0) == 0 && setenv("MESA_SHADER_CACHE_DISABLE", "true", 0) == 0;

Image ScreenImage() {
    const Ref<Texture> capture = Graphics::Capture();
    Image image = std::move(capture->Edit());
    Object::DestroyImmediate(capture);
    return image;
}

}  // namespace

void DrawHeadless(int width, int height) {
    Screen::SetSize(width, height);
    Display::OpenHeadless();
    Graphics::Start();
}

Color PixelAt(int x, int y) {
    return ScreenImage().GetPixel(x, y);
}

int CountPixels(Color color) {
    const Image image = ScreenImage();
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) count += AreAlike(image.GetPixel(x, y), color);
    }
    return count;
}

void Screenshot(const std::string& name) {
    if (const char* folder = std::getenv("ZARN_SCREENSHOTS"))
        Graphics::SaveScreenshot(std::string(folder) + "/" + name + ".png");
}

bool AreAlike(Color a, Color b) {
    constexpr float kFewShades = 6.0f / 255;
    const Color difference = a - b;
    return std::max({std::abs(difference.r), std::abs(difference.g), std::abs(difference.b)}) <= kFewShades;
}

}  // namespace Zarn::Testing
