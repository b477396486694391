/*
 * Indexes the items by id and by name, both indexes sharing the same rows, and describes the
 * columns for reflection.
 */
#include "content/config/tables/ItemTable.h"

namespace Zarn::MainConfig {

void L_item::Describe(TypeBuilder<L_item>& type) {
    using Row = L_item;
    type.ZARN_COLUMN(itemId).ZARN_COLUMN(itemName).ZARN_COLUMN(bag);
    type.ZARN_COLUMN(itemType).ZARN_COLUMN(quality).ZARN_COLUMN(star);
    type.ZARN_COLUMN(superposition).ZARN_COLUMN(canShow).ZARN_COLUMN(icon);
    type.ZARN_COLUMN(desc).ZARN_COLUMN(buffDesc).ZARN_COLUMN(buy);
    type.ZARN_COLUMN(canUse).ZARN_COLUMN(useParam);
}

void L_itemList::Preprocessing() {
    for (const Row& row : Rows()) {
        // Changes the shared row itself, so records shows the corrected quality too.
        if (row->quality == 0) row->quality = 1;
        m_idToDataDic.set_Item(row->itemId, row);
        // Rows without a name share one key, and the last of them holds it.
        m_nameToDataDic.set_Item(row->itemName.value_or(""), row);
    }
}

std::uint32_t L_itemList::GetIdByName(const std::string& name) const {
    const Row row = Find(m_nameToDataDic, name);
    // An item whose itemId is 0 cannot be told from a miss.
    return row ? row->itemId : 0;
}

void L_itemList::Describe(TypeBuilder<L_itemList>& type) {
    DescribeTable(type).Method("GetDataByID", &L_itemList::GetDataByID).Method("GetIdByName", &L_itemList::GetIdByName);
}

}  // namespace Zarn::MainConfig
