#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Zarn::Platform {

/// One argument of `Format`: a number, which a pattern can shape, or a finished text.
class FormatArgument {
public:
    FormatArgument(bool truth) : m_value(std::string(truth ? "True" : "False")) {}
    FormatArgument(std::signed_integral auto number) : m_value(static_cast<std::int64_t>(number)) {}
    FormatArgument(std::unsigned_integral auto number) : m_value(static_cast<std::uint64_t>(number)) {}
    FormatArgument(float number) : m_value(number) {}
    FormatArgument(double number) : m_value(number) {}
    FormatArgument(const char* text) : m_value(std::string(text)) {}
    FormatArgument(std::string_view text) : m_value(std::string(text)) {}
    FormatArgument(std::string text) : m_value(std::move(text)) {}

    /// Without a pattern a number gets the shortest text that reads back as the same number. A pattern is a letter
    /// with an optional precision (D, F, G, N, P, X), or a picture of `0`, `#`, `.`, `,`, `%` and literal text.
    /// Halves round away from zero, and the point is always a point.
    std::string ToString(std::string_view pattern = {}) const;

private:
    std::variant<std::int64_t, std::uint64_t, float, double, std::string> m_value;
};

/// Composite formatting: "{index[,alignment][:pattern]}" stands for an argument, a doubled brace for one brace. A
/// stray brace or a missing argument raises `FormatError`.
std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... arguments) {
    return FormatList(pattern, std::array<FormatArgument, sizeof...(Args)>{FormatArgument(arguments)...});
}

}  // namespace Zarn::Platform
