#include "platform/reflect/Type.h"

#include <algorithm>

#include "platform/base/Symbols.h"
#include "platform/reflect/Members.h"

namespace Zarn::Platform {
namespace {

/// Of equally good overloads a derived class's wins, and within a class the one described first.
const Method* BestOverload(const std::vector<const Method*>& methods, std::string_view name,
                           std::span<const Value> arguments) {
    const Method* best = nullptr;
    int bestScore = 0;
    for (const Method* method : methods) {
        if (method->name != name) continue;
        const int score = method->Score(arguments);
        if (score > bestScore || (best && score == bestScore && method->owner != best->owner)) {
            best = method;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

std::string Signature::ToString() const {
    std::string text;
    for (const TypeUse& parameter : parameters) text += (text.empty() ? "" : ", ") + parameter.type->name();
    return "(" + text + ")" + (result.type ? " -> " + result.type->name() : "");
}

Type::Type(const std::type_info& native) : m_native(native), m_name(ClassName(native)), m_fullName(m_name) {
    // Registration usually gives this very name; until then it serves whoever mentions the type.
    m_name.erase(0, m_name.rfind('.', m_name.find('<')) + 1);
}

Type::~Type() = default;

bool Type::IsA(const Type& other) const {
    return this == &other || std::ranges::any_of(m_bases, [&](const Base& base) { return base.type->IsA(other); });
}

void* Type::Upcast(void* object, const Type& to) const {
    if (this == &to) return object;
    for (const Base& base : m_bases) {
        if (void* part = base.type->Upcast(base.upcast(object), to)) return part;
    }
    return nullptr;
}

const Field* Type::FindField(std::string_view name) const {
    for (auto field = m_fields.rbegin(); field != m_fields.rend(); ++field) {
        if ((*field)->name == name) return *field;
    }
    return nullptr;
}

const Method* Type::FindMethod(std::string_view name, std::span<const Value> arguments) const {
    return BestOverload(m_methods, name, arguments);
}

Value Type::Create(std::span<const Value> arguments) const {
    if (const Method* constructor = BestOverload(m_constructors, m_name, arguments))
        return constructor->Invoke({}, arguments);
    if (arguments.empty() && m_shape.makeEmpty) return m_shape.makeEmpty();
    throw ArgumentError(m_name + " has no constructor that takes " + DescribeArguments(arguments) + ".");
}

Value Type::DefaultValue(bool nullable) const {
    if (nullable) return {};
    switch (kind()) {
        case TypeKind::Bool: return false;
        case TypeKind::Integer:
        case TypeKind::Real:
        case TypeKind::Enum: return Value(0).ConvertTo({this});
        case TypeKind::Text:
        case TypeKind::Bytes: return Value("").ConvertTo({this});
        default: return m_shape.makeEmpty ? m_shape.makeEmpty() : Value();
    }
}

const Method* Type::FindConversion(const Value& value) const {
    for (const Method* conversion : m_conversions) {
        if (value.type() && value.type()->IsA(*conversion->signature.parameters[0].type)) return conversion;
    }
    return nullptr;
}

}  // namespace Zarn::Platform
