#pragma once

#include <string>

#include "core/singleton/SingletonMono.h"

namespace Zarn {

enum class GameLanguage { 简体中文 = 1, 繁體中文 = 2, English = 3 };

/// The player's language. Main thread only, except for subscribing.
class LanguageMgr : public SingletonMono<LanguageMgr> {
public:
    /// A listener is held once, however often it is added.
    Event<> onLanguageChanged{AnyEvent::Repeats::MoveToEnd};

    /// Restores the saved language.
    void Init() override { m_language = GetSaveLanguage(); }

    /// 0 until `Init`, and whatever number was saved.
    GameLanguage language() const { return m_language; }
    /// Saves it and raises the event, also when it is the current one.
    void SetLanguage(GameLanguage language);
    /// The device's language until one has been saved.
    GameLanguage GetSaveLanguage() const;
    void SaveLanguage(GameLanguage language) const;
    void ClearOnLanguageChangedEvent() { onLanguageChanged.Clear(); }

    /// "ch", "ft" or, for everything else, "en".
    static std::string GetLanguageStrCode(GameLanguage type);
    static std::string GetLanguageConfigName(GameLanguage type) { return "text_" + GetLanguageStrCode(type); }
    std::string GetCurLanguageEndCode() const { return GetLanguageStrCode(m_language); }
    std::string GetCurLanguageConfigName() const { return GetLanguageConfigName(m_language); }

    static void Describe(TypeBuilder<LanguageMgr>& type);

private:
    GameLanguage m_language{};
};

}  // namespace Zarn
