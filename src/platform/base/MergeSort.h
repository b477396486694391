#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Zarn::Platform {

/// Sorts `items` ascending by `precedes`, which may come from script code: it can contradict itself, raise or take
/// long. Whatever it answers, each element comes out exactly once, and nothing is read outside the list; elements that
/// it does not tell apart keep their order. `precedes` gets copies, and when it raises the error is passed on and
/// `items` is left as it was.
template <class T, class Precedes>
void MergeSort(std::vector<T>& items, Precedes&& precedes) {
    std::vector<T> from = items;
    std::vector<T> into;
    into.reserve(from.size());
    const std::size_t count = from.size();
    for (std::size_t width = 1; width < count; width *= 2) {
        into.clear();
        for (std::size_t first = 0; first < count; first += 2 * width) {
            const std::size_t middle = std::min(first + width, count);
            const std::size_t last = std::min(first + 2 * width, count);
            std::size_t left = first;
            std::size_t right = middle;
            while (left < middle && right < last) {
                into.push_back(precedes(from[right], from[left]) ? from[right++] : from[left++]);
            }
            into.insert(into.end(), from.begin() + static_cast<std::ptrdiff_t>(left),
                        from.begin() + static_cast<std::ptrdiff_t>(middle));
            into.insert(into.end(), from.begin() + static_cast<std::ptrdiff_t>(right),
                        from.begin() + static_cast<std::ptrdiff_t>(last));
        }
        from.swap(into);
    }
    items.swap(from);
}

}  // namespace Zarn::Platform
