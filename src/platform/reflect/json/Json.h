#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/Errors.h"
#include "platform/reflect/Type.h"

namespace Zarn::Platform {

/// Text that is not JSON, or JSON of another shape than was asked for. The message says where.
ZARN_DECLARE_ERROR(JsonError, FormatError);

/// A JSON value. Objects keep their members' order. Copies are cheap: they share until one is changed.
class Json {
public:
    using Member = std::pair<std::string, Json>;
    static constexpr int kMaxDepth = 256;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool truth) : m_value(truth) {}
    template <std::integral N>
    Json(N number) {
        if (std::in_range<std::int64_t>(number)) {
            m_value = static_cast<std::int64_t>(number);
        } else {
            m_value = static_cast<std::uint64_t>(number);
        }
    }
    Json(double number) : m_value(number) {}
    Json(std::string text) : m_value(std::move(text)) {}
    Json(const char* text) : m_value(std::string(text)) {}

    static Json Array(std::vector<Json> elements = {});
    static Json Object(std::vector<Member> members = {});
    /// Raises `JsonError` with the line and column. A leading byte-order mark is skipped.
    static Json Parse(std::string_view text);

    bool IsNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool IsBool() const { return std::holds_alternative<bool>(m_value); }
    bool IsInteger() const;
    bool IsNumber() const { return IsInteger() || std::holds_alternative<double>(m_value); }
    bool IsString() const { return std::holds_alternative<std::string>(m_value); }
    bool IsArray() const { return std::holds_alternative<Elements>(m_value); }
    bool IsObject() const { return std::holds_alternative<Members>(m_value); }

    // These raise `JsonError` when the value is of another kind.
    bool AsBool() const;
    std::int64_t AsInteger() const;
    double AsNumber() const;
    const std::string& AsString() const;
    std::span<const Json> elements() const;
    std::span<const Member> members() const;
    /// A truth value, a text or a number (as the first of Int32, Int64, UInt64 and Double that holds it), or none.
    Value AsScalar() const;

    /// An object's member, or null. Of two with one key, the later counts.
    const Json* Find(std::string_view key) const;
    /// Raises `JsonError` when the member is missing.
    const Json& At(std::string_view key) const;
    Json& Set(std::string key, Json value);

    /// Compact JSON text.
    std::string Dump() const;
    /// A string itself, the plain text of a number or truth value, and `Dump` for the rest.
    std::string ToString() const;

    static void Describe(TypeBuilder<Json>& type);

private:
    using Elements = std::shared_ptr<std::vector<Json>>;
    using Members = std::shared_ptr<std::vector<Member>>;

    template <class T>
    const T& Expect(const char* kind) const;
    void Write(std::string& text) const;

    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string, Elements, Members> m_value;
};

}  // namespace Zarn::Platform
