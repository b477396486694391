/*
 * Cuts, searches and converts UTF-8 text, and reads numbers from it. The Unicode conversions meet
 * in two helpers: DecodeNext takes one code point and moves the caller's index on, and Encode
 * appends one as bytes. Both put U+FFFD in the place of a value that IsCharacter refuses, so
 * malformed text raises no error there. Functions that return views copy nothing, so the caller's
 * text must outlive their results. Parsing goes through one template, which keeps the choice
 * between FormatError and OverflowError in one place.
 */
#include "platform/base/text/Strings.h"

#include <algorithm>
#include <charconv>

#include "platform/base/Errors.h"

namespace Zarn::Platform::Strings {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCharacter = 0x10FFFF;
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;

// Clearing the low 11 bits maps the whole surrogate range, 0xD800 to 0xDFFF, to 0xD800, so one
// comparison rules out both halves.
bool IsCharacter(char32_t code) {
    return code <= kLastCharacter && (code & ~0x7FFu) != kHighSurrogate;
}

// Needs `at` to be below the size of the text. It moves on by at least one byte even on failure,
// which is what ends the callers' loops.
char32_t DecodeNext(std::string_view text, std::size_t& at) {
    const char32_t lead = text[at++];
    if (lead < 0x80) return lead;
    if (lead < 0xC2 || lead > 0xF4) return kReplacement;

    const int following = lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t code = lead & (0x3F >> following);
    for (int count = 0; count < following; ++count) {
        // The byte that breaks a sequence is not consumed, so the next call reads it as a lead of
        // its own.
        if (at == text.size() || (text[at] & 0xC0) != 0x80) return kReplacement;
        code = code << 6 | (text[at++] & 0x3F);
    }
    // Refuses overlong forms: a value that fits fewer bytes must not have a second spelling.
    const char32_t smallest = following == 1 ? 0x80 : following == 2 ? 0x800 : kFirstPaired;
    return code >= smallest && IsCharacter(code) ? code : kReplacement;
}

void Encode(char32_t code, std::string& text) {
    if (!IsCharacter(code)) code = kReplacement;
    if (code < 0x80) return text.push_back(static_cast<char>(code));

    const int following = code < 0x800 ? 1 : code < kFirstPaired ? 2 : 3;
    // The cast keeps the low byte of the shifted mask, which is 0xC0, 0xE0 or 0xF0 for 1, 2 or 3
    // following bytes. U+20AC has two: 0xE0 | 0x2 gives 0xE2, then the loop adds 0x82 and 0xAC.
    text += static_cast<char>(0xFF80 >> following | code >> 6 * following);
    for (int shift = 6 * (following - 1); shift >= 0; shift -= 6)
        text += static_cast<char>(0x80 | (code >> shift & 0x3F));
}

template <class Number>
Number Parse(std::string_view text, const char* kind) {
    std::string_view digits = Trim(text);
    // from_chars takes no plus sign, so it is dropped here. In "+-5" it stays, so that the text is
    // refused instead of read as -5.
    if (digits.starts_with('+') && !digits.starts_with("+-")) digits.remove_prefix(1);
    // from_chars takes no minus for unsigned types. Removing it here lets "-0" pass as 0 and makes
    // "-5" an overflow rather than a format error.
    const bool negatesUnsigned = std::is_unsigned_v<Number> && digits.starts_with('-');
    if (negatesUnsigned) digits.remove_prefix(1);

    Number number{};
    const char* end = digits.data() + digits.size();
    const auto [stop, failure] = std::from_chars(digits.data(), end, number);
    // For empty text `stop` equals `end`, so only the error code reveals the failure. Trailing
    // characters are tested before the range: too many digits followed by a letter are a
    // FormatError.
    if (stop != end || failure == std::errc::invalid_argument)
        throw FormatError("\"" + std::string(text) + "\" is not " + kind + ".");
    if (failure == std::errc::result_out_of_range || (negatesUnsigned && number != 0)) {
        throw OverflowError("\"" + std::string(text) + "\" does not fit " + kind + ".");
    }
    return number;
}

}  // namespace

// Yields one piece more than there are separators: "a,,b," gives "a", "", "b" and "", and empty
// text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    // An empty `from` would be found at 0 again and again without shortening the text, and the
    // loop would not end.
    if (from.empty()) return std::string(text);
    std::string result;
    for (std::size_t at = text.find(from); at != text.npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        // Only the rest of the input is searched, never what was inserted: replacing "aa" by "a"
        // in "aaa" gives "aa".
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpaces = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kSpaces);
    return first == text.npos ? text.substr(0, 0) : text.substr(first, text.find_last_not_of(kSpaces) + 1 - first);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    return text.substr(text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
}

bool IsBlank(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (!IsWhiteSpace(DecodeNext(text, at))) return false;
    }
    return true;
}

bool IsWhiteSpace(char32_t character) {
    constexpr std::u32string_view kSingles = U" \x85\xA0\u1680\u2028\u2029\u202F\u205F\u3000";
    return (character >= '\t' && character <= '\r') || (character >= 0x2000 && character <= 0x200A) ||
           kSingles.find(character) != kSingles.npos;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) {
        // Bytes of multi-byte characters lie outside A to Z, so they stay intact.
        if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    }
    return lower;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string wide;
    for (std::size_t at = 0; at < text.size();) wide += DecodeNext(text, at);
    return wide;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string wide;
    for (const char32_t code : ToUtf32(text)) {
        if (code < kFirstPaired) {
            wide += static_cast<char16_t>(code);
        } else {
            // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give 0xD83D, and the lower
            // ten, 0x200, give 0xDE00.
            wide += static_cast<char16_t>(kHighSurrogate + ((code - kFirstPaired) >> 10));
            wide += static_cast<char16_t>(kLowSurrogate + (code & 0x3FF));
        }
    }
    return wide;
}

std::string ToValidUtf8(std::string_view text) {
    // Most of what comes from outside is ASCII, which is valid as it stands.
    if (std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; })) return std::string(text);
    return ToUtf8(ToUtf32(text));
}

std::string ToUtf8(std::u32string_view text) {
    std::string narrow;
    for (const char32_t code : text) Encode(code, narrow);
    return narrow;
}

std::string ToUtf8(std::u16string_view text) {
    std::string narrow;
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t code = text[at];
        // Only a high surrogate directly followed by a low one is joined. Any other surrogate
        // reaches Encode alone and becomes U+FFFD.
        if ((code & ~0x3FFu) == kHighSurrogate && at + 1 < text.size() && (text[at + 1] & ~0x3FFu) == kLowSurrogate) {
            code = kFirstPaired + ((code & 0x3FF) << 10) + (text[++at] & 0x3FF);
        }
        Encode(code, narrow);
    }
    return narrow;
}

std::int32_t ParseInt(std::string_view text) {
    return Parse<std::int32_t>(text, "a 32-bit integer");
}

std::uint32_t ParseUInt(std::string_view text) {
    return Parse<std::uint32_t>(text, "an unsigned 32-bit integer");
}

std::int64_t ParseLong(std::string_view text) {
    return Parse<std::int64_t>(text, "a 64-bit integer");
}

float ParseFloat(std::string_view text) {
    return Parse<float>(text, "a float");
}

double ParseDouble(std::string_view text) {
    return Parse<double>(text, "a double");
}

}  // namespace Zarn::Platform::Strings
