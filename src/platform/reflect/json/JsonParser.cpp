#include <iterator>

#include <nlohmann/json.hpp>

#include "platform/base/text/Format.h"
#include "platform/reflect/json/Json.h"

namespace Zarn::Platform {
namespace {

/// Builds a `Json` from the library's parse events. Finished values wait on one stack until their container closes,
/// so each array and object is allocated once, at its final size.
class TreeBuilder {
public:
    Json TakeRoot() { return std::move(m_finished.back().second); }

    bool null() { return Add({}); }
    bool boolean(bool truth) { return Add(truth); }
    bool number_integer(std::int64_t number) { return Add(number); }
    bool number_unsigned(std::uint64_t number) { return Add(number); }
    bool number_float(double number, const std::string&) { return Add(number); }
    bool string(const std::string& text) { return Add(text); }
    bool binary(const nlohmann::json::binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(); }
    bool start_array(std::size_t) { return Open(); }

    bool key(const std::string& key) {
        m_key = key;
        return true;
    }

    bool end_object() {
        return Close(Json::Object({std::make_move_iterator(FirstChild()), std::make_move_iterator(m_finished.end())}));
    }

    bool end_array() {
        std::vector<Json> elements;
        elements.reserve(m_finished.end() - FirstChild());
        for (auto child = FirstChild(); child != m_finished.end(); ++child)
            elements.push_back(std::move(child->second));
        return Close(Json::Array(std::move(elements)));
    }

    bool parse_error(std::size_t offset, const std::string&, const std::exception& error) {
        // The library's text starts with its own error number, and gives a line only for syntax errors.
        const std::string_view text = error.what();
        const std::string_view reason = text.substr(text.find("] ") + 2);
        if (reason.starts_with("parse error")) throw JsonError(Format("JSON {0}", reason));
        throw JsonError(Format("JSON parse error at byte {0}: {1}", offset, reason));
    }

private:
    struct OpenContainer {
        std::string key;
        std::size_t firstChild;
    };

    std::vector<Json::Member>::iterator FirstChild() { return m_finished.begin() + m_open.back().firstChild; }

    bool Add(Json value) {
        m_finished.emplace_back(std::exchange(m_key, {}), std::move(value));
        return true;
    }

    bool Open() {
        if (m_open.size() == Json::kMaxDepth)
            throw JsonError(Format("JSON is nested deeper than {0} below {1}.", Json::kMaxDepth, OuterPath()));
        m_open.push_back({std::exchange(m_key, {}), m_finished.size()});
        return true;
    }

    bool Close(Json container) {
        m_finished.erase(FirstChild(), m_finished.end());
        m_key = std::move(m_open.back().key);
        m_open.pop_back();
        return Add(std::move(container));
    }

    std::string OuterPath() const {
        constexpr std::size_t kShownLevels = 6;
        std::string path = "$";
        for (std::size_t level = 1; level <= kShownLevels; ++level) {
            const std::size_t index = m_open[level].firstChild - m_open[level - 1].firstChild;
            path += m_open[level].key.empty() ? Format("[{0}]", index) : "." + m_open[level].key;
        }
        return path;
    }

    std::vector<Json::Member> m_finished;
    std::vector<OpenContainer> m_open;
    std::string m_key;
};

}  // namespace

Json Json::Parse(std::string_view text) {
    TreeBuilder builder;
    nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder);
    // The library takes a NUL byte for the end of the input, so whatever follows one would pass unread. Inside a value
    // a NUL is already an error, so one found now lies after the value.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw JsonError(
            Format("JSON parse error at byte {0}: a NUL byte follows the value; expected end of input", nul));
    return builder.TakeRoot();
}

}  // namespace Zarn::Platform
