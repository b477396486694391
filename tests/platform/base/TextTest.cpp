/*
 * Pins down how values are written into patterns, how text passes between encodings, and how
 * numbers are parsed. Wrong patterns and unreadable numbers throw, while broken UTF-8 is replaced
 * and never refused.
 */
#include <limits>

#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "support/EngineTest.h"

namespace Zarn::Testing {
namespace {

TEST(FormatTest, ShapesNumbersAndTexts) {
    // Halves round away from zero, judged by the decimal digits: 2.675 gives 2.68 although the
    // nearest double lies slightly below it. A result that rounds to zero loses its minus sign.
    // Widths count characters and not bytes, so two Chinese characters in a field of 4 get two
    // spaces.
    const struct {
        const char* pattern;
        FormatArgument argument;
        const char* expected;
    } cases[] = {
        {"{{{0}}}", 5, "{5}"},
        {"[{0,4}]", "英雄", "[  英雄]"},
        {"[{0,-4:D2}]", 7, "[07  ]"},
        {"{0:0.0}", "text", "text"},
        {"{0}", true, "True"},
        {"{0}", 0.1f, "0.1"},
        {"{0}", 1e21, "1E+21"},
        {"{0}", -0.00001234, "-1.234E-05"},
        {"{0}", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {"{0:0.0}", 9.96, "10.0"},
        {"{0:0.}", 2.5f, "3"},
        {"{0:0.00}", 2.675, "2.68"},
        {"{0:0.0}", -0.04, "0.0"},
        {"{0:0.0}", 0.05, "0.1"},
        {"{0:0.0}", 0.004, "0.0"},
        {"{0:#.##}", 0.5, ".5"},
        {"{0:000}", 12, "012"},
        {"{0:#,0}", 1234567, "1,234,567"},
        {"{0:0.#%}", 0.1234, "12.3%"},
        {"{0:x0.0K}", -1.25, "-x1.3K"},
        {"{0:N1}", 1234.56, "1,234.6"},
        {"{0:F0}", 0.5, "1"},
        {"{0:X4}", 255, "00FF"},
        {"{0:0.0}", std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(FormatList(each.pattern, {&each.argument, 1}), each.expected) << each.pattern;
}

TEST(FormatTest, RefusesStrayBracesAndMissingArguments) {
    // The single argument is 1.5, so {1} is out of range, and D, which shaped an integer above,
    // refuses a fraction.
    for (const char* pattern :
         {"{", "}", "{0", "{}", "{1}", "{-1}", "{a}", "{0,x}", "{0,99999999}", "{0{0}}", "{0:D}"}) {
        EXPECT_THROW(Format(pattern, 1.5), FormatError) << pattern;
    }
}

TEST(StringsTest, ConvertsBetweenEncodingsAndReplacesWhatIsBroken) {
    const std::string text = "aé英😀";
    EXPECT_EQ(Strings::ToUtf16(text), u"aé英😀");
    EXPECT_EQ(Strings::ToUtf8(Strings::ToUtf16(text)), text);
    // In turn: a byte that never occurs in UTF-8, a sequence cut short, an overlong form and a
    // surrogate. Each gives one replacement character for the whole sequence, not one per byte.
    for (const char* broken : {"\xFF", "\xE8\x8B", "\xE0\x80\x80", "\xED\xA0\x80"})
        EXPECT_EQ(Strings::ToUtf32(broken), U"\uFFFD");
    // Outside text is ASCII mostly, which comes back as it stands; the first byte above it is a lone continuation.
    const std::pair<std::string_view, std::string_view> repairs[] = {
        {"plain \x7F", "plain \x7F"}, {"a\x80", "a\uFFFD"}, {"\x80", "\uFFFD"}, {"aé\xFF", "aé\uFFFD"}};
    for (const auto& [outside, valid] : repairs) EXPECT_EQ(Strings::ToValidUtf8(outside), valid);
    EXPECT_TRUE(Strings::IsBlank(" \t\u3000"));
}

TEST(StringsTest, ParsesOnlyWholeNumbersThatFit) {
    EXPECT_EQ(Strings::ParseInt(" +12 "), 12);
    EXPECT_EQ(Strings::ParseFloat("-1.5e1"), -15.0f);
    for (const char* text : {"", "1.5", "12a", "+-1"}) EXPECT_THROW(Strings::ParseInt(text), FormatError) << text;
    // One more than the largest int is well formed but does not fit, so the error differs from
    // that for bad text.
    EXPECT_THROW(Strings::ParseInt("2147483648"), OverflowError);
    EXPECT_THROW(Strings::ParseUInt("-1"), OverflowError);
}

}  // namespace
}  // namespace Zarn::Testing
