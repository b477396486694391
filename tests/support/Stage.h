#pragma once

#include "core/Shell.h"
#include "platform/render/Camera.h"
#include "platform/render/world/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"

namespace Zarn::Testing {

/// A component on a new object at `position`.
template <class T>
Ref<T> Place(Vector3 position = {}, const Ref<Node>& parent = {}) {
    const Ref<SceneObject> object = SceneObject::Create("Placed", parent);
    object->node()->set_position(position);
    return object->AddComponent<T>();
}

/// The main camera, which sees from -5 to 5 on a square screen: 20 pixels per unit on that of a `PixelTest`.
Ref<Camera> MakeCamera();
/// A white sprite of one unit by one.
Ref<Sprite> MakeSquare();
Ref<SpriteRenderer> PlaceSprite(const Ref<Sprite>& sprite, Color color, Vector3 position = {});

inline constexpr Color kRed{1, 0, 0};
inline constexpr Color kGreen{0, 1, 0};
inline constexpr Color kBlue{0, 0, 1};

}  // namespace Zarn::Testing
