#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Zarn {

/// What the order or the charge endpoint answered. It is one of three: accepted (`value` is set), refused (`code` is
/// not 0) or malformed (`fault` says how).
struct PurchaseReply {
    std::optional<int> code;
    /// The order id or the purchase token.
    std::string value;
    /// Never quotes the reply, which may hold a token.
    std::string fault;

    /// `member` names the value inside the encrypted "data". It does not raise.
    static PurchaseReply Read(std::string_view text, std::string_view member);
};

}  // namespace Zarn
