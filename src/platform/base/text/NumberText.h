#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zarn::Platform {

/// A number as decimal digits, which is the form that the patterns of `Format` round and lay out. Working on the
/// shortest digits is what makes 2.675 round to 2.68, as a reader expects.
class NumberText {
public:
    explicit NumberText(std::int64_t number);
    explicit NumberText(std::uint64_t number);
    explicit NumberText(float number);
    explicit NumberText(double number);

    std::string ToString(std::string_view pattern) const;

private:
    template <class Real>
    void ReadReal(Real number);
    void ReadInteger(std::uint64_t magnitude);

    NumberText Rounded(int decimals, int shift = 0) const;
    char DigitAt(int position) const;
    std::string Whole(int leastDigits, bool grouped) const;
    std::string Fraction(int decimals) const;
    std::string Sign() const;
    std::string Fixed(int decimals, bool grouped, int shift = 0) const;
    std::string General() const;
    std::string Standard(char letter, std::optional<int> precision) const;
    std::string Picture(std::string_view picture) const;

    std::string m_digits;  ///< Without leading or trailing zeros; empty for zero.
    int m_point = 0;       ///< How many digits stand before the point.
    bool m_negative = false;
    std::optional<std::uint64_t> m_bits;  ///< Set for integers.
    const char* m_nonFinite = nullptr;
};

}  // namespace Zarn::Platform
