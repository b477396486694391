#include "platform/base/text/NumberText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "platform/base/Errors.h"
#include "platform/base/text/Strings.h"

namespace Zarn::Platform {
namespace {

constexpr int kMostPlainDigits = 15;
constexpr int kMostLeadingZeros = 3;
constexpr int kPercentShift = 2;

bool IsDigit(char letter) {
    return letter >= '0' && letter <= '9';
}

bool IsPlaceholder(char letter) {
    return letter == '0' || letter == '#';
}

int CountPlaceholders(std::string_view picture) {
    return static_cast<int>(std::ranges::count_if(picture, IsPlaceholder));
}

void DropTrailingZeros(std::string& digits, std::size_t keep = 0) {
    while (digits.size() > keep && digits.back() == '0') digits.pop_back();
}

/// Puts `digits` on the placeholders left of the point, from the right; the first placeholder takes the overflow.
std::string LayOutWhole(std::string_view picture, std::string digits, bool grouped) {
    const std::size_t first = picture.find_first_of("0#");
    std::string text = first == picture.npos ? std::exchange(digits, {}) : "";
    for (std::size_t at = picture.size(); at-- > 0;) {
        if (at == first) {
            text.insert(0, std::exchange(digits, {}));
        } else if (!IsPlaceholder(picture[at])) {
            if (picture[at] != ',' || !grouped) text.insert(0, 1, picture[at]);
        } else if (!digits.empty()) {
            text.insert(0, 1, digits.back());
            digits.pop_back();
        }
    }
    return text;
}

std::string LayOutFraction(std::string_view picture, std::string_view digits) {
    std::string text = digits.empty() ? "" : ".";
    for (const char letter : picture) {
        if (!IsPlaceholder(letter)) {
            if (letter != '.') text += letter;
        } else if (!digits.empty()) {
            text += digits.front();
            digits.remove_prefix(1);
        }
    }
    return text;
}

}  // namespace

NumberText::NumberText(std::int64_t number) : m_negative(number < 0), m_bits(number) {
    ReadInteger(m_negative ? 0 - *m_bits : *m_bits);
}

NumberText::NumberText(std::uint64_t number) : m_bits(number) {
    ReadInteger(number);
}

NumberText::NumberText(float number) {
    ReadReal(number);
}

NumberText::NumberText(double number) {
    ReadReal(number);
}

void NumberText::ReadInteger(std::uint64_t magnitude) {
    if (magnitude == 0) return;
    m_digits = std::to_string(magnitude);
    m_point = static_cast<int>(m_digits.size());
    DropTrailingZeros(m_digits);
}

template <class Real>
void NumberText::ReadReal(Real number) {
    if (!std::isfinite(number)) m_nonFinite = std::isnan(number) ? "NaN" : number > 0 ? "Infinity" : "-Infinity";
    if (m_nonFinite || number == 0) return;

    std::array<char, 32> buffer{};
    char* end = std::to_chars(buffer.begin(), buffer.end(), std::abs(number), std::chars_format::scientific).ptr;
    char* exponent = std::find(buffer.begin(), end, 'e');
    std::copy_if(buffer.begin(), exponent, std::back_inserter(m_digits), IsDigit);
    m_point = Strings::ParseInt({exponent + 1, end}) + 1;
    m_negative = number < 0;
}

std::string NumberText::ToString(std::string_view pattern) const {
    if (m_nonFinite) return m_nonFinite;
    if (pattern.empty()) return General();

    const char letter = Strings::ToLower(pattern.substr(0, 1))[0];
    const std::string_view precision = pattern.substr(1);
    if (letter < 'a' || letter > 'z' || precision.size() > 2 || !std::ranges::all_of(precision, IsDigit))
        return Picture(pattern);
    return Standard(pattern[0], precision.empty() ? std::nullopt : std::optional(Strings::ParseInt(precision)));
}

NumberText NumberText::Rounded(int decimals, int shift) const {
    NumberText result = *this;
    std::string& digits = result.m_digits;
    if (!digits.empty()) result.m_point += shift;

    const int kept = result.m_point + decimals;
    const bool up = result.DigitAt(kept) >= '5';
    digits.resize(std::clamp(kept, 0, static_cast<int>(digits.size())));
    if (up) {
        while (digits.ends_with('9')) digits.pop_back();
        if (digits.empty()) {
            digits = "0";
            ++result.m_point;
        }
        ++digits.back();
    }
    DropTrailingZeros(digits);
    if (digits.empty()) result.m_point = 0;
    return result;
}

char NumberText::DigitAt(int position) const {
    return position >= 0 && position < static_cast<int>(m_digits.size()) ? m_digits[position] : '0';
}

std::string NumberText::Whole(int leastDigits, bool grouped) const {
    std::string text;
    for (int left = std::max(m_point, leastDigits); left > 0; --left) {
        if (grouped && !text.empty() && left % 3 == 0) text += ',';
        text += DigitAt(m_point - left);
    }
    return text;
}

std::string NumberText::Fraction(int decimals) const {
    std::string text;
    for (int place = 0; place < decimals; ++place) text += DigitAt(m_point + place);
    return text;
}

std::string NumberText::Sign() const {
    return m_negative && !m_digits.empty() ? "-" : "";
}

std::string NumberText::Fixed(int decimals, bool grouped, int shift) const {
    const NumberText number = Rounded(decimals, shift);
    return number.Sign() + number.Whole(1, grouped) + (decimals > 0 ? "." : "") + number.Fraction(decimals);
}

std::string NumberText::General() const {
    if (m_bits || (m_point <= kMostPlainDigits && m_point >= -kMostLeadingZeros)) {
        return Fixed(std::max(0, static_cast<int>(m_digits.size()) - m_point), false);
    }
    return fmt::format("{}{}{}{}E{:+03}", Sign(), m_digits[0], m_digits.size() > 1 ? "." : "", m_digits.substr(1),
                       m_point - 1);
}

std::string NumberText::Standard(char letter, std::optional<int> precision) const {
    switch (letter | ('a' - 'A')) {
        case 'f': return Fixed(precision.value_or(2), false);
        case 'n': return Fixed(precision.value_or(2), true);
        case 'p': return Fixed(precision.value_or(2), true, kPercentShift) + " %";
        case 'g': return precision > 0 ? Rounded(*precision - m_point).General() : General();
        case 'd':
            if (m_bits) return Sign() + Whole(std::max(1, precision.value_or(1)), false);
            break;
        case 'x':
            if (m_bits && letter == 'x') return fmt::format("{:0{}x}", *m_bits, precision.value_or(1));
            if (m_bits) return fmt::format("{:0{}X}", *m_bits, precision.value_or(1));
            break;
    }
    throw FormatError(fmt::format("The pattern \"{}\" does not apply to {}.", letter, General()));
}

std::string NumberText::Picture(std::string_view picture) const {
    if (CountPlaceholders(picture) == 0) return std::string(picture);
    const std::size_t point = std::min(picture.find('.'), picture.size());
    const std::string_view left = picture.substr(0, point);
    const std::string_view right = picture.substr(point);
    const int decimals = CountPlaceholders(right);
    const NumberText number = Rounded(decimals, Strings::Contains(picture, "%") ? kPercentShift : 0);

    // `#` shows a digit only when it matters; everything from the outermost `0` inwards always shows.
    const int leastWhole = CountPlaceholders(left.substr(std::min(left.find('0'), left.size())));
    const int leastDecimals = CountPlaceholders(right.substr(0, right.rfind('0') + 1));
    std::string fraction = number.Fraction(decimals);
    DropTrailingZeros(fraction, leastDecimals);

    const std::size_t comma = left.find(',', left.find_first_of("0#"));
    const bool grouped = comma != left.npos && left.find_first_of("0#", comma) != left.npos;
    return number.Sign() + LayOutWhole(left, number.Whole(leastWhole, grouped), grouped) +
           LayOutFraction(right, fraction);
}

}  // namespace Zarn::Platform
