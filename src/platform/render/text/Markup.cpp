/*
 * Turns text with tags into a list of characters, each with its code and its look. `Read` passes
 * what stands between angle brackets to `OpenTags`, which keeps a stack: an opening tag pushes a
 * changed copy of the current look, and its closing tag takes that off again. What is not accepted
 * as a tag stays in the text as written.
 */
#include "platform/render/text/Markup.h"

#include <algorithm>
#include <charconv>

#include "platform/base/text/Strings.h"

namespace Zarn::Platform {
namespace {

// Limits the search for a closing bracket, so a text full of "<" is not searched to its end for
// each one.
constexpr std::size_t kLongestTag = 256;

/// The tags that are open, and how they make a character look.
class OpenTags {
public:
    OpenTags(const Markup::Character& plain, std::vector<std::string>& links) : m_plain(plain), m_links(links) {}

    const Markup::Character& look() const { return m_open.empty() ? m_plain : m_open.back().look; }

    /// `tag` is what stands between the brackets. False when that is no tag.
    bool Take(std::string_view tag) { return tag.starts_with('/') ? Close(tag.substr(1)) : Open(tag); }

private:
    struct Tag {
        std::string name;
        Markup::Character look;
    };

    bool Close(std::string_view name) {
        // Only the innermost tag can be closed: in "<b><i>x</b>" the "</b>" is shown as text.
        if (m_open.empty() || m_open.back().name != name) return false;
        m_open.pop_back();
        return true;
    }

    bool Open(std::string_view tag) {
        const std::string_view name = tag.substr(0, tag.find('='));
        // "size=20" gives "20". Without "=" the name is the whole tag, and the minimum keeps the
        // start from lying past its end.
        std::string_view value = tag.substr(std::min(name.size() + 1, tag.size()));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);

        Markup::Character changed = look();
        if (tag == "b" || tag == "i") {
            const FontStyle added = tag == "b" ? FontStyle::Bold : FontStyle::Italic;
            // Bold is 1 and Italic 2, so together they make 3, which is BoldAndItalic.
            changed.style = static_cast<FontStyle>(static_cast<int>(changed.style) | static_cast<int>(added));
        } else if (const std::optional<Color> color = name == "color" ? Color::Parse(value) : std::nullopt) {
            // Alpha is multiplied by that of the plain look, not of the enclosing tag, so nested
            // colours do not fade twice: 0.5 in a text at 0.5 gives 0.25.
            changed.color = color->WithAlpha(color->a * m_plain.color.a);
        } else if (name == "size") {
            int size = 0;
            // Reads the leading digits and ignores the rest, so "20px" is 20. On failure `size`
            // stays 0, and the tag is refused.
            std::from_chars(value.data(), value.data() + value.size(), size);
            if (size <= 0) return false;
            changed.size = static_cast<float>(size);
        } else if (name == "link" && tag != name) {
            // The index is taken before the link is added, so it is that of the new entry.
            changed.link = static_cast<int>(m_links.size());
            m_links.emplace_back(value);
        } else {
            return false;
        }
        m_open.push_back({std::string(name), changed});
        return true;
    }

    Markup::Character m_plain;
    std::vector<std::string>& m_links;
    std::vector<Tag> m_open;
};

}  // namespace

void Markup::Read(std::string_view text, const Character& plain, bool hasTags) {
    characters.clear();
    links.clear();
    OpenTags tags(plain, links);
    const std::u32string codes = Strings::ToUtf32(text);
    for (std::size_t at = 0; at < codes.size(); ++at) {
        if (hasTags && codes[at] == '<') {
            const std::u32string_view rest = std::u32string_view(codes).substr(at + 1, kLongestTag);
            const std::size_t length = rest.find('>');
            if (length != rest.npos && tags.Take(Strings::ToUtf8(rest.substr(0, length)))) {
                // For "<b>x" the length is 1, so `at` goes from 0 to 2, the closing bracket, and
                // the loop's own step moves on to "x".
                at += length + 1;
                continue;
            }
        }
        characters.emplace_back(tags.look()).code = codes[at];
    }
}

}  // namespace Zarn::Platform
