/*
 * Describes a texture to the reflection system, with its size as properties without setters.
 */
#include "platform/assets/Texture.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {

void Texture::Describe(TypeBuilder<Texture>& type) {
    type.Base<Object>().Property("width", &Texture::width).Property("height", &Texture::height);
}

}  // namespace Zarn::Platform
