/*
 * Loads config tables by name and caches them. `Load` picks one of two readers by the table's
 * name: text tables come as a text asset from a bundle, the others as JSON from a config file.
 * Both readers create an empty object of the requested type and fill it; `Load` then stores it and
 * runs its preprocessing once. The language table takes the same path under a name that depends on
 * the current language.
 */
#include "content/config/ConfigMgr.h"

#include "content/ContentFiles.h"
#include "content/LanguageMgr.h"
#include "content/loading/AssetBundleMgr.h"
#include "content/loading/ResourceMgr.h"
#include "platform/assets/TextAsset.h"
#include "platform/reflect/json/JsonMapper.h"

namespace Zarn::MainConfig {
namespace {

using TablePointer = std::shared_ptr<DataBase>;

TablePointer ReadTextTable(const Type& type, const std::string& configName) {
    const Ref<TextAsset> asset = ResourceMgr::Inst().LoadAsset<TextAsset>(configName);
    // A missing asset ends the load here, before the bundle is unloaded and before anything is
    // cached.
    if (!asset) throw NullReferenceError("There is no table " + configName + ".");
    auto table = type.shape().makeEmpty().As<TablePointer>();
    // The table gets its own copy of the text, so the bundle can be unloaded right afterwards.
    table->set_content(std::string(asset->text()));
    AssetBundleMgr::Inst().UnLoadAssetBundle(configName, true);
    return table;
}

TablePointer ReadJsonTable(const Type& type, const std::string& configName) {
    const std::optional<std::string> text = ResourceMgr::Inst().LoadConfig(configName);
    if (!text) throw ArgumentNullError("There is no table " + configName + ".");
    const Value table = type.shape().makeEmpty();
    // `table` is filled in place, so the pointer taken from it below refers to the mapped object.
    JsonMapper::Fill(table, Json::Parse(*text));
    return table.As<TablePointer>();
}

}  // namespace

TablePointer ConfigMgr::Load(const Type& type, const std::string& configName) {
    // The name alone is the key. The type matters only for the first load and is not compared with
    // that of a cached table.
    if (const auto cached = m_configDic.find(configName); cached != m_configDic.end()) return cached->second;
    // "ErrorCode" contains "errorcode" when lowered and goes to the text reader; "L_hero" goes to
    // the JSON reader. If the reader throws, no entry is made, so the next call reads again.
    TablePointer table = (ContentFiles::IsTextTable(configName) ? ReadTextTable : ReadJsonTable)(type, configName);
    // Cached first, so that the preprocessing may ask for its own table.
    m_configDic[configName] = table;
    table->Preprocessing();
    return table;
}

std::shared_ptr<L_languageList> ConfigMgr::L_language() {
    // With traditional Chinese as the current language this is "text_ft", which is no text table
    // by its name and is therefore read as JSON.
    std::string configName = LanguageMgr::Inst().GetCurLanguageConfigName();
    auto table = Inst().LoadConfigByName<L_languageList>(configName);
    // Set only after loading, so the table's preprocessing runs before it has this name. The
    // string is moved because the lookup no longer needs it.
    table->configName = std::move(configName);
    return table;
}

void ConfigMgr::ReloadLanguageConfig() {
    // Only the current language's entry is dropped; tables of other languages stay cached. Whoever
    // still holds the old table keeps it, as the pointer is shared.
    Inst().m_configDic.erase(LanguageMgr::Inst().GetCurLanguageConfigName());
    L_language();
}

void ConfigMgr::Describe(TypeBuilder<ConfigMgr>& type) {
    DescribeSingleton(type)
        .Property("errorCode", &ConfigMgr::errorCode)
        .Property("contentText", &ConfigMgr::contentText)
        .Property("L_mapGroundType", &ConfigMgr::L_mapGroundType)
        .Property("L_mapBuilding", &ConfigMgr::L_mapBuilding)
        .Property("L_item", &ConfigMgr::L_item)
        .Property("L_monsterDesc", &ConfigMgr::L_monsterDesc)
        .Property("L_hero", &ConfigMgr::L_hero)
        .Property("L_asset", &ConfigMgr::L_asset)
        .Property("L_monster", &ConfigMgr::L_monster)
        .Property("L_skill", &ConfigMgr::L_skill)
        .Property("L_buff", &ConfigMgr::L_buff)
        .Property("L_attribute", &ConfigMgr::L_attribute)
        .Property("C_skillEffect", &ConfigMgr::C_skillEffect)
        .StaticProperty("L_language", &L_language)
        .StaticMethod("ReloadLanguageConfig", &ReloadLanguageConfig);
}

}  // namespace Zarn::MainConfig
