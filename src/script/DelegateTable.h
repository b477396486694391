#pragma once

#include <span>
#include <string_view>

namespace Zarn {

/// One signature that script functions may be given as. Types go by their names in the registry.
struct DelegateRow {
    enum Kind { Method, Function, Converter };

    Kind kind;
    std::string_view parameters;
    std::string_view result = {};
};

/// In the order of their registration. A script-facing member whose callback has a new signature needs a row; a test
/// says which are missing.
std::span<const DelegateRow> DelegateTable();

}  // namespace Zarn
