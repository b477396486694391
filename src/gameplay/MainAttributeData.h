#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/collections/ILDictionary.h"
#include "core/collections/Tuples.h"

namespace Zarn {

/// A unit's attributes by id, in the order in which they were first stored. A value within 1e-6 of zero is never
/// stored: it is the same as an absent one. A missing argument is a `NullReferenceError`. One thread at a time.
class MainAttributeData {
public:
    using Table = ILDictionary<int, double>;
    using Pairs = std::vector<std::shared_ptr<V2<int, double>>>;

    MainAttributeData() = default;
    explicit MainAttributeData(const Pairs& _attributes) { SetAttrbute(_attributes); }
    explicit MainAttributeData(const Table& _attributes) { SetAttrbute(_attributes); }

    std::int64_t fightingValue() const { return m_fightingValue; }
    /// The record's own table, not a copy.
    const std::shared_ptr<Table>& attrDic() const { return m_attrDic; }

    // These three replace everything.
    void SetAttrbute(const Pairs& _attributes);
    void SetAttrbute(const Table& _attributes);
    /// From a message's map field: the ids that the attribute table lists, in its order.
    void ChangeAttrbute(const std::map<int, float>& attMap);

    void AddAttrbute(const Pairs& _attributes);
    double GetValue(int attrId) const;

    /// `cur` minus `last` wherever they differ: first the ids of `cur`, then those that only `last` has.
    static std::shared_ptr<Table> AttrChange(const MainAttributeData& last, const MainAttributeData& cur);

    static void Describe(TypeBuilder<MainAttributeData>& type);

protected:
    void set_fightingValue(std::int64_t value) { m_fightingValue = value; }

private:
    void SetValue(int attrId, double value);

    std::int64_t m_fightingValue = 0;
    const std::shared_ptr<Table> m_attrDic = std::make_shared<Table>();
};

}  // namespace Zarn
