/*
 * Captures the screen once, at creation, for the raw image beside it. Required is evaluated before
 * the capture, so an object without that image raises the error first.
 */
#include "gameplay/effects/Shot.h"

#include "core/Required.h"
#include "platform/assets/Texture.h"
#include "platform/canvas/graphics/CanvasRawImage.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Graphics.h"
#include "platform/scene/SceneObject.h"

namespace Zarn {

void Shot::OnCreate() {
    Required(GetComponent<CanvasRawImage>(), *this, "a CanvasRawImage")->set_texture(Graphics::Capture());
}

void Shot::Describe(TypeBuilder<Shot>& type) {
    type.Base<Component>();
}

}  // namespace Zarn
