/*
 * Fills the lookup maps of the two text tables and answers from them. A Preprocessing override
 * hands the raw text to ForEachPair, which calls back for each pair it finds, and the callback
 * converts the key and stores the value. The lookups read these maps alone, so they find a text
 * only once Preprocessing has run.
 */
#include "content/config/TextTables.h"

#include "platform/base/text/Strings.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::MainConfig {
namespace {

/// A key runs from a quote to the next `":"`, and its value from there to the next quote.
template <class F>
void ForEachPair(std::string_view content, F visit) {
    constexpr std::string_view kMiddle = "\":\"";
    std::u32string characters = Strings::ToUtf32(content);
    // White space has to go before the search, because kMiddle matches only when nothing stands
    // between the quotes and the colon.
    std::erase_if(characters, &Strings::IsWhiteSpace);
    const std::string text = Strings::ToUtf8(characters);

    for (std::size_t start = text.find('"'); start != text.npos;) {
        const std::size_t middle = text.find(kMiddle, start + 1);
        if (middle == text.npos) return;
        const std::size_t value = middle + kMiddle.size();
        // The first quote after the start of a value ends it, so a value cannot contain one. From
        // {"1":"ab"} come the key 1 and the value ab.
        const std::size_t end = text.find('"', value);
        if (end == text.npos) return;
        visit(text.substr(start + 1, middle - start - 1), text.substr(value, end - value));
        start = text.find('"', end + 1);
    }
}

[[noreturn]] void RejectRepeated(const std::string& key) {
    throw ArgumentError("The key " + key + " has been added already.");
}

}  // namespace

void ErrorCode::Preprocessing() {
    ForEachPair(content(), [this](const std::string& key, const std::string& value) {
        // emplace keeps the stored text when the id is already there, and its false flag turns the
        // repeat into an error.
        if (!m_pDicSelector.emplace(Strings::ParseInt(key), value).second) RejectRepeated(key);
    });
}

std::string ErrorCode::GetErrorByID(int ID) const {
    const auto found = m_pDicSelector.find(ID);
    return found == m_pDicSelector.end() ? "ErrorCode:" + std::to_string(ID) : found->second;
}

void ErrorCode::Describe(TypeBuilder<ErrorCode>& type) {
    type.Base<DataBase>().Method("GetErrorByID", &ErrorCode::GetErrorByID);
}

void ContentText::Preprocessing() {
    ForEachPair(content(), [this](const std::string& key, const std::string& value) {
        // Keys that differ only in letter case collide: after Login, LOGIN is rejected.
        if (!m_pDicSelector.emplace(Strings::ToLower(key), Strings::Replace(value, "\\n", "\n")).second)
            RejectRepeated(key);
    });
}

std::string ContentText::GetContentByKey(const std::string& key) const {
    // The key must be folded just as Preprocessing folds it, or stored texts would be missed.
    const auto found = m_pDicSelector.find(Strings::ToLower(key));
    return found == m_pDicSelector.end() ? key : found->second;
}

void ContentText::Describe(TypeBuilder<ContentText>& type) {
    type.Base<DataBase>().Method("GetContentByKey", &ContentText::GetContentByKey);
}

}  // namespace Zarn::MainConfig
