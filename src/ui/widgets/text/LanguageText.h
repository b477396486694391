#pragma once

#include "content/LanguageMgr.h"
#include "platform/scene/Component.h"

namespace Zarn {

/// Keeps the text on its object, of whatever kind, in the current language. An id without a text leaves it as it is.
class LanguageText : public Component {
public:
    std::string m_TextId;
    GameLanguage m_Language = GameLanguage::简体中文;  ///< The one last applied.

    void OnLanguageChange();

    static void Describe(TypeBuilder<LanguageText>& type);

protected:
    void OnCreate() override { OnLanguageChange(); }
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Bind();
    void Show(const std::string& text);

    Ref<Component> m_bound;
};

}  // namespace Zarn
