/*
 * Builds the lookups of the ground types and the building levels. A ground type is found by its
 * id, a building row by id and level together, and all the levels of a building by id alone. The
 * building table is prepared in two passes, because whether a row is the highest level can be told
 * only when all rows are filed. All these containers share the rows of records.
 */
#include "content/config/tables/MapTables.h"

#include "platform/base/Log.h"
#include "platform/base/text/Format.h"

namespace Zarn::MainConfig {

void L_mapGroundType::Describe(TypeBuilder<L_mapGroundType>& type) {
    using Row = L_mapGroundType;
    type.ZARN_COLUMN(ID).ZARN_COLUMN(name).ZARN_COLUMN(desc);
    type.ZARN_COLUMN(dynamic);
}

void L_mapGroundTypeList::Preprocessing() {
    for (const Row& row : Rows()) m_idToDataDic.set_Item(row->ID, row);
}

L_mapGroundTypeList::Row L_mapGroundTypeList::GetDataByID(std::uint32_t id) const {
    Row row = Find(m_idToDataDic, id);
    if (!row) Log::Error(Format("找不到[id={0}]的GroundType", id));
    return row;
}

void L_mapGroundTypeList::Describe(TypeBuilder<L_mapGroundTypeList>& type) {
    DescribeTable(type)
        .Method("GetDataByID", &L_mapGroundTypeList::GetDataByID)
        .Method("GetAllData", &L_mapGroundTypeList::GetAllData);
}

void L_mapBuilding::Describe(TypeBuilder<L_mapBuilding>& type) {
    using Row = L_mapBuilding;
    type.ZARN_COLUMN(id).ZARN_COLUMN(name).ZARN_COLUMN(lv);
    type.ZARN_COLUMN(tp).ZARN_COLUMN(exp).ZARN_COLUMN(buffId);
    type.ZARN_COLUMN(buildMaxCount).ZARN_COLUMN(evolution).ZARN_COLUMN(Variation);
    type.ZARN_COLUMN(clear).ZARN_COLUMN(desc).ZARN_COLUMN(icon);
    type.ZARN_COLUMN(asset).ZARN_COLUMN(se).ZARN_COLUMN(isMaxLvl);
}

void L_mapBuildingList::Preprocessing() {
    for (const Row& row : Rows()) {
        // The id fills the upper 32 bits of the key and the level the lower: id 3 at level 2 gives
        // 12884901890. Different pairs therefore never share a key.
        m_idAndLvlToDataDic.set_Item(KeyOf(row->id, row->lv), row);
        // Rows that repeat an id and level all stay in this list, while the index above keeps only
        // the last.
        m_idToDatasDic[row->id].push_back(row);
        if (row->lv == 0 || row->lv == 1) m_lowestLevels.push_back(row);
    }
    // Rows has already ruled out null rows. The test for the largest int comes first because lv +
    // 1 would overflow there. With levels 1, 2 and 4 of one building, both 2 and 4 are marked,
    // since a gap counts as an end.
    for (const Row& row : records)
        row->isMaxLvl = row->lv == std::numeric_limits<int>::max() || !ContainsData(row->id, row->lv + 1);
}

L_mapBuildingList::Row L_mapBuildingList::GetDataByIDAndLvl(std::uint32_t id, int lvl) const {
    Row row = Find(m_idAndLvlToDataDic, KeyOf(id, lvl));
    if (!row) Log::Error(Format("找不到L_mapBuilding:id=={0}&lvl=={1}", id, lvl));
    return row;
}

std::optional<std::vector<L_mapBuildingList::Row>> L_mapBuildingList::GetDatasById(std::uint32_t id) const {
    // Returns a copy of the list, so the caller may reorder it, but the rows in it are shared.
    if (const auto found = m_idToDatasDic.find(id); found != m_idToDatasDic.end()) return found->second;
    Log::Error(Format("找不到对应数据{0}", id));
    // An unknown id gives no list at all, not an empty one.
    return std::nullopt;
}

void L_mapBuildingList::Describe(TypeBuilder<L_mapBuildingList>& type) {
    DescribeTable(type)
        .Method("GetDataByIDAndLvl", &L_mapBuildingList::GetDataByIDAndLvl)
        .Method("ContainsData", &L_mapBuildingList::ContainsData)
        .Method("GetDatasById", &L_mapBuildingList::GetDatasById)
        .Method("GetLastLvlData", &L_mapBuildingList::GetLastLvlData)
        .Method("GetAllData", &L_mapBuildingList::GetAllData);
}

}  // namespace Zarn::MainConfig
