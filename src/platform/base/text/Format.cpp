#include "platform/base/text/Format.h"

#include <charconv>
#include <cstdlib>

#include "platform/base/Errors.h"
#include "platform/base/text/NumberText.h"
#include "platform/base/text/Strings.h"

namespace Zarn::Platform {
namespace {

constexpr int kWidestAlignment = 1'000'000;

[[noreturn]] void Reject(std::string_view pattern, const char* reason) {
    throw FormatError("The format \"" + std::string(pattern) + "\" " + reason + ".");
}

bool ReadInteger(std::string_view text, int& number) {
    text = Strings::Trim(text);
    const auto [stop, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    return failure == std::errc() && stop == text.data() + text.size();
}

std::string Align(std::string text, int alignment) {
    if (alignment == 0) return text;
    const auto missing = std::abs(alignment) - static_cast<long>(Strings::ToUtf16(text).size());
    if (missing > 0) text.insert(alignment > 0 ? 0 : text.size(), missing, ' ');
    return text;
}

/// `item` is what stands between the braces.
std::string FormatItem(std::string_view pattern, std::string_view item, std::span<const FormatArgument> arguments) {
    const std::size_t colon = item.find(':');
    const std::string_view head = item.substr(0, colon);
    const std::size_t comma = head.find(',');

    int index = 0;
    int alignment = 0;
    if (item.find('{') != item.npos || !ReadInteger(head.substr(0, comma), index) ||
        (comma != head.npos && !ReadInteger(head.substr(comma + 1), alignment)) || alignment > kWidestAlignment ||
        alignment < -kWidestAlignment) {
        Reject(pattern, "has a malformed item");
    }
    if (index < 0 || static_cast<std::size_t>(index) >= arguments.size()) Reject(pattern, "names a missing argument");
    return Align(arguments[index].ToString(colon == item.npos ? "" : item.substr(colon + 1)), alignment);
}

}  // namespace

std::string FormatArgument::ToString(std::string_view pattern) const {
    return std::visit(
        [&]<class T>(const T& value) {
            if constexpr (std::is_same_v<T, std::string>) {
                return value;
            } else {
                return NumberText(value).ToString(pattern);
            }
        },
        m_value);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments) {
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char letter = pattern[at];
        if (letter != '{' && letter != '}') {
            text += letter;
        } else if (at + 1 < pattern.size() && pattern[at + 1] == letter) {
            text += pattern[++at];
        } else {
            const std::size_t close = pattern.find('}', at + 1);
            if (letter == '}' || close == pattern.npos) Reject(pattern, "has a stray brace");
            text += FormatItem(pattern, pattern.substr(at + 1, close - at - 1), arguments);
            at = close;
        }
    }
    return text;
}

}  // namespace Zarn::Platform
