#pragma once

#include <string>
#include <string_view>

#include "platform/base/Bytes.h"
#include "platform/base/maths/Color.h"

namespace Zarn::Platform {

/// Pixels in memory: four bytes each (red, green, blue, straight alpha), the bottom row first. Any thread.
struct Image {
    static constexpr int kBytesPerPixel = 4;
    static constexpr int kMaxSide = 8192;

    int width = 0;
    int height = 0;
    Bytes pixels;

    /// Raises `OutOfRangeError` unless both sides lie between 1 and `kMaxSide`.
    static Image Filled(int width, int height, Color color);
    /// Raises `FormatError`.
    static Image FromPng(std::string_view fileBytes);
    std::string ToPng() const;

    // These raise `OutOfRangeError` outside the image.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
};

}  // namespace Zarn::Platform
