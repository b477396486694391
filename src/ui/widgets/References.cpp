/*
 * Finds objects, sprites and textures by name in the lists that a component holds. The lookups
 * share `FirstNamed`, which returns the first match in list order, or null when there is none.
 */
#include "ui/widgets/References.h"

#include "platform/reflect/TypeBuilder.h"

namespace Zarn {
namespace {

template <class T>
Ref<T> FirstNamed(const std::vector<Ref<T>>& entries, std::string_view name, const Type* exactType = nullptr) {
    for (const Ref<T>& entry : entries) {
        // Empty entries are skipped. A type, when given, must match exactly: an entry of a derived
        // type is passed over, and a later entry with the same name can still be found.
        if (entry && entry->name() == name && (!exactType || Value(entry).type() == exactType)) return entry;
    }
    return nullptr;
}

}  // namespace

Ref<Object> ObjectReference::GetObject(const Type& type, std::string_view name) const {
    return FirstNamed(m_objects, name, &type);
}

void ObjectReference::Describe(TypeBuilder<ObjectReference>& type) {
    using T = ObjectReference;
    type.Base<Component>().Field("m_objects", &T::m_objects).Method("GetObject", &T::GetObject);
}

Ref<Sprite> TextureReference::GetSpriteByName(std::string_view name) const {
    // No type is passed, so the name alone decides.
    return FirstNamed(m_sprite, name);
}

Ref<Texture> TextureReference::GetTextureByName(std::string_view name) const {
    return FirstNamed(m_texture, name);
}

void TextureReference::Describe(TypeBuilder<TextureReference>& type) {
    using T = TextureReference;
    type.Base<Component>()
        .Field("m_sprite", &T::m_sprite)
        .Field("m_texture", &T::m_texture)
        .Method("GetSpriteByName", &T::GetSpriteByName)
        .Method("GetTextureByName", &T::GetTextureByName);
}

}  // namespace Zarn
