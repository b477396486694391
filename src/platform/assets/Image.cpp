/*
 * Converts between PNG files and pixels in memory, and reads and writes single pixels. A file
 * starts with its top row and memory with the bottom one, so decoding and encoding both pass
 * through the same row flip, and a picture that is read and written again keeps its orientation.
 * Colours are floats outside and bytes inside; the conversion clamps and rounds.
 */
#include "platform/assets/Image.h"

#include <algorithm>
#include <array>
#include <memory>

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/base/Errors.h"
#include "platform/base/maths/Maths.h"

namespace Zarn::Platform {
namespace {

using Pixel = std::array<std::uint8_t, Image::kBytesPerPixel>;

// Clamps before scaling, so that a channel outside 0 to 1 saturates instead of wrapping round in
// its byte: 1.5 gives 255, -0.2 gives 0 and 0.2 gives 51.
Pixel ToPixel(Color color) {
    const auto channel = [](float value) {
        return static_cast<std::uint8_t>(Maths::RoundToInt(Maths::Clamp01(value) * 255));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

// In an image 10 pixels wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. Each index is
// checked by itself, since x = 10 would otherwise land on the next row.
std::size_t OffsetOf(const Image& image, int x, int y) {
    return (CheckIndex(y, image.height) * image.width + CheckIndex(x, image.width)) * Image::kBytesPerPixel;
}

/// Files start with the top row.
Bytes UpsideDown(const std::uint8_t* pixels, int width, int height) {
    const std::size_t rowSize = static_cast<std::size_t>(width) * Image::kBytesPerPixel;
    Bytes flipped(rowSize * height);
    // Of three rows, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    for (int row = 0; row < height; ++row)
        std::copy_n(pixels + rowSize * row, rowSize, flipped.data() + rowSize * (height - 1 - row));
    return flipped;
}

}  // namespace

Image Image::Filled(int width, int height, Color color) {
    if (std::min(width, height) < 1 || std::max(width, height) > kMaxSide)
        throw OutOfRangeError("An image cannot be " + std::to_string(width) + " x " + std::to_string(height) + ".");
    Image image{width, height, Bytes(static_cast<std::size_t>(width) * height * kBytesPerPixel)};
    const Pixel pixel = ToPixel(color);
    if (pixel == Pixel{}) return image;
    for (std::size_t at = 0; at < image.pixels.size(); at += kBytesPerPixel)
        std::copy_n(pixel.data(), kBytesPerPixel, image.pixels.data() + at);
    return image;
}

Image Image::FromPng(std::string_view fileBytes) {
    const auto* data = reinterpret_cast<const stbi_uc*>(fileBytes.data());
    const int size = static_cast<int>(fileBytes.size());
    int width = 0;
    int height = 0;
    // The signature first: the library would try every format that it knows.
    if (!fileBytes.starts_with("\x89PNG") || !stbi_info_from_memory(data, size, &width, &height, nullptr))
        throw FormatError("Not a PNG image.");
    // The sides come from the header alone, so an oversized picture is refused before its pixels
    // are decoded.
    if (std::max(width, height) > kMaxSide) throw FormatError("The image is too large.");

    // Asking for four channels makes the library add an opaque alpha where the file has none. The
    // pointer frees the pixels even when the flipping raises.
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(data, size, &width, &height, nullptr, kBytesPerPixel), &stbi_image_free);
    if (!decoded) throw FormatError("Broken PNG image.");
    return {width, height, UpsideDown(decoded.get(), width, height)};
}

std::string Image::ToPng() const {
    std::string file;
    const auto append = [](void* target, void* data, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), size);
    };
    // The flipped copy is a temporary that lives until the call returns. The final 0 tells the
    // library that the rows follow one another without gaps.
    stbi_write_png_to_func(append, &file, width, height, kBytesPerPixel,
                           UpsideDown(pixels.data(), width, height).data(), 0);
    return file;
}

Color Image::GetPixel(int x, int y) const {
    const std::uint8_t* pixel = pixels.data() + OffsetOf(*this, x, y);
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

void Image::SetPixel(int x, int y, Color color) {
    std::ranges::copy(ToPixel(color), pixels.data() + OffsetOf(*this, x, y));
}

}  // namespace Zarn::Platform
