/*
 * Covers the attribute tables and the map records with the components that show them. The plain
 * tests build their data directly or from JSON, while the view tests read small configuration
 * tables from an in-memory package. The attribute checks turn a table into a list of pairs,
 * because the order of the entries matters as much as their values.
 */
#include "gameplay/MainAttributeData.h"
#include "gameplay/effects/RenderOrder.h"
#include "gameplay/map/EMapGrid.h"
#include "gameplay/map/MapConfig.h"
#include "platform/reflect/json/JsonMapper.h"
#include "support/CanvasTest.h"
#include "support/Stage.h"
#include "support/TestPackage.h"

namespace Zarn::Testing {
namespace {

using Entries = std::vector<std::pair<int, double>>;

MainAttributeData::Pairs PairsOf(const Entries& entries) {
    MainAttributeData::Pairs pairs;
    for (const auto& [id, value] : entries) pairs.push_back(std::make_shared<V2<int, double>>(id, value));
    return pairs;
}

// Reads by index instead of by key, so a table with the right values in the wrong order fails the
// comparison.
Entries EntriesOf(const std::shared_ptr<MainAttributeData::Table>& table) {
    Entries entries;
    for (int index = 0; index < table->Count(); ++index)
        entries.emplace_back(table->GetKey(index), table->GetValue(index));
    return entries;
}

TEST(AttributeTest, NeverStoresZeroAndKeepsTheOrderOfArrival) {
    // A later pair replaces an earlier one with the same key, so 5 holds 2. The tiny 1e-7 counts
    // as zero and removes 7.
    MainAttributeData record(PairsOf({{5, 1}, {2, 3}, {7, 4}, {5, 2}, {7, 1e-7}}));
    // Adding gives 2 + 1 = 3 for key 5, while 3 - 3 removes key 2 and 1e-9 is never stored.
    record.AddAttrbute(PairsOf({{9, 1}, {2, -3}, {8, 1e-9}, {5, 1}}));
    // The argument is the record's own table, so it must not be cleared before it has been read.
    record.SetAttrbute(*record.attrDic());
    EXPECT_EQ(EntriesOf(record.attrDic()), (Entries{{5, 3}, {9, 1}}));
    EXPECT_EQ(record.GetValue(2), 0);

    const MainAttributeData last(PairsOf({{1, 10}, {2, 5}, {4, 1}}));
    const MainAttributeData cur(PairsOf({{3, 7}, {4, 1}, {1, 12}}));
    // Entries of the current table come first, in its order: 3 is new with 7 and 1 rises by 12 -
    // 10 = 2. The unchanged 4 is left out, and 2, found only in the old table, follows as -5.
    EXPECT_EQ(EntriesOf(MainAttributeData::AttrChange(last, cur)), (Entries{{3, 7}, {1, 2}, {2, -5}}));
}

TEST(MapConfigTest, MergesByPositionSharesTheRestAndSplitsAgain) {
    using M = MapConfig;
    const auto style = JsonMapper::ToObject<std::shared_ptr<M::MapStyle>>(R"({"bgName": "sea", "decorateList": [],
        "groundList": [{"x": 9, "y": 9, "height": 2, "style": "sand"}, {"style": "extra"}]})");
    const auto data =
        JsonMapper::ToObject<std::shared_ptr<M::MapData>>(R"({"width": 3, "height": 4, "wayList": [{"x": 1, "y": 2}],
        "groundList": [{"type": 7, "x": 1, "y": 2, "buildingData": {"id": 5, "lvl": 1}}]})");
    // Tiles are paired by their place in the list, not by x and y. The data's coordinates (1, 2)
    // win over the style's (9, 9), and the surplus style tile is dropped.
    const M::MapInfo map(*style, *data);
    // The pointers themselves are equal: the merged map shares these parts with its sources, so a
    // change to one is seen in the other.
    EXPECT_EQ(map.decorateList, style->decorateList);
    EXPECT_EQ(map.groundList->at(0)->buildingData, data->groundList->at(0)->buildingData);
    EXPECT_EQ(JsonMapper::ToJson(map.ToMapData()), JsonMapper::ToJson(data));
    EXPECT_EQ(JsonMapper::ToJson(map.ToMapStyle()->groundList), R"([{"x":1,"y":2,"height":2,"style":"sand"}])");

