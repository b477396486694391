#pragma once

#include <cstdint>

#include "platform/assets/Image.h"
#include "platform/scene/Object.h"

namespace Zarn::Platform {

/// An image that can be drawn. The renderer uploads it again whenever `version` has changed.
class Texture : public Object {
public:
    /// A texture that lives on the graphics device alone has a size and no pixels.
    explicit Texture(Image image) : m_image(std::move(image)) {}

    int width() const { return m_image.width; }
    int height() const { return m_image.height; }
    const Image& image() const { return m_image; }
    /// The image, to be changed before the next frame is drawn.
    Image& Edit() {
        ++m_version;
        return m_image;
    }
    /// Starts at 1.
    std::uint32_t version() const { return m_version; }

    static void Describe(TypeBuilder<Texture>& type);

private:
    Image m_image;
    std::uint32_t m_version = 1;
};

}  // namespace Zarn::Platform
