/*
 * Checks the kind of a boxed list or map once, on construction, then reaches it through the access
 * functions in its type's shape.
 */
#include "platform/reflect/Views.h"

#include "platform/reflect/Members.h"

namespace Zarn::Platform {

// Tests `m_list`, as `list` is already moved from. None has no type, so it is refused too.
ListView::ListView(Value list) : m_list(std::move(list)) {
    if (!m_list.Is(TypeKind::List))
        throw InvalidCastError("Expected a list, got " + DescribeArguments({&m_list, 1}) + ".");
}

MapView::MapView(Value map) : m_map(std::move(map)) {
    if (!m_map.Is(TypeKind::Map)) throw InvalidCastError("Expected a map, got " + DescribeArguments({&m_map, 1}) + ".");
}

Values MapView::Keys() const {
    Values keys;
    access().keys(map(), keys);
    return keys;
}

// A key whose value is none gives an optional that holds none; `nullopt` means that the key is
// absent.
std::optional<Value> MapView::TryGet(const Value& key) const {
    Value found;
    if (!access().tryGet(map(), key, found)) return std::nullopt;
    return std::make_optional(std::move(found));
}

Value MapView::Get(const Value& key) const {
    Value found;
    if (!access().tryGet(map(), key, found)) throw KeyNotFoundError("The map has no key \"" + key.ToString() + "\".");
    return found;
}

}  // namespace Zarn::Platform
