/*
 * Keeps one sprite and one colour and hands them on to a list of images, which is filled from the
 * children if none were assigned.
 */
#include "ui/widgets/images/ImageGroup.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

void ImageGroup::OnCreate() {
    if (m_images.empty()) m_images = sceneObject()->GetComponentsInChildren<CanvasImage>(true);
}

void ImageGroup::set_sprite(Ref<Sprite> sprite) {
    m_sprite = std::move(sprite);
    for (const Ref<CanvasImage>& image : m_images) {
        // Empty slots in the list are skipped; a null sprite is passed on like any other.
        if (image) image->set_sprite(m_sprite);
    }
}

void ImageGroup::set_color(Color color) {
    m_color = color;
    for (const Ref<CanvasImage>& image : m_images) {
        if (image) image->set_color(color);
    }
}

void ImageGroup::Describe(TypeBuilder<ImageGroup>& type) {
    using T = ImageGroup;
    type.Base<Component>()
        .Field("m_images", &T::m_images)
        .Field("m_sprite", &T::m_sprite)
        .Field("m_color", &T::m_color);
    // These run the setters and so reach the images, unlike the backing fields above.
    type.Property("sprite", &T::sprite, &T::set_sprite).Transient();
    type.Property("color", &T::color, &T::set_color).Transient();
}

}  // namespace Zarn
