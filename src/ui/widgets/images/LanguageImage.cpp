/*
 * Shows the sprite that fits the current language, on a canvas image or a sprite renderer. It
 * listens for language changes only while enabled and catches up on enabling. Outside play mode
 * neither creation nor enabling touches the sprite.
 */
#include "ui/widgets/images/LanguageImage.h"

#include "content/loading/ResourceMgr.h"
#include "platform/canvas/graphics/CanvasImage.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/world/SpriteRenderer.h"
#include "platform/scene/loop/App.h"

namespace Zarn {

Ref<Sprite> LanguageImage::sprite() const {
    // The canvas image takes precedence here and in the setter, so both work on the same
    // component.
    if (const auto image = GetComponent<CanvasImage>()) return image->sprite();
    const auto renderer = GetComponent<SpriteRenderer>();
    return renderer ? renderer->sprite() : nullptr;
}

void LanguageImage::set_sprite(const Ref<Sprite>& sprite) {
    if (const auto image = GetComponent<CanvasImage>()) return image->set_sprite(sprite);
    if (const auto renderer = GetComponent<SpriteRenderer>()) renderer->set_sprite(sprite);
}

void LanguageImage::SetNativeSize() {
    if (const auto image = GetComponent<CanvasImage>()) image->SetNativeSize();
}

void LanguageImage::ChangeSprite(const std::optional<std::string>& spriteName) {
    if (!spriteName || spriteName->empty()) return;
    m_Language = LanguageMgr::Inst().language();
    // Cut at the first underscore: "title_en" gives "title", but "main_title_en" gives just
    // "main". A name without one is kept whole.
    m_SpriteName = spriteName->substr(0, spriteName->find('_'));

    const std::string name = FullName();
    // The result is stored even when it is null, so a name found in the cache is not loaded again.
    if (!m_LoadSpriteCacheDic.contains(name)) m_LoadSpriteCacheDic[name] = ResourceMgr::Inst().LoadAsset<Sprite>(name);
    set_sprite(m_LoadSpriteCacheDic[name]);
    // Follows the assignment, so that the size is that of the new sprite.
    SetNativeSize();
}

void LanguageImage::OnCreate() {
    if (App::isPlaying) OnLanguageChange();
}

void LanguageImage::OnEnabled() {
    if (!App::isPlaying) return;
    LanguageMgr::Inst().onLanguageChanged.Add({this, &LanguageImage::OnLanguageChange});
    m_Language = LanguageMgr::Inst().language();
    // The language may have changed while nothing was listening; a sprite that already has the
    // right name is kept.
    if (!sprite() || sprite()->name() != FullName()) OnLanguageChange();
}

void LanguageImage::OnDisabled() {
    // Mirrors the `Add` in `OnEnabled` with the same object and method, under the same condition.
    if (App::isPlaying) LanguageMgr::Inst().onLanguageChanged.Remove({this, &LanguageImage::OnLanguageChange});
}

void LanguageImage::Describe(TypeBuilder<LanguageImage>& type) {
    using T = LanguageImage;
    type.Base<Component>()
        .Field("m_SpriteName", &T::m_SpriteName)
        .Field("m_Language", &T::m_Language)
        .Method("ChangeSprite", &T::ChangeSprite)
        .Method("SetNativeSize", &T::SetNativeSize)
        .Method("OnLanguageChange", &T::OnLanguageChange);
    type.Property("sprite", &T::sprite, &T::set_sprite).Transient();
}

}  // namespace Zarn
