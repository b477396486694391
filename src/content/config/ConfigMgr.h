/*
 * Gives typed access to the config tables. Each getter passes its table type and a fixed name to
 * `LoadConfigByName`, which has `Load` find or create the table and casts the result back to that
 * type. All tables share one cache, keyed by name, so every later call for a name returns the same
 * object.
 */
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "content/config/TextTables.h"
#include "content/config/tables/ActorTables.h"
#include "content/config/tables/CombatTables.h"
#include "content/config/tables/ItemTable.h"
#include "content/config/tables/LanguageTable.h"
#include "content/config/tables/MapTables.h"
#include "core/singleton/SingletonMono.h"

namespace Zarn::MainConfig {

/// The config tables, each loaded and indexed at its first use and then kept. A table that is missing or cannot be
/// mapped raises an error and is tried again the next time. Main thread only.
class ConfigMgr : public SingletonMono<ConfigMgr> {
public:
    // The name does more than find the table: this one and "ContentText" are read as text tables
    // because of what their names contain.
    std::shared_ptr<ErrorCode> errorCode() { return LoadConfigByName<ErrorCode>("ErrorCode"); }
    std::shared_ptr<ContentText> contentText() { return LoadConfigByName<ContentText>("ContentText"); }
    std::shared_ptr<L_mapGroundTypeList> L_mapGroundType() {
        return LoadConfigByName<L_mapGroundTypeList>("L_mapGroundType");
    }
    std::shared_ptr<L_mapBuildingList> L_mapBuilding() { return LoadConfigByName<L_mapBuildingList>("L_mapBuilding"); }
    std::shared_ptr<L_itemList> L_item() { return LoadConfigByName<L_itemList>("L_item"); }
    std::shared_ptr<L_monsterDescList> L_monsterDesc() { return LoadConfigByName<L_monsterDescList>("L_monsterDesc"); }
    std::shared_ptr<L_heroList> L_hero() { return LoadConfigByName<L_heroList>("L_hero"); }
    std::shared_ptr<L_assetList> L_asset() { return LoadConfigByName<L_assetList>("L_asset"); }
    std::shared_ptr<L_monsterList> L_monster() { return LoadConfigByName<L_monsterList>("L_monster"); }
    std::shared_ptr<L_skillList> L_skill() { return LoadConfigByName<L_skillList>("L_skill"); }
    std::shared_ptr<L_buffList> L_buff() { return LoadConfigByName<L_buffList>("L_buff"); }
    std::shared_ptr<L_attributeList> L_attribute() { return LoadConfigByName<L_attributeList>("L_attribute"); }
    // The getter has a capital C, but the table's name begins with a small one, and names are
    // compared exactly.
    std::shared_ptr<c_skillEffectList> C_skillEffect() { return LoadConfigByName<c_skillEffectList>("c_skillEffect"); }

    /// The current language's.
    static std::shared_ptr<L_languageList> L_language();
    // Drops the current language's table and loads it again at once, so an error in it is raised
    // here and not at the next use.
    static void ReloadLanguageConfig();

    static void Describe(TypeBuilder<ConfigMgr>& type);

private:
    // The cast gives null if the name was first loaded as an unrelated type, so one name must go
    // with one table type.
    template <class T>
    std::shared_ptr<T> LoadConfigByName(const std::string& configName) {
        return std::dynamic_pointer_cast<T>(Load(TypeOf<T>(), configName));
    }
    // Returns the cached table or reads, stores and preprocesses it. `type` decides which class is
    // created and has to derive from `DataBase`.
    std::shared_ptr<DataBase> Load(const Type& type, const std::string& configName);

    // Holds the tables of all types through their common base. Each language that has been used
    // has an entry of its own, such as "text_ch" beside "text_en".
    std::unordered_map<std::string, std::shared_ptr<DataBase>> m_configDic;
};

}  // namespace Zarn::MainConfig

namespace Zarn {

using MainConfig::ConfigMgr;

}
