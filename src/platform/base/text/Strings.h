#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Helpers for UTF-8 text. None depends on the device's culture.
namespace Zarn::Platform::Strings {

/// Every piece between separators, empty ones included. The pieces point into `text`.
std::vector<std::string_view> Split(std::string_view text, char separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
bool Contains(std::string_view text, std::string_view part);
/// Without ASCII white space at either end.
std::string_view Trim(std::string_view text);
/// Without the byte-order mark that some editors put before UTF-8 text.
std::string_view WithoutByteOrderMark(std::string_view text);
/// Empty, or nothing but white space in Unicode's sense.
bool IsBlank(std::string_view text);
bool IsWhiteSpace(char32_t character);
/// ASCII letters only.
std::string ToLower(std::string_view text);

/// Bytes that are not UTF-8 decode to U+FFFD, as do lone surrogates.
std::u32string ToUtf32(std::string_view text);
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(std::u16string_view text);
/// `text` with what is not UTF-8 replaced by U+FFFD: for text from outside, which may come in another encoding.
std::string ToValidUtf8(std::string_view text);

/// Decimal numbers, with an optional sign and white space around. They raise `FormatError` or `OverflowError`.
std::int32_t ParseInt(std::string_view text);
std::uint32_t ParseUInt(std::string_view text);
std::int64_t ParseLong(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

}  // namespace Zarn::Platform::Strings
