/*
 * Holds the player's language, keeps it in the preferences as a number and turns it into the code
 * that ends a language table's name. Until a language has been saved, the device's setting
 * decides.
 */
#include "content/LanguageMgr.h"

#include "platform/device/Device.h"
#include "platform/device/Preferences.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {
namespace {

constexpr const char* kLanguageKey = "LanguageMgr.GameLanguage";

}

void LanguageMgr::SetLanguage(GameLanguage language) {
    m_language = language;
    SaveLanguage(language);
    // Raised last, so that listeners who ask for the language or its table name already get the
    // new one.
    onLanguageChanged();
}

GameLanguage LanguageMgr::GetSaveLanguage() const {
    // A language taken from the device is not saved here, so the answer follows the device until
    // `SaveLanguage` has run.
    if (Preferences::HasKey(kLanguageKey)) return static_cast<GameLanguage>(Preferences::GetInt(kLanguageKey));
    switch (Device::facts.language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified: return GameLanguage::简体中文;
        case SystemLanguage::ChineseTraditional: return GameLanguage::繁體中文;
        default: return GameLanguage::English;
    }
}

void LanguageMgr::SaveLanguage(GameLanguage language) const {
    // The enum's number is what is stored, so renumbering the languages would change the meaning
    // of choices already saved.
    Preferences::SetInt(kLanguageKey, static_cast<int>(language));
}

std::string LanguageMgr::GetLanguageStrCode(GameLanguage type) {
    // The 0 that stands before `Init` also ends at "en", which makes the table name "text_en".
    if (type == GameLanguage::简体中文) return "ch";
    return type == GameLanguage::繁體中文 ? "ft" : "en";
}

void LanguageMgr::Describe(TypeBuilder<LanguageMgr>& type) {
    DescribeSingleton(type)
        .Field("onLanguageChanged", &LanguageMgr::onLanguageChanged)
        .Property("language", &LanguageMgr::language)
        .Method("SetLanguage", &LanguageMgr::SetLanguage)
        .Method("GetSaveLanguage", &LanguageMgr::GetSaveLanguage)
        .Method("SaveLanguage", &LanguageMgr::SaveLanguage)
        .Method("ClearOnLanguageChangedEvent", &LanguageMgr::ClearOnLanguageChangedEvent)
        .Method("GetCurLanguageEndCode", &LanguageMgr::GetCurLanguageEndCode)
        .Method("GetCurLanguageConfigName", &LanguageMgr::GetCurLanguageConfigName)
        .StaticMethod("GetLanguageStrCode", &GetLanguageStrCode)
        .StaticMethod("GetLanguageConfigName", &GetLanguageConfigName);
}

}  // namespace Zarn
