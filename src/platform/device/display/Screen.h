#pragma once

#include "platform/base/maths/Vectors.h"
#include "platform/reflect/Type.h"

namespace Zarn::Platform {

/// The size of what the app draws to, in pixels, with or without a window. Main thread only.
class Screen {
public:
    static constexpr int kMaxSide = 8192;

    static int width() { return s_width; }
    static int height() { return s_height; }
    static Vector2 size() { return {static_cast<float>(s_width), static_cast<float>(s_height)}; }
    /// For the window, when it has been resized, and for tests. Each side is kept between 1 and `kMaxSide`.
    static void SetSize(int width, int height);

    static void Describe(TypeBuilder<Screen>& type);

private:
    static inline int s_width = 720;
    static inline int s_height = 1280;
};

}  // namespace Zarn::Platform
