#pragma once

#include <vector>

#include "core/Shell.h"
#include "platform/canvas/graphics/CanvasImage.h"

namespace Zarn {

/// Sets one sprite and one colour on several canvas images. Stored values reach them only when they are set again.
class ImageGroup : public Component {
public:
    /// When empty at creation: those on and below the object, active or not.
    std::vector<Ref<CanvasImage>> m_images;

    const Ref<Sprite>& sprite() const { return m_sprite; }
    void set_sprite(Ref<Sprite> sprite);
    Color color() const { return m_color; }
    void set_color(Color color);

    static void Describe(TypeBuilder<ImageGroup>& type);

protected:
    void OnCreate() override;

private:
    Ref<Sprite> m_sprite;
    Color m_color = Color::white();
};

}  // namespace Zarn
