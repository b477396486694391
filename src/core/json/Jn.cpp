/*
 * Looks a member up in one place, ToObject, which decides what counts as absent; the text and
 * number readers build on that answer and differ only in how they turn it into a value.
 */
#include "core/json/Jn.h"

#include "platform/base/text/Strings.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {
namespace {

template <class Number>
Number Read(const Json& item, std::string_view key, Number (*parse)(std::string_view)) {
    const std::optional<Json> member = Jn::ToObject(item, key);
    // An absent member never reaches the parser, so a result of 0 can mean either absent or a real
    // 0.
    return member ? parse(member->ToString()) : 0;
}

}  // namespace

std::string Jn::ToString(const Json& item, std::string_view key) {
    return ToObject(item, key).value_or("").ToString();
}

std::int32_t Jn::ToInt(const Json& item, std::string_view key) {
    return Read(item, key, Strings::ParseInt);
}

std::int64_t Jn::ToLong(const Json& item, std::string_view key) {
    return Read(item, key, Strings::ParseLong);
}

float Jn::ToFloat(const Json& item, std::string_view key) {
    return Read(item, key, Strings::ParseFloat);
}

std::optional<Json> Jn::ToObject(const Json& item, std::string_view key) {
    const Json* member = item.Find(key);
    // Apart from null, only the empty string counts as absent; the number 0 is returned like other
    // values.
    if (!member || member->IsNull() || (member->IsString() && member->AsString().empty())) return std::nullopt;
    return *member;
}

void Jn::Describe(TypeBuilder<Jn>& type) {
    type.StaticMethod("ToString", &ToString).AnyThread();
    type.StaticMethod("ToInt", &ToInt).AnyThread();
    type.StaticMethod("ToLong", &ToLong).AnyThread();
    type.StaticMethod("ToFloat", &ToFloat).AnyThread();
    type.StaticMethod("ToObject", &ToObject).AnyThread();
}

}  // namespace Zarn
