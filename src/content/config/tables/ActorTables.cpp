/*
 * Indexes the rows of the asset, hero, monster and monster description tables by their ids and
 * describes their columns for reflection. Preprocessing fills an index from the loaded records,
 * and the lookups then read only that index. Hero and monster rows hold plain ids of their art and
 * description; AssetConf and DescConf resolve these through ConfigMgr at each call, so the rows
 * keep no pointers to other tables.
 */
#include "content/config/tables/ActorTables.h"

#include "content/config/ConfigMgr.h"
#include "platform/base/Log.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"

namespace Zarn::MainConfig {

void L_asset::Describe(TypeBuilder<L_asset>& type) {
    using Row = L_asset;
    type.ZARN_COLUMN(assetId).ZARN_COLUMN(icon).ZARN_COLUMN(asset);
    type.ZARN_COLUMN(showAsset).ZARN_COLUMN(headIcon).ZARN_COLUMN(castleHeadIcon);
    type.ZARN_COLUMN(rankIcon).ZARN_COLUMN(actorSize);
}

void L_assetList::Preprocessing() {
    for (const Row& row : Rows()) {
        // Computed from asset each time, so a showAsset given in the file is overwritten: prb_a
        // becomes showprb_a, and a row without an asset gets none.
        row->showAsset = row->asset ? Text(Strings::Replace(*row->asset, "prb_", "showprb_")) : std::nullopt;
        m_idToDataDic.set_Item(row->assetId, row);
    }
}

L_assetList::Row L_assetList::GetDataByID(int id) const {
    Row row = Find(m_idToDataDic, id);
    // The miss is only logged; the caller still receives a null row and has to check for it.
    if (!row) Log::Error(Format("L_asset找不到资源id:{0}", id));
    return row;
}

void L_assetList::Describe(TypeBuilder<L_assetList>& type) {
    DescribeTable(type).Method("GetDataByID", &L_assetList::GetDataByID);
}

std::shared_ptr<L_asset> L_hero::AssetConf() const {
    // Null when the asset table lacks the id, since GetDataByID passes its miss on.
    return ConfigMgr::Inst().L_asset()->GetDataByID(assetId);
}

void L_hero::Describe(TypeBuilder<L_hero>& type) {
    using Row = L_hero;
    type.ZARN_COLUMN(id).ZARN_COLUMN(name).ZARN_COLUMN(rank);
    type.ZARN_COLUMN(nation).ZARN_COLUMN(nationName).ZARN_COLUMN(job);
    type.ZARN_COLUMN(skillId1).ZARN_COLUMN(skillId2).ZARN_COLUMN(skillId3);
    type.ZARN_COLUMN(mod).ZARN_COLUMN(heroPiece).ZARN_COLUMN(assetId);
    // A property, not a column: it is computed by the method and has no member behind it.
    type.Property("AssetConf", &Row::AssetConf);
}

void L_heroList::Preprocessing() {
    for (const Row& row : Rows()) m_idToDataDic.set_Item(row->id, row);
}

L_heroList::Row L_heroList::GetDataByID(std::uint32_t id) const {
    Row row = Find(m_idToDataDic, id);
    if (!row) Log::Error(Format("找不到英雄配置:{0}", id));
    return row;
}

void L_heroList::Describe(TypeBuilder<L_heroList>& type) {
    DescribeTable(type).Method("GetDataByID", &L_heroList::GetDataByID);
}

void L_monsterDesc::Describe(TypeBuilder<L_monsterDesc>& type) {
    using Row = L_monsterDesc;
    type.ZARN_COLUMN(descId).ZARN_COLUMN(name).ZARN_COLUMN(building);
    type.ZARN_COLUMN(traitDesc).ZARN_COLUMN(desc);
}

void L_monsterDescList::Preprocessing() {
    for (const Row& row : Rows()) m_idToDataDic.set_Item(row->descId, row);
}

L_monsterDescList::Row L_monsterDescList::GetDataByID(std::uint32_t id) {
    // The first request for an unknown id stores the new row, so later requests share it and see
    // changes made to it. This is why the method is not const. The row goes into the index only
    // and does not appear in records.
    if (!m_idToDataDic.ContainsKey(id))
        m_idToDataDic.Add(id, std::make_shared<L_monsterDesc>(L_monsterDesc{.descId = id}));
    return m_idToDataDic.get_Item(id);
}

void L_monsterDescList::Describe(TypeBuilder<L_monsterDescList>& type) {
    DescribeTable(type).Method("GetDataByID", &L_monsterDescList::GetDataByID);
}

std::shared_ptr<L_asset> L_monster::AssetConf() const {
    return ConfigMgr::Inst().L_asset()->GetDataByID(assetId);
}

std::shared_ptr<L_monsterDesc> L_monster::DescConf() const {
    // Unlike AssetConf this yields a row for an unknown id too, because the description table
    // creates one.
    return ConfigMgr::Inst().L_monsterDesc()->GetDataByID(descId);
}

void L_monster::Describe(TypeBuilder<L_monster>& type) {
    using Row = L_monster;
    type.ZARN_COLUMN(monsterId).ZARN_COLUMN(name).ZARN_COLUMN(nation);
    type.ZARN_COLUMN(nationName).ZARN_COLUMN(transformId).ZARN_COLUMN(level);
    type.ZARN_COLUMN(loopType).ZARN_COLUMN(difficulty).ZARN_COLUMN(skill);
    type.ZARN_COLUMN(attribute).ZARN_COLUMN(descId).ZARN_COLUMN(assetId);
    type.Property("AssetConf", &Row::AssetConf).Property("DescConf", &Row::DescConf);
}

void L_monsterList::Preprocessing() {
    for (const Row& row : Rows()) {
        // The check lets the first row of an id stand: of two rows with monsterId 5, the second
        // stays in records but cannot be found by id.
        if (!lowRankMonsterDic.ContainsKey(row->monsterId)) lowRankMonsterDic.Add(row->monsterId, row);
    }
}

void L_monsterList::Describe(TypeBuilder<L_monsterList>& type) {
    // Script code gets the index itself, so a lookup there bypasses any logging.
    DescribeTable(type).Field("lowRankMonsterDic", &L_monsterList::lowRankMonsterDic);
}

}  // namespace Zarn::MainConfig
