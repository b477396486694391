#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/maths/Color.h"
#include "platform/render/text/Font.h"

namespace Zarn::Platform {

/// A text's characters, with what its tags say of each. The tags, which nest, are <b>, <i>, <color=#RRGGBB> or
/// <color=red>, <size=20> and <link="id">. Anything else between angle brackets is shown as it stands.
struct Markup {
    static constexpr int kNoLink = -1;

    struct Character {
        char32_t code = 0;
        Color color;
        float size = 0;  ///< 0 is the text's own.
        FontStyle style = FontStyle::Normal;
        int link = kNoLink;  ///< A position in `links`.
    };

    std::vector<Character> characters;
    std::vector<std::string> links;

    /// `plain` is the look outside every tag; a colour tag's alpha is multiplied by its alpha.
    void Read(std::string_view text, const Character& plain, bool hasTags);
};

}  // namespace Zarn::Platform
