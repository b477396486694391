#include "platform/base/Errors.h"

#include "platform/base/Symbols.h"
#include "platform/base/text/Format.h"

namespace Zarn::Platform {

std::string ErrorHeadline(const std::exception& error) {
    const auto* typed = dynamic_cast<const Error*>(&error);
    return (typed ? typed->TypeName() : ClassName(typeid(error))) + ": " + error.what();
}

std::string ErrorText(const std::exception& error) {
    const auto* typed = dynamic_cast<const Error*>(&error);
    const std::string stack = typed ? typed->StackTrace() : std::string();
    return stack.empty() ? ErrorHeadline(error) : ErrorHeadline(error) + "\n" + stack;
}

std::size_t CheckIndex(long long index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw OutOfRangeError(Format("Index {0} is outside a range of {1}.", index, count));
    }
    return static_cast<std::size_t>(index);
}

}  // namespace Zarn::Platform
