#pragma once

#include <string_view>
#include <vector>

#include "core/Shell.h"
#include "platform/assets/Sprite.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// Holds engine objects that a template names, and hands out the first of a name.
class ObjectReference : public Component {
public:
    std::vector<Ref<Object>> m_objects;

    /// Of exactly that type; one derived from it does not count.
    Ref<Object> GetObject(const Type& type, std::string_view name) const;

    static void Describe(TypeBuilder<ObjectReference>& type);
};

/// Holds sprites and textures that a template names, and hands out the first of a name.
class TextureReference : public Component {
public:
    std::vector<Ref<Sprite>> m_sprite;
    std::vector<Ref<Texture>> m_texture;

    Ref<Sprite> GetSpriteByName(std::string_view name) const;
    Ref<Texture> GetTextureByName(std::string_view name) const;

    static void Describe(TypeBuilder<TextureReference>& type);
};

}  // namespace Zarn
