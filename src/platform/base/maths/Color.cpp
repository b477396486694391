#include "platform/base/maths/Color.h"

#include <charconv>
#include <utility>

#include "platform/base/maths/Maths.h"
#include "platform/base/text/Format.h"

namespace Zarn::Platform {
namespace {

constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
    {"black", "#000"},   {"white", "#FFF"},     {"red", "#F00"},       {"green", "#008000"},
    {"blue", "#00F"},    {"yellow", "#FF0"},    {"cyan", "#0FF"},      {"magenta", "#F0F"},
    {"grey", "#808080"}, {"orange", "#FFA500"}, {"purple", "#800080"}, {"clear", "#0000"}};

int ToByte(float channel) {
    return Maths::RoundToInt(Maths::Clamp01(channel) * 255);
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    for (const auto& [name, code] : kNamed) {
        if (text == name) return Parse(code);
    }
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;

    const std::size_t width = text.size() > 4 ? 2 : 1;
    float channels[] = {0, 0, 0, 1};
    for (std::size_t channel = 0; channel * width < text.size(); ++channel) {
        const char* first = text.data() + channel * width;
        unsigned level = 0;
        if (std::from_chars(first, first + width, level, 16).ptr != first + width) return std::nullopt;
        channels[channel] = static_cast<float>(level) / (width == 2 ? 255 : 15);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToString() const {
    return Format("#{0:X2}{1:X2}{2:X2}{3:X2}", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

}  // namespace Zarn::Platform
