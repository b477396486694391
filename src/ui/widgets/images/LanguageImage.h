#pragma once

#include <map>

#include "content/LanguageMgr.h"
#include "platform/assets/Sprite.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// Shows the sprite "BASE_CODE" for the current language's code, on the canvas image of its object or else on its
/// sprite renderer. The sprites belong to their bundle, and go when that is unloaded.
class LanguageImage : public Component {
public:
    std::string m_SpriteName;
    GameLanguage m_Language = GameLanguage::简体中文;  ///< The one last applied.

    Ref<Sprite> sprite() const;
    void set_sprite(const Ref<Sprite>& sprite);
    /// The base name ends at the first "_", so "title_ch" works as well as "title".
    void ChangeSprite(const std::optional<std::string>& spriteName);
    void SetNativeSize();
    void OnLanguageChange() { ChangeSprite(m_SpriteName); }

    static void Describe(TypeBuilder<LanguageImage>& type);

protected:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    std::string FullName() const { return m_SpriteName + "_" + LanguageMgr::GetLanguageStrCode(m_Language); }

    std::map<std::string, Ref<Sprite>> m_LoadSpriteCacheDic;  ///< Failed loads too, which are not tried again.
};

}  // namespace Zarn
