#pragma once

#include "content/config/Table.h"

// Of rows with one key the last counts. A lookup that finds nothing logs an error.

namespace Zarn::MainConfig {

/// A kind of ground tile.
struct L_mapGroundType {
    std::uint32_t ID = 0;
    Text name;
    Text desc;
    int dynamic = 0;

    static void Describe(TypeBuilder<L_mapGroundType>& type);
};

class L_mapGroundTypeList : public Table<L_mapGroundType> {
public:
    void Preprocessing() override;
    Row GetDataByID(std::uint32_t id) const;
    const std::vector<Row>& GetAllData() const { return records; }

    static void Describe(TypeBuilder<L_mapGroundTypeList>& type);

private:
    Index<std::uint32_t> m_idToDataDic;
};

/// One level of a building.
struct L_mapBuilding {
    std::uint32_t id = 0;
    Text name;
    int lv = 0;
    std::uint32_t tp = 0;
    Text exp;
    Text buffId;
    int buildMaxCount = 0;
    std::uint32_t evolution = 0;
    std::uint32_t Variation = 0;
    int clear = 0;
    Text desc;
    Text icon;
    Text asset;
    Text se;
    bool isMaxLvl = false;  ///< Derived: the table has no row one level higher.

    static void Describe(TypeBuilder<L_mapBuilding>& type);
};

class L_mapBuildingList : public Table<L_mapBuilding> {
public:
    void Preprocessing() override;
    Row GetDataByIDAndLvl(std::uint32_t id, int lvl) const;
    bool ContainsData(std::uint32_t id, int lvl) const { return m_idAndLvlToDataDic.ContainsKey(KeyOf(id, lvl)); }
    /// In the file's order.
    std::optional<std::vector<Row>> GetDatasById(std::uint32_t id) const;
    /// Despite its name, the rows of the levels 0 and 1.
    const std::vector<Row>& GetLastLvlData() const { return m_lowestLevels; }
    const std::vector<Row>& GetAllData() const { return records; }

    static void Describe(TypeBuilder<L_mapBuildingList>& type);

private:
    static std::uint64_t KeyOf(std::uint32_t id, int lvl) {
        return std::uint64_t{id} << 32 | static_cast<std::uint32_t>(lvl);
    }

    Index<std::uint64_t> m_idAndLvlToDataDic;
    std::unordered_map<std::uint32_t, std::vector<Row>> m_idToDatasDic;
    std::vector<Row> m_lowestLevels;
};

}  // namespace Zarn::MainConfig
