/*
 * Implements a JSON value with shared storage: checked access, editing, compact text and the view
 * that scripts get. Accessors go through Expect, which turns a wrong kind into a JsonError, so
 * Find and Write can use the returned spans directly. Copies of an array or object have one
 * storage in common, and Set must detach from the other owners before it changes anything.
 * AsScalar is the bridge from JSON leaves to Value.
 */
#include "platform/reflect/json/Json.h"

#include <cmath>

#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

constexpr std::size_t kLongestExcerpt = 40;

void WriteString(std::string_view value, std::string& text) {
    // The two tables pair up by position: a newline is at index 4 of the first, and index 4 of the
    // second is the letter n. An entry added to one needs its partner at the same place in the
    // other.
    constexpr std::string_view kEscaped = "\"\\\b\f\n\r\t";
    constexpr std::string_view kEscapes = "\"\\bfnrt";
    text += '"';
    // The round trip replaces bytes that are not UTF-8, which no reader would accept.
    for (const char letter : Strings::ToUtf8(Strings::ToUtf32(value))) {
        if (const std::size_t escape = kEscaped.find(letter); escape != kEscaped.npos) {
            text += {'\\', kEscapes[escape]};
        } else if (letter < ' ') {
            text += Format("\\u{0:x4}", letter);
        } else {
            text += letter;
        }
    }
    text += '"';
}

/// A whole double keeps its ".0", so that it reads back as a double.
std::string DoubleText(double number) {
    // JSON has no spelling for NaN or the infinities.
    if (!std::isfinite(number)) throw JsonError(Format("JSON cannot hold {0}.", number));
    const std::string text = Format("{0}", number);
    return text.find_first_of(".E") == text.npos ? text + ".0" : text;
}

/// Script code sees plain values for the leaves, and JSON values for arrays and objects.
Value ForScript(const Json& json) {
    return json.IsArray() || json.IsObject() ? Value(json) : json.AsScalar();
}

}  // namespace

Json Json::Array(std::vector<Json> elements) {
    Json json;
    // Even an empty array gets its own vector, so that elements() can dereference the pointer
    // without a check.
    json.m_value = std::make_shared<std::vector<Json>>(std::move(elements));
    return json;
}

Json Json::Object(std::vector<Member> members) {
    Json json;
    json.m_value = std::make_shared<std::vector<Member>>(std::move(members));
    return json;
}

template <class T>
const T& Json::Expect(const char* kind) const {
    if (const T* value = std::get_if<T>(&m_value)) return *value;
    // Containers are only named, as dumping one could build a huge text just to cut it to 40
    // bytes.
    const std::string found = IsArray() ? "an array" : IsObject() ? "an object" : Dump().substr(0, kLongestExcerpt);
    throw JsonError(Format("Expected {0}, found {1}.", kind, found));
}

bool Json::IsInteger() const {
    return std::holds_alternative<std::int64_t>(m_value) || std::holds_alternative<std::uint64_t>(m_value);
}

bool Json::AsBool() const {
    return Expect<bool>("true or false");
}

std::int64_t Json::AsInteger() const {
    // Integers beyond the signed 64-bit range are stored unsigned, so this raises for
    // 9223372036854775808 although IsInteger is true.
    return Expect<std::int64_t>("an integer");
}

double Json::AsNumber() const {
    return IsInteger() ? AsScalar().ToReal() : Expect<double>("a number");
}

const std::string& Json::AsString() const {
    return Expect<std::string>("a string");
}

std::span<const Json> Json::elements() const {
    return *Expect<Elements>("an array");
}

std::span<const Json::Member> Json::members() const {
    return *Expect<Members>("an object");
}

Value Json::AsScalar() const {
    if (const auto* number = std::get_if<std::int64_t>(&m_value)) {
        // The type of the result follows the number's size, not its source: 5 gives an Int32,
        // 3000000000 an Int64.
        return std::in_range<std::int32_t>(*number) ? Value(static_cast<std::int32_t>(*number)) : Value(*number);
    }
    if (const auto* number = std::get_if<std::uint64_t>(&m_value)) return *number;
    if (const auto* number = std::get_if<double>(&m_value)) return *number;
    if (IsBool()) return AsBool();
    if (IsNull()) return {};
    // Arrays and objects also end up here, and raise.
    return Expect<std::string>("a plain value");
}

const Json* Json::Find(std::string_view key) const {
    const std::span<const Member> all = members();
    // Searching from the back makes {"a":1,"a":2} answer 2. The result points into the object's
    // storage and must not outlive it.
    for (auto member = all.rbegin(); member != all.rend(); ++member) {
        if (member->first == key) return &member->second;
    }
    return nullptr;
}

const Json& Json::At(std::string_view key) const {
    if (const Json* member = Find(key)) return *member;
    throw JsonError(Format("The member \"{0}\" is missing.", key));
}

Json& Json::Set(std::string key, Json value) {
    // Cloning must come before Find, or the assignment below would write through to the other
    // owners. The clone is shallow: nested containers stay shared until they are changed
    // themselves. An object set into itself thus stores its old contents and forms no cycle.
    if (Expect<Members>("an object").use_count() > 1) *this = Object({members().begin(), members().end()});
    if (const Json* present = Find(key)) {
        *const_cast<Json*>(present) = std::move(value);
    } else {
        std::get<Members>(m_value)->emplace_back(std::move(key), std::move(value));
    }
    return *this;
}

std::string Json::Dump() const {
    std::string text;
    Write(text);
    return text;
}

void Json::Write(std::string& text) const {
    if (IsArray()) {
        text += '[';
        for (const Json& element : elements()) {
            if (&element != elements().data()) text += ',';
            element.Write(text);
        }
        text += ']';
    } else if (IsObject()) {
        text += '{';
        for (const Member& member : members()) {
            if (&member != members().data()) text += ',';
            WriteString(member.first, text);
            text += ':';
            member.second.Write(text);
        }
        text += '}';
    } else if (IsString()) {
        WriteString(AsString(), text);
    } else if (IsNumber()) {
        text += IsInteger() ? AsScalar().ToString() : DoubleText(AsNumber());
    } else {
        text += IsNull() ? "null" : AsBool() ? "true" : "false";
    }
}

std::string Json::ToString() const {
    // Null goes to Dump for the text "null", since AsScalar would give an empty Value.
    return IsArray() || IsObject() || IsNull() ? Dump() : AsScalar().ToString();
}

void Json::Describe(TypeBuilder<Json>& type) {
    type.StaticMethod("Parse", &Json::Parse).AnyThread();
    type.Property("IsArray", &Json::IsArray).Property("IsObject", &Json::IsObject);
    type.Property("Count",
                  [](const Json& json) { return json.IsObject() ? json.members().size() : json.elements().size(); });
    type.Property("Keys", [](const Json& json) {
        std::vector<std::string> keys;
        for (const Member& member : json.members()) keys.push_back(member.first);
        return keys;
    });
    type.Method("ContainsKey", [](const Json& json, std::string_view key) { return json.Find(key) != nullptr; });
    type.Method("get_Item", [](const Json& json, std::string_view key) {
        const Json* member = json.Find(key);
        // A missing member and a JSON null both reach the script as an empty value; ContainsKey
        // tells them apart.
        return member ? ForScript(*member) : Value();
    });
    type.Method("get_Item", [](const Json& json, int index) {
        // A span does no range check of its own, so the index has to pass CheckIndex first.
        return ForScript(json.elements()[CheckIndex(index, json.elements().size())]);
    });
    type.Method("Dump", &Json::Dump).Method("ToString", &Json::ToString);
}

}  // namespace Zarn::Platform
