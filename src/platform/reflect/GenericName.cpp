#include "platform/reflect/GenericName.h"

namespace Zarn::Platform {

std::string GenericArgumentName(TypeUse use, NullMarks marks) {
    const bool isMarked = marks == NullMarks::Marked && use.nullable && use.type->isValueType();
    return use.type->name() + (isMarked ? "?" : "");
}

std::string GenericName(std::string_view family, const std::vector<std::string>& arguments) {
    std::string name(family);
    char separator = '<';
    for (const std::string& argument : arguments) name += std::exchange(separator, ',') + argument;
    return name + ">";
}

}  // namespace Zarn::Platform
