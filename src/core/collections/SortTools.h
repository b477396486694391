#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/Shell.h"

namespace Zarn::SortTools {

/// A record's id with its sort key, most significant part first.
class SortNode {
public:
    using Key = std::vector<std::int64_t>;

    /// Has no key; comparing it is a `NullReferenceError`.
    SortNode() = default;
    /// Holds the key itself, not a copy.
    SortNode(std::int64_t onlyId, std::shared_ptr<Key> sortKeys) : m_onlyId(onlyId), m_sortKey(std::move(sortKeys)) {}

    std::int64_t onlyId() const { return m_onlyId; }

    static void Describe(TypeBuilder<SortNode>& type);

private:
    friend class SortTools;

    std::int64_t m_onlyId = 0;
    std::shared_ptr<Key> m_sortKey;
};

/// Sorts in place, part by part. In both directions a key comes before its own extensions; equal keys come in any
/// order.
class SortTools {
public:
    static void SortUp(std::vector<SortNode>& sortList) { Sort(sortList, false); }
    static void SortDown(std::vector<SortNode>& sortList) { Sort(sortList, true); }

    static void Describe(TypeBuilder<SortTools>& type);

private:
    static void Sort(std::vector<SortNode>& sortList, bool descending);
};

}  // namespace Zarn::SortTools
