/*
 * Checks how config tables and text tables are indexed, looked up and refused when malformed. Each
 * test hands its rows to the fixture, which writes them into a test package, installs it and
 * returns the ConfigMgr whose accessors the test then reads. Files that a test adds to the package
 * itself must go in first, because the package is built in that same step.
 */
#include "content/AppPath.h"
#include "content/ContentFiles.h"
#include "content/LanguageMgr.h"
#include "content/config/ConfigMgr.h"
#include "content/loading/ResourceMgr.h"
#include "core/tools/Tools.h"
#include "platform/reflect/json/Json.h"
#include "support/EngineTest.h"
#include "support/TestPackage.h"

namespace Zarn::Testing {
namespace {

class ConfigTest : public EngineTest {
protected:
    /// Installs these tables, each given by its rows.
    ConfigMgr& With(const TestPackage::SourceFiles& tables) {
        // The rows become the inside of the records array, so an empty string gives a table
        // without rows, and the text null a table with one null row.
        for (const auto& [name, rows] : tables)
            package.Add({{"tables/" + name + ".json", "{\"records\": [" + rows + "]}"}});
        package.Build();
        package.Install();
        return ConfigMgr::Inst();
    }

    TestPackage package;
};

TEST_F(ConfigTest, EachIndexKeepsItsOwnRowOfARepeatedKey) {
    ConfigMgr& config = With({{"L_hero", R"({"id": 1, "name": "first"}, {"id": 1, "name": "last", "assetId": 7})"},
                              {"L_monster", R"({"monsterId": 1, "name": "first", "descId": 9}, {"monsterId": 1})"},
                              {"L_skill", R"({"skillTypeId": 1, "skillLv": 1}, {"skillTypeId": 1, "skillLv": 2})"},
                              {"c_skillEffect", R"({"id": 4, "effectName": "first"}, {"id": 4})"},
                              {"L_attribute", R"({"id": 5}, {"id": 2}, {"id": 5, "value": 8, "unknown": 1})"},
                              {"L_asset", R"({"assetId": 7, "asset": "prb_orc"}, {"assetId": 8})"},
                              {"L_item", R"({"itemId": 3, "itemName": "gem"})"},
                              {"L_buff", R"({"buffTypeId": 4294967295})"},
                              {"L_monsterDesc", ""}});
    // Only the second row of hero 1 has assetId 7, so reaching prb_orc shows that this index keeps
    // the last row. The monster, skill and effect lookups below keep the first.
    EXPECT_EQ(config.L_hero()->GetDataByID(1)->AssetConf()->showAsset, "showprb_orc");
    EXPECT_EQ(config.L_asset()->GetDataByID(8)->showAsset, std::nullopt);
    const auto monster = config.L_monster()->lowRankMonsterDic.get_Item(1);
    EXPECT_EQ(monster->name, "first");
    // L_monsterDesc has no rows, yet the monster gets a description that carries its own descId.
    EXPECT_EQ(monster->DescConf()->descId, 9);
    EXPECT_EQ(monster->DescConf(), monster->DescConf());
    EXPECT_EQ(config.L_skill()->m_idToDataDic.get_Item(1)->skillLv, 1);
    EXPECT_EQ(config.C_skillEffect()->GetDataBySkillId(4)->AtkEffect(), "first");
    const auto ids = config.L_attribute()->allAttrId();
    // Id 5 is listed once, at its first place, while its value of 8 comes from its last row.
    EXPECT_THAT(std::vector(ids->begin(), ids->end()), ElementsAre(5, 2));
    EXPECT_EQ(config.L_attribute()->GetDataByID(5)->value, 8);
    EXPECT_EQ(config.L_item()->GetDataByID(config.L_item()->GetIdByName("gem"))->quality, 1);
    // 4294967295 is 2^32 - 1, whose 32 bits read as a signed number are -1.
    EXPECT_TRUE(config.L_buff()->GetData(-1));

    EXPECT_FALSE(config.L_item()->GetDataByID(4));
    EXPECT_FALSE(config.L_hero()->GetDataByID(2));
    EXPECT_THAT(log.Take(LogKind::Error), ElementsAre("找不到英雄配置:2"));
}

TEST_F(ConfigTest, BuildingsKnowTheirHighestLevel) {
    const auto table =
        With({{"L_mapBuilding", R"({"id": 1, "lv": 2}, {"id": 1, "lv": 1}, {"id": 2, "lv": -1})"}}).L_mapBuilding();
    EXPECT_TRUE(table->GetDataByIDAndLvl(1, 2)->isMaxLvl);
    EXPECT_FALSE(table->GetDataByIDAndLvl(1, 1)->isMaxLvl);
    // Last means last in the table: building 1 gives its lv 1 row, which follows lv 2, and
    // building 2, with only lv -1, gives none.
    EXPECT_THAT(table->GetLastLvlData(), ElementsAre(table->records[1]));
    EXPECT_EQ(table->GetDatasById(1)->size(), 2);
    EXPECT_FALSE(table->GetDataByIDAndLvl(2, 3));
    EXPECT_EQ(log.TakeErrors("找不到L_mapBuilding:id==2&lvl==3"), 1);
}

TEST_F(ConfigTest, TextsFollowTheLanguageAndRowsOutliveAReload) {
    With({{"text_en", R"({"textId": "hi", "text1": "Hello,\\n{0}"}, {"textId": "bare"})"},
          {"text_ft", R"({"textId": "hi", "text1": "您好{0,3}"})"}});
    EXPECT_EQ(Tools::CLText("hi", {"Ann"}), "Hello,\nAnn");
    EXPECT_THAT([] { Tools::CLText("hi"); }, Raises<FormatError>());
    EXPECT_THAT([] { Tools::CLText("bare"); }, Raises<ArgumentError>());

    const auto row = ConfigMgr::L_language()->GetDataById("hi");
    ConfigMgr::ReloadLanguageConfig();
    EXPECT_NE(ConfigMgr::L_language()->GetDataById("hi"), row);
    EXPECT_EQ(row->textId, "hi");

    LanguageMgr::Inst().SetLanguage(GameLanguage::繁體中文);
    EXPECT_EQ(Tools::CLText("hi", {7}), "您好  7");
    EXPECT_EQ(Tools::CLText("bye"), std::nullopt);
    EXPECT_THAT(log.Take(LogKind::Warning), ElementsAre("找不到text_ft-textId：bye"));
}

TEST_F(ConfigTest, TextTablesLoseTheirWhiteSpaceAndKeepWhatCameBeforeABadKey) {
    package.Add(
        {{"bundles/errorcode/ErrorCode.txt", R"({"1" : "No　gold left", "2":"", "x":"bad", "3":"late"})"},
         {"bundles/contenttext/ContentText.txt", R"("Title":"a\nb{0}" junk "q"uote":"v" "open":"never closed)"}});
    ConfigMgr& config = With({});
    // The key x is no number, so the first load throws there. Later calls see what was read before
    // it, and code 3, which follows it, gets the fallback text.
    EXPECT_THAT([&] { config.errorCode(); }, Raises<FormatError>());
    EXPECT_EQ(config.errorCode()->GetErrorByID(1), "Nogoldleft");
    EXPECT_EQ(config.errorCode()->GetErrorByID(2), "");
    EXPECT_EQ(config.errorCode()->GetErrorByID(3), "ErrorCode:3");
    // Keys match whatever their case, and a key that is not found, like the unclosed one, comes
    // back as asked.
    EXPECT_EQ(Tools::CText("TITLE", {1}), "a\nb1");
    EXPECT_EQ(Tools::CText("q\"uote"), "v");
    EXPECT_EQ(Tools::CText("Open"), "Open");
}

TEST_F(ConfigTest, ATableThatCannotBeReadRaisesAnErrorEveryTime) {
    ConfigMgr& config = With({{"L_item", R"({"itemId": "1"})"}, {"L_hero", "null"}, {"L_buff", ""}});
    // The second round shows that a failed load leaves no half-read table to be returned.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THAT([&] { config.L_item(); }, Raises<JsonError>("records[0].itemId"));
        EXPECT_THAT([&] { config.L_skill(); }, Raises<Error>("L_skill"));
        EXPECT_EQ(log.TakeErrors("没有配置:L_skill|0"), 1);
    }
    EXPECT_THAT([&] { config.L_hero(); }, Raises<NullReferenceError>());

    // This marks the table as lying in the device's storage, where no such file was written, so
    // the package's copy is not used.
    AppPath::OutsideAsset.Add(ContentFiles::ConfigFile("L_buff"));
    EXPECT_THAT([&] { config.L_buff(); }, Raises<Error>("LoadConfig：L_buff"));
}

}  // namespace
}  // namespace Zarn::Testing