    style->groundList->clear();
    // More data tiles than style tiles is an error, unlike the reverse case above.
    EXPECT_THAT([&] { M::MapInfo(*style, *data); }, Raises<ArgumentError>("style has 0 tiles"));
    EXPECT_THAT([&] { M::MapInfo(*style, M::MapData()); }, Raises<NullReferenceError>("groundList"));
}

class MapViewTest : public EngineTest {
protected:
    TestPackage package{
        {{"tables/L_attribute.json", R"({"records": [{"id": 3}, {"id": 1}, {"id": 2}]})"},
         {"tables/L_mapBuilding.json", R"({"records": [{"id": 5, "lv": 3, "name": "Tower", "asset": "tower"},
                                                                       {"id": 5, "lv": 4, "name": "Ruin", "asset": ""}]})"},
         {"bundles/map/tower.template.json", R"({"name": "tower", "SpriteRenderer": {"sortingOrder": 2}})"}}};
};

TEST_F(MapViewTest, AMessagesAttributesFollowTheTable) {
    MainAttributeData record(PairsOf({{9, 9}}));
    record.ChangeAttrbute({{1, 0.5f}, {2, 0}, {3, 2}, {4, 1}});
    // A message replaces what was there, so 9 is gone. The table lists 3 before 1, which sets the
    // order; the zero for 2 and the unlisted 4 are dropped.
    EXPECT_EQ(EntriesOf(record.attrDic()), (Entries{{3, 2}, {1, 0.5}}));
}

TEST_F(MapViewTest, ABuildingShowsOneModelAtTheOrderOfItsMap) {
    const auto building =
        BuildBelow(Place<RenderOrder>()->node(), R"({"name": "Building", "EMapBuilding": {"id": 5, "lvl": 3},
        "children": [{"name": "Style", "SpriteRenderer": {}}, {"name": "Name", "WorldText": {}}]})")
            ->GetComponent<EMapBuilding>();
    building->RefreshView();
    // Refreshing twice must leave one model beside Style and Name. Its order is the map's 50 plus
    // its own 2.
    building->RefreshView();
    ASSERT_EQ(building->node()->childCount(), 3);
    EXPECT_EQ(building->node()->GetChild(2)->GetComponent<Renderer>()->sortingOrder, 52);
    EXPECT_FALSE(building->m_style->enabled());

    // Level 9 has no record: the model is removed, an error is logged and the name keeps the text
    // of the last successful refresh.
    for (const auto& [level, label] : {std::pair(9, "Tower lv.3"), std::pair(4, "Ruin lv.4")}) {
        building->lvl = level;
        building->RefreshView();
        EXPECT_EQ(building->node()->childCount(), 2);
        EXPECT_EQ(building->m_name->text(), label);
    }
    EXPECT_EQ(log.TakeErrors("找不到L_mapBuilding:id==5&lvl==9"), 1);
}

TEST_F(MapViewTest, ACellKeepsItsGroundTypeInItsTile) {
    const auto grid = BuildBelow({}, R"({"name": "Cell", "EMapGrid": {"m_mapGround": "Tile"}, "children": [
        {"name": "Type", "SpriteRenderer": {}}, {"name": "Cursor"}, {"name": "BG"}, {"name": "OffSet"},
        {"name": "Tile", "EMapGround": {"m_groundType": 4, "m_wayObj": "WayState"}, "children": [
            {"name": "Style", "SpriteRenderer": {"color": "#FF0000"}}, {"name": "WayState", "WorldText": {}}]}]})")
                          ->GetComponent<EMapGrid>();
    const Ref<EMapGround> tile = grid->m_mapGround;
    // The tile was built with type 4, but the cell resets it on entering the scene.
    EXPECT_EQ(tile->m_groundType, 0);
    EXPECT_FALSE(tile->m_wayObj->activeSelf());
    tile->SetStyleSprite(MakeSquare());
    EXPECT_EQ(tile->m_style->color(), Color::white());

    grid->set_GroundType(2);
    EXPECT_EQ(tile->m_groundType, 2);
    // The cell keeps no copy of the type, so without its tile it answers 0.
    Object::DestroyImmediate(tile);
    EXPECT_EQ(grid->GroundType(), 0);
    Place<EMapGrid>();
    EXPECT_EQ(log.TakeErrors("lacks the child Type"), 1);
}

}  // namespace
}  // namespace Zarn::Testing
