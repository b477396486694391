/*
 * Registers the content types with the reflection system, each under a name given as text.
 * `RegisterContentTypes` is the only way in; it handles the loading, audio and language types
 * itself and leaves the config tables and the update types to two helpers. The names are separate
 * from the C++ identifiers, so renaming a class does not change its registered name, and a new
 * type stays unregistered until it gets a line here.
 */
#include "content/Registration.h"

#include "content/ABEncryption.h"
#include "content/AppPath.h"
#include "content/AudioMgr.h"
#include "content/LanguageMgr.h"
#include "content/config/ConfigMgr.h"
#include "content/loading/AssetBundleMgr.h"
#include "content/loading/ResourceMgr.h"
#include "content/loading/SceneMgr.h"
#include "content/update/DownLoadMgr.h"
#include "content/update/HotUpdateMgr.h"

namespace Zarn {
namespace {

using namespace MainConfig;

// Registers a row type and its list together. The list's name is derived, so "L_hero" yields
// "L_hero" and "L_heroList", while the two C++ types are passed separately and must be given in
// that order.
template <class Row, class List>
void RegisterTable(const std::string& rowName) {
    Register<Row>(rowName);
    Register<List>(rowName + "List");
}

void RegisterConfigTypes() {
    // These four have no list type beside them, so they are registered singly and not through
    // `RegisterTable`.
    Register<DataBase>("DataBase");
    Register<ErrorCode>("ErrorCode");
    Register<ContentText>("ContentText");
    Register<ConfSkill>("ConfSkill");
    RegisterTable<L_mapGroundType, L_mapGroundTypeList>("L_mapGroundType");
    RegisterTable<L_mapBuilding, L_mapBuildingList>("L_mapBuilding");
    RegisterTable<L_item, L_itemList>("L_item");
    RegisterTable<L_monsterDesc, L_monsterDescList>("L_monsterDesc");
    RegisterTable<L_hero, L_heroList>("L_hero");
    RegisterTable<L_asset, L_assetList>("L_asset");
    RegisterTable<L_monster, L_monsterList>("L_monster");
    RegisterTable<L_skill, L_skillList>("L_skill");
    RegisterTable<L_buff, L_buffList>("L_buff");
    RegisterTable<L_attribute, L_attributeList>("L_attribute");
    RegisterTable<c_skillEffect, c_skillEffectList>("c_skillEffect");
    RegisterTable<L_language, L_languageList>("L_language");
    Register<ConfigMgr>("ConfigMgr");
}

void RegisterUpdateTypes() {
    using HotState = HotUpdateMgr::HotState;
    // The second type argument ties the enum to the class it is nested in. Each value is paired
    // with its name by hand, because C++ keeps no enum names at run time; a value added to the
    // enum needs an entry here as well.
    RegisterEnum<HotState, HotUpdateMgr>("HotState", {{"None", HotState::None},
                                                      {"Examine", HotState::Examine},
                                                      {"Extract", HotState::Extract},
                                                      {"HotUpdate", HotState::HotUpdate}});
    Register<NetHttpInfoData>("NetHttpInfoData");
    Register<NetHttpData>("NetHttpData");
    Register<DownLoadMgr::DownTask>("DownLoadMgr.DownTask");
    Register<DownLoadMgr>("DownLoadMgr");
    Register<HotUpdateMgr>("HotUpdateMgr");
}

}  // namespace

void RegisterContentTypes() {
    Register<ABEncryption>("ABEncryption");
    Register<AppPath>("AppPath");
    RegisterEnum<LoadMode>("LoadMode",
                           {{"EditorLoadAsset", LoadMode::EditorLoadAsset}, {"ABLoadAsset", LoadMode::ABLoadAsset}});
    Register<AssetBundleMgr>("AssetBundleMgr");
    Register<ResourceMgr>("ResourceMgr");
    Register<SceneMgr>("SceneMgr");
    // A nested type carries its outer class in the name, separated by a dot.
    Register<AudioMgr::PlayingAudioSource>("AudioMgr.PlayingAudioSource");
    Register<AudioMgr>("AudioMgr");
    RegisterEnum<GameLanguage>("GameLanguage", {{"简体中文", GameLanguage::简体中文},
                                                {"繁體中文", GameLanguage::繁體中文},
                                                {"English", GameLanguage::English}});
    Register<LanguageMgr>("LanguageMgr");
    RegisterConfigTypes();
    RegisterUpdateTypes();
}

}  // namespace Zarn
