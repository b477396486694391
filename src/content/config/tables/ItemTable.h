#pragma once

#include "content/config/Table.h"

// Of rows with one id or name the last counts. A lookup that finds nothing is silent.

namespace Zarn::MainConfig {

/// An item.
struct L_item {
    std::uint32_t itemId = 0;
    Text itemName;
    int bag = 0;
    int itemType = 0;
    int quality = 0;  ///< 0 in the file reads as 1.
    int star = 0;
    int superposition = 0;
    int canShow = 0;
    Text icon;
    Text desc;
    Text buffDesc;
    Text buy;
    int canUse = 0;
    Text useParam;

    static void Describe(TypeBuilder<L_item>& type);
};

class L_itemList : public Table<L_item> {
public:
    void Preprocessing() override;
    Row GetDataByID(std::uint32_t id) const { return Find(m_idToDataDic, id); }
    /// 0 for an unknown name.
    std::uint32_t GetIdByName(const std::string& name) const;

    static void Describe(TypeBuilder<L_itemList>& type);

private:
    Index<std::uint32_t> m_idToDataDic;
    Index<std::string> m_nameToDataDic;
};

}  // namespace Zarn::MainConfig
