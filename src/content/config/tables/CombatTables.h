/*
 * Declares the rows and tables of skills, skill effects, buffs and attributes. ConfSkill holds the
 * shared skill columns and puts virtual accessors over three of them, so that code with a
 * ConfSkill can treat an effect as a skill. The tables derive from Table, which owns the records,
 * and add an index that Preprocessing fills. Lookups share the stored rows and do not copy them,
 * so a change to a row is seen by every holder.
 */
#pragma once

#include "content/config/Table.h"

// Of rows with one key the first counts among the skills, and the last elsewhere. A lookup that finds nothing is
// silent.

namespace Zarn::MainConfig {

/// Base of the skill rows.
struct ConfSkill {
    std::uint32_t skillTypeId = 0;
    Text skillName;
    Text colorSkillName;
    int skillLv = 0;
    int skillType = 0;
    int playerSkillType = 0;
    int damagetype = 0;
    Text firstCd;
    Text cdId;
    Text commonCdId;
    int manaCost = 0;
    int normalattak = 0;
    int choose = 0;
    int fixedHarm = 0;
    float percentHarm = 0;
    int formulea = 0;
    int formuleb = 0;
    int parts = 0;
    int times = 0;
    int effectType = 0;
    Text effectParam;
    Text castType;
    Text castParam;
    Text buff;
    Text image;
    Text desc;
    Text showDesc;
    Text atkEffect;
    Text beAtkEffect;

    // Virtual, because rows of derived types may be destroyed through a ConfSkill pointer.
    virtual ~ConfSkill() = default;

    // Read the key, type and effect through these accessors, not the members, wherever the row may
    // be a c_skillEffect; its members of the base keep whatever the file put there.
    virtual std::uint32_t SkillTypeId() const { return skillTypeId; }
    virtual int SkillType() const { return skillType; }
    virtual Text AtkEffect() const { return atkEffect; }
    virtual void set_AtkEffect(Text effect) { atkEffect = std::move(effect); }

    static void Describe(TypeBuilder<ConfSkill>& type);
};

/// A skill.
struct L_skill : ConfSkill {
    static void Describe(TypeBuilder<L_skill>& type);
};

class L_skillList : public Table<L_skill> {
public:
    void Preprocessing() override;
    // Public for Describe and for direct lookups; this table has no method of its own for finding
    // a row.
    Index<std::uint32_t> m_idToDataDic;

    static void Describe(TypeBuilder<L_skillList>& type);
};

/// An effect that passes for a skill.
struct c_skillEffect : ConfSkill {
    std::uint32_t id = 0;
    Text effectName;

    // Makes the effect's own id the key under which c_skillEffectList files it.
    std::uint32_t SkillTypeId() const override { return id; }
    // Fixed at 1, whatever the inherited skillType column says.
    int SkillType() const override { return 1; }
    Text AtkEffect() const override { return effectName; }
    // Has to write the member that AtkEffect reads. The inherited atkEffect stays as it was.
    void set_AtkEffect(Text effect) override { effectName = std::move(effect); }

    static void Describe(TypeBuilder<c_skillEffect>& type);
};

class c_skillEffectList : public Table<c_skillEffect> {
public:
    void Preprocessing() override;
    // Null when no effect has the id, so the caller must check.
    Row GetDataBySkillId(std::uint32_t id) const { return Find(m_skillIdToDataDic, id); }

    Index<std::uint32_t> m_skillIdToDataDic;

    static void Describe(TypeBuilder<c_skillEffectList>& type);
};

/// A buff.
struct L_buff {
    std::uint32_t buffTypeId = 0;
    int buffLevel = 0;
    Text buffName;
    Text colorBuffName;
    int effectType = 0;
    int lastTime = 0;
    int interval = 0;
    int superimposition = 0;
    int maxLastTime = 0;
    Text image;
    Text buffdesc;
    Text asset;

    static void Describe(TypeBuilder<L_buff>& type);
};

class L_buffList : public Table<L_buff> {
public:
    void Preprocessing() override;
    /// Takes signed and unsigned ids alike: -1 is 4294967295.
    Row GetData(std::int64_t id) const { return Find(m_idToDataDic, static_cast<std::uint32_t>(id)); }

    static void Describe(TypeBuilder<L_buffList>& type);

private:
    // GetData narrows its 64-bit argument to this key type modulo 2^32, so 4294967301 finds the
    // row of id 5.
    Index<std::uint32_t> m_idToDataDic;
};

/// An attribute of heroes and monsters.
struct L_attribute {
    int id = 0;
    Text name;
    Text realName;
    int value = 0;
    Text desc;
    int isShow = 0;
    int isPercent = 0;
    float power = 0;
    Text image;

    static void Describe(TypeBuilder<L_attribute>& type);
};

class L_attributeList : public Table<L_attribute> {
public:
    void Preprocessing() override;
    Row GetDataByID(int id) const { return Find(m_idToDataDic, id); }
    /// In the order of their first appearance.
    std::shared_ptr<ReadOnlyList<int>> allAttrId() const { return m_idToDataDic.KeyList(); }

    static void Describe(TypeBuilder<L_attributeList>& type);

private:
    // Its key order is what allAttrId returns, so the kind of container matters and not just the
    // lookup.
    Index<int> m_idToDataDic;
};

}  // namespace Zarn::MainConfig
