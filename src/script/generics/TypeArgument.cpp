#include "script/generics/TypeArgument.h"

#include <algorithm>

#include "platform/reflect/GenericName.h"
#include "platform/runtime/ScriptObject.h"

namespace Zarn {
namespace {

/// These names stand for all their instantiations, which have no base in common.
constexpr std::string_view kFamilies[] = {"List", "ILDictionary", "ILHashSet", "V2", "V3"};

const Type& TypeFor(const Value& given) {
    if (given.TryGet<ScriptType>()) return TypeOf<ScriptObject>();
    const Type& type = given.Get<Type>();
    return std::ranges::count(kFamilies, type.name()) > 0 ? TypeOf<Value>() : type;
}

}  // namespace

TypeArgument::TypeArgument(const Value& given) : m_use{&TypeFor(given)}, m_class(given.TryGet<ScriptType>()) {
    m_use.nullable = !type().isValueType() || type().kind() == TypeKind::Text || type().kind() == TypeKind::Bytes;
}

Value TypeArgument::Convert(const Value& value) const {
    Value converted = value.ConvertTo(m_use);
    if (m_class) m_class->RequireInstance(converted);
    return converted;
}

const Type* TypeArgument::FindInstantiation(std::string_view family, std::initializer_list<TypeArgument> arguments) {
    // The shell's texts and bytes cannot be null, where script code may put nil.
    if (std::ranges::any_of(arguments, [](const TypeArgument& argument) {
            return argument.type().kind() == TypeKind::Text || argument.type().kind() == TypeKind::Bytes;
        }))
        return nullptr;
    std::vector<std::string> names;
    for (const TypeArgument& argument : arguments) names.push_back(GenericArgumentName(argument.m_use));
    return TypeRegistry::Find(GenericName(family, names));
}

}  // namespace Zarn
