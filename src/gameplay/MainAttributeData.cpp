/*
 * Fills, adds to and compares attribute tables. Values are written through SetValue, which removes
 * an id whose value is nearly zero, and are read through GetValue, which gives 0 for an absent id.
 * Together they let sums and differences treat absent and zero alike. None of these methods
 * touches the fighting value.
 */
#include "gameplay/MainAttributeData.h"

#include "content/config/ConfigMgr.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {
namespace {

bool IsNothing(double value) {
    return std::abs(value) < 1e-6;
}

// Runs before the callers change the table, so a list with a missing pair leaves the old values as
// they were.
void RequireEvery(const MainAttributeData::Pairs& pairs) {
    if (std::ranges::count(pairs, nullptr) > 0) throw NullReferenceError("An attribute pair is missing.");
}

}  // namespace

void MainAttributeData::SetAttrbute(const Pairs& _attributes) {
    RequireEvery(_attributes);
    m_attrDic->Clear();
    // If an id comes twice, the later pair wins, and a later zero removes it.
    for (const auto& pair : _attributes) SetValue(pair->v1, pair->v2);
}

void MainAttributeData::SetAttrbute(const Table& _attributes) {
    // Read first: it may be this record's own table.
    std::vector<std::pair<int, double>> entries;
    for (int index = 0; index < _attributes.Count(); ++index)
        entries.emplace_back(_attributes.GetKey(index), _attributes.GetValue(index));
    m_attrDic->Clear();
    for (const auto& [id, value] : entries) SetValue(id, value);
}

void MainAttributeData::ChangeAttrbute(const std::map<int, float>& attMap) {
    // Fetched before the table is cleared, so that a failed load leaves the old values in place.
    const auto table = ConfigMgr::Inst().L_attribute();
    if (!table) throw NullReferenceError("The table L_attribute cannot be loaded.");
    m_attrDic->Clear();
    const auto ids = table->allAttrId();
    // Walks the configured ids and not the map, since a std::map is sorted by id and would lose
    // the configured order. Ids that the configuration does not list are dropped.
    for (const int id : *ids) {
        if (const auto found = attMap.find(id); found != attMap.end()) SetValue(found->first, found->second);
    }
}

void MainAttributeData::AddAttrbute(const Pairs& _attributes) {
    RequireEvery(_attributes);
    // Reads the current value anew for each pair, so repeated ids add up: 2 stored, then pairs of
    // 5 and 3 for that id, gives 10. A sum that comes to zero removes the id.
    for (const auto& pair : _attributes) SetValue(pair->v1, pair->v2 + GetValue(pair->v1));
}

double MainAttributeData::GetValue(int attrId) const {
    double value = 0;
    m_attrDic->TryGetValue(attrId, value);
    return value;
}

void MainAttributeData::SetValue(int attrId, double value) {
    if (IsNothing(value)) {
        m_attrDic->Remove(attrId);
    } else {
        m_attrDic->set_Item(attrId, value);
    }
}

// With last {1: 10, 2: 5} and cur {1: 12, 3: 4} the result is {1: 2, 3: 4, 2: -5}. An id in both
// tables is worked out twice with the same result, so the second pass adds just those that `last`
// alone has.
std::shared_ptr<MainAttributeData::Table> MainAttributeData::AttrChange(const MainAttributeData& last,
                                                                        const MainAttributeData& cur) {
    MainAttributeData change;
    for (const Table* ids : {cur.m_attrDic.get(), last.m_attrDic.get()}) {
        for (int index = 0; index < ids->Count(); ++index) {
            const int id = ids->GetKey(index);
            change.SetValue(id, cur.GetValue(id) - last.GetValue(id));
        }
    }
    // The shared pointer keeps the table alive after the local record is gone.
    return change.m_attrDic;
}

void MainAttributeData::Describe(TypeBuilder<MainAttributeData>& type) {
    using T = MainAttributeData;
    type.Constructor<const Pairs&>()
        .Constructor<const Table&>()
        .Property("fightingValue", &T::fightingValue)
        .Property("attrDic", &T::attrDic)
        .Method("SetAttrbute", [](T& self, const Pairs& pairs) { self.SetAttrbute(pairs); })
        .Method("SetAttrbute", [](T& self, const Table& table) { self.SetAttrbute(table); })
        .Method("ChangeAttrbute", &T::ChangeAttrbute)
        .Method("AddAttrbute", &T::AddAttrbute)
        .Method("GetValue", &T::GetValue)
        .StaticMethod("AttrChange", &T::AttrChange);
}

}  // namespace Zarn
