/*
 * Builds the camera, sprite and renderers that drawing tests share, placing each component on an
 * object of its own.
 */
#include "support/Stage.h"

namespace Zarn::Testing {

Ref<Camera> MakeCamera() {
    Ref<Camera> camera = Place<Camera>({0, 0, -10});
    camera->sceneObject()->set_tag(std::string(Camera::kMainTag));
    return camera;
}

Ref<Sprite> MakeSquare() {
    Ref<Sprite> sprite = Sprite::Create(Object::Make<Texture>(Image::Filled(4, 4, Color::white())));
    // The image is 4 pixels wide, so 4 pixels per unit make it 4 / 4 = 1 unit.
    sprite->pixelsPerUnit = 4;
    return sprite;
}

Ref<SpriteRenderer> PlaceSprite(const Ref<Sprite>& sprite, Color color, Vector3 position) {
    Ref<SpriteRenderer> renderer = Place<SpriteRenderer>(position);
    renderer->set_sprite(sprite);
    renderer->set_color(color);
    return renderer;
}

}  // namespace Zarn::Testing
