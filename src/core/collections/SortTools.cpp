/*
 * Orders records by comparing their keys part by part, with one routine behind both directions.
 * The keys are only read, through their shared pointers: sorting moves the records and leaves the
 * keys as they were.
 */
#include "core/collections/SortTools.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"

namespace Zarn::SortTools {

void SortNode::Describe(TypeBuilder<SortNode>& type) {
    type.ValueType()
        .Factory(
            [](std::int64_t onlyId, std::shared_ptr<Key> sortKeys) { return SortNode(onlyId, std::move(sortKeys)); })
        .Property("onlyId", &SortNode::onlyId);
}

void SortTools::Sort(std::vector<SortNode>& sortList, bool descending) {
    // Checked first: an error from inside the sort could leave the list with a record missing.
    if (sortList.size() > 1 && std::ranges::any_of(sortList, [](const SortNode& node) { return !node.m_sortKey; })) {
        // A single record is never compared, so it may lack a key.
        throw NullReferenceError("A SortNode has no key.");
    }
    // Only the order of two parts flips, not that of lengths: descending gives {5}, {5, 2}, {5,
    // 1}.
    const auto partFirst = [descending](std::int64_t a, std::int64_t b) { return descending ? a > b : a < b; };
    std::ranges::sort(sortList, [&](const SortNode& a, const SortNode& b) {
        return std::ranges::lexicographical_compare(*a.m_sortKey, *b.m_sortKey, partFirst);
    });
}

void SortTools::Describe(TypeBuilder<SortTools>& type) {
    type.Threads(ThreadUse::Anywhere).StaticMethod("SortUp", &SortUp).StaticMethod("SortDown", &SortDown);
}

}  // namespace Zarn::SortTools
