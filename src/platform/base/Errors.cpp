#include "platform/base/Errors.h"

#include "platform/base/Symbols.h"
#include "platform/base/text/Format.h"

namespace Zarn::Platform {

std::string ErrorText(const std::exception& error) {
    const auto* typed = dynamic_cast<const Error*>(&error);
    if (!typed) return ClassName(typeid(error)) + ": " + error.what();

    const std::string text = typed->TypeName() + ": " + typed->what();
    const std::string stack = typed->StackTrace();
    return stack.empty() ? text : text + "\n" + stack;
}

std::size_t CheckIndex(long long index, std::size_t count) {
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        throw OutOfRangeError(Format("Index {0} is outside a range of {1}.", index, count));
    }
    return static_cast<std::size_t>(index);
}

}  // namespace Zarn::Platform
