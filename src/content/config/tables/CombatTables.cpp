/*
 * Describes the rows of the skill, effect, buff and attribute tables for reflection and builds
 * their indexes. Skills and effects share the columns of ConfSkill, and both are filed under what
 * the virtual SkillTypeId returns, so the row type decides which column is the key. Buffs and
 * attributes are filed under their own id columns. The indexes stay empty until Preprocessing has
 * run.
 */
#include "content/config/tables/CombatTables.h"

namespace Zarn::MainConfig {

void ConfSkill::Describe(TypeBuilder<ConfSkill>& type) {
    using Row = ConfSkill;
    type.ZARN_COLUMN(skillTypeId).ZARN_COLUMN(skillName).ZARN_COLUMN(colorSkillName);
    type.ZARN_COLUMN(skillLv).ZARN_COLUMN(skillType).ZARN_COLUMN(playerSkillType);
    type.ZARN_COLUMN(damagetype).ZARN_COLUMN(firstCd).ZARN_COLUMN(cdId);
    type.ZARN_COLUMN(commonCdId).ZARN_COLUMN(manaCost).ZARN_COLUMN(normalattak);
    type.ZARN_COLUMN(choose).ZARN_COLUMN(fixedHarm).ZARN_COLUMN(percentHarm);
    type.ZARN_COLUMN(formulea).ZARN_COLUMN(formuleb).ZARN_COLUMN(parts);
    type.ZARN_COLUMN(times).ZARN_COLUMN(effectType).ZARN_COLUMN(effectParam);
    type.ZARN_COLUMN(castType).ZARN_COLUMN(castParam).ZARN_COLUMN(buff);
    type.ZARN_COLUMN(image).ZARN_COLUMN(desc).ZARN_COLUMN(showDesc);
    type.ZARN_COLUMN(atkEffect).ZARN_COLUMN(beAtkEffect);
    // These names differ from the columns only in their first letter, yet they go through the
    // virtual accessors. For a c_skillEffect, skillTypeId reads the raw column while SkillTypeId
    // gives its id.
    type.Property("SkillTypeId", &Row::SkillTypeId).Property("SkillType", &Row::SkillType);
    type.Property("AtkEffect", &Row::AtkEffect, &Row::set_AtkEffect);
}

void L_skill::Describe(TypeBuilder<L_skill>& type) {
    type.Base<ConfSkill>();
}

void L_skillList::Preprocessing() {
    for (const Row& row : Rows()) {
        // Skipping a known key keeps the first row; set_Item would let a later one replace it.
        if (!m_idToDataDic.ContainsKey(row->SkillTypeId())) m_idToDataDic.Add(row->SkillTypeId(), row);
    }
}

void L_skillList::Describe(TypeBuilder<L_skillList>& type) {
    // The index is exposed under its member name, so renaming the member means keeping this string
    // for script code.
    DescribeTable(type).Field("m_idToDataDic", &L_skillList::m_idToDataDic);
}

void c_skillEffect::Describe(TypeBuilder<c_skillEffect>& type) {
    using Row = c_skillEffect;
    // Brings in the inherited columns and properties; only the two columns that ConfSkill lacks
    // are added below.
    type.Base<ConfSkill>();
    type.ZARN_COLUMN(id).ZARN_COLUMN(effectName);
}

void c_skillEffectList::Preprocessing() {
    for (const Row& row : Rows()) {
        // SkillTypeId is the effect's id here: a row with id 7 and skillTypeId 3 is filed under 7.
        if (!m_skillIdToDataDic.ContainsKey(row->SkillTypeId())) m_skillIdToDataDic.Add(row->SkillTypeId(), row);
    }
}

void c_skillEffectList::Describe(TypeBuilder<c_skillEffectList>& type) {
    DescribeTable(type)
        .Field("m_skillIdToDataDic", &c_skillEffectList::m_skillIdToDataDic)
        .Method("GetDataBySkillId", &c_skillEffectList::GetDataBySkillId);
}

void L_buff::Describe(TypeBuilder<L_buff>& type) {
    using Row = L_buff;
    type.ZARN_COLUMN(buffTypeId).ZARN_COLUMN(buffLevel).ZARN_COLUMN(buffName);
    type.ZARN_COLUMN(colorBuffName).ZARN_COLUMN(effectType).ZARN_COLUMN(lastTime);
    type.ZARN_COLUMN(interval).ZARN_COLUMN(superimposition).ZARN_COLUMN(maxLastTime);
    type.ZARN_COLUMN(image).ZARN_COLUMN(buffdesc).ZARN_COLUMN(asset);
}

void L_buffList::Preprocessing() {
    for (const Row& row : Rows()) m_idToDataDic.set_Item(row->buffTypeId, row);
}

void L_buffList::Describe(TypeBuilder<L_buffList>& type) {
    DescribeTable(type).Method("GetData", &L_buffList::GetData);
}

void L_attribute::Describe(TypeBuilder<L_attribute>& type) {
    using Row = L_attribute;
    type.ZARN_COLUMN(id).ZARN_COLUMN(name).ZARN_COLUMN(realName);
    type.ZARN_COLUMN(value).ZARN_COLUMN(desc).ZARN_COLUMN(isShow);
    type.ZARN_COLUMN(isPercent).ZARN_COLUMN(power).ZARN_COLUMN(image);
}

void L_attributeList::Preprocessing() {
    // A repeated id replaces the row but keeps its place among the keys: ids 3, 1, 3 give
    // allAttrId 3, 1, with the last row under 3.
    for (const Row& row : Rows()) m_idToDataDic.set_Item(row->id, row);
}

void L_attributeList::Describe(TypeBuilder<L_attributeList>& type) {
    DescribeTable(type)
        .Method("GetDataByID", &L_attributeList::GetDataByID)
        .Property("allAttrId", &L_attributeList::allAttrId);
}

}  // namespace Zarn::MainConfig
