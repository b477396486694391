#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/config/DataBase.h"
#include "core/collections/ILDictionary.h"

namespace Zarn::MainConfig {

/// A text column; a row may lack it.
using Text = std::optional<std::string>;

/// Base of the JSON tables: the rows of the file's "records".
template <class R>
class Table : public DataBase {
public:
    using Row = std::shared_ptr<R>;
    template <class Key>
    using Index = ILDictionary<Key, Row>;

    std::vector<Row> records;

protected:
    /// The records, of which none is null.
    const std::vector<Row>& Rows() const {
        if (std::ranges::count(records, nullptr) > 0) throw NullReferenceError("A row of the table is null.");
        return records;
    }

    /// Nothing for a key that the index lacks.
    template <class Key>
    static Row Find(const Index<Key>& index, const std::type_identity_t<Key>& key) {
        Row row;
        index.TryGetValue(key, row);
        return row;
    }

    /// The start of a table's `Describe`.
    template <class T>
    static TypeBuilder<T>& DescribeTable(TypeBuilder<T>& type) {
        return type.template Base<DataBase>().Field("records", &Table::records);
    }
};

}  // namespace Zarn::MainConfig

/// Inside a row's `Describe`, which names the row `Row`: a column called like its member.
#define ZARN_COLUMN(member) Field(#member, &Row::member)
