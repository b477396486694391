#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/reflect/Value.h"

namespace Zarn::Platform {

/// Whether the name of an instance marks a value type that it lets be null. Where a family takes both, as the shell's
/// containers take texts that may be absent and texts that may not, the two make different instances, so they are
/// marked: "ILHashSet<String?>". The typed collection interfaces take only texts that may be absent, and name them
/// plainly: "IList<String>".
enum class NullMarks { Marked, Unmarked };

/// How a type argument is written in an instance's name: by its registered name, marked as `marks` says.
std::string GenericArgumentName(TypeUse use, NullMarks marks = NullMarks::Marked);

/// The name of a generic type's instance in the registry: the family and its arguments' names, such as
/// "ILDictionary<Int32,Double>". Script code, the JSON mapper and adaptor look-ups know instances by it, so it must not
/// change.
std::string GenericName(std::string_view family, const std::vector<std::string>& arguments);

/// How a C++ type argument is named. A type that is itself an instance, such as a pair of the collection interfaces,
/// names itself with `GenericName`.
template <class T>
struct GenericArgument {
    static std::string Name(NullMarks marks) { return GenericArgumentName(UseOf<T>(), marks); }
};

template <class... Arguments>
std::string GenericName(std::string_view family, NullMarks marks = NullMarks::Marked) {
    return GenericName(family, {GenericArgument<Arguments>::Name(marks)...});
}

}  // namespace Zarn::Platform
