#pragma once

#include "content/config/Table.h"

// Of rows with one key the last counts, except in the monster table.

namespace Zarn::MainConfig {

/// The art of a hero or a monster.
struct L_asset {
    int assetId = 0;
    Text icon;
    Text asset;
    Text showAsset;  ///< Derived: `asset` with "showprb_" for "prb_".
    Text headIcon;
    Text castleHeadIcon;
    Text rankIcon;
    float actorSize = 0;

    static void Describe(TypeBuilder<L_asset>& type);
};

class L_assetList : public Table<L_asset> {
public:
    void Preprocessing() override;
    /// Logs an error for an unknown id.
    Row GetDataByID(int id) const;

    static void Describe(TypeBuilder<L_assetList>& type);

private:
    Index<int> m_idToDataDic;
};

/// A hero.
struct L_hero {
    std::uint32_t id = 0;
    Text name;
    int rank = 0;
    int nation = 0;
    Text nationName;
    int job = 0;
    std::uint32_t skillId1 = 0;
    std::uint32_t skillId2 = 0;
    std::uint32_t skillId3 = 0;
    std::uint32_t mod = 0;
    std::uint32_t heroPiece = 0;
    int assetId = 0;

    std::shared_ptr<L_asset> AssetConf() const;

    static void Describe(TypeBuilder<L_hero>& type);
};

class L_heroList : public Table<L_hero> {
public:
    void Preprocessing() override;
    /// Logs an error for an unknown id.
    Row GetDataByID(std::uint32_t id) const;

    static void Describe(TypeBuilder<L_heroList>& type);

private:
    Index<std::uint32_t> m_idToDataDic;
};

/// What the player reads about a monster.
struct L_monsterDesc {
    std::uint32_t descId = 0;
    Text name;
    Text building;
    Text traitDesc;
    Text desc;

    static void Describe(TypeBuilder<L_monsterDesc>& type);
};

class L_monsterDescList : public Table<L_monsterDesc> {
public:
    void Preprocessing() override;
    /// An unknown id gets an empty row of its own.
    Row GetDataByID(std::uint32_t id);

    static void Describe(TypeBuilder<L_monsterDescList>& type);

private:
    Index<std::uint32_t> m_idToDataDic;
};

/// A monster.
struct L_monster {
    std::uint32_t monsterId = 0;
    Text name;
    int nation = 0;
    Text nationName;
    std::uint32_t transformId = 0;
    int level = 0;
    int loopType = 0;
    int difficulty = 0;
    Text skill;
    Text attribute;
    std::uint32_t descId = 0;
    int assetId = 0;

    std::shared_ptr<L_asset> AssetConf() const;
    std::shared_ptr<L_monsterDesc> DescConf() const;

    static void Describe(TypeBuilder<L_monster>& type);
};

class L_monsterList : public Table<L_monster> {
public:
    void Preprocessing() override;
    /// Despite its name, every monster by id.
    Index<std::uint32_t> lowRankMonsterDic;

    static void Describe(TypeBuilder<L_monsterList>& type);
};

}  // namespace Zarn::MainConfig
