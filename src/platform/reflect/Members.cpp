#include "platform/reflect/Members.h"

#include <algorithm>

#include "platform/base/text/Format.h"

namespace Zarn::Platform {

bool Field::isSaved() const {
    return canWrite() && !isStatic && !isTransient && type.type->kind() != TypeKind::Callback;
}

void Field::Set(const Value& self, const Value& value) const {
    if (!canWrite()) throw InvalidOperationError(Format("{0}.{1} cannot be written.", owner->name(), name));
    setter.call(setter, self, &value);
}

bool Method::Accepts(std::size_t argumentCount) const {
    return argumentCount + defaults.size() >= FixedCount() && (isVariadic || argumentCount <= FixedCount());
}

TypeUse Method::ParameterAt(std::size_t position) const {
    return position < FixedCount() ? signature.parameters[position] : signature.parameters.back().type->shape().element;
}

// One list in the place of the remaining arguments is the list itself, and so is none where the list may be absent.
bool Method::PassesWholeList(std::span<const Value> arguments) const {
    return isVariadic && arguments.size() == signature.parameters.size() &&
           arguments.back().FitFor(signature.parameters.back()) != Fit::None;
}

int Method::Score(std::span<const Value> arguments) const {
    if (!Accepts(arguments.size())) return 0;

    const bool wholeList = PassesWholeList(arguments);
    int total = 0;
    for (std::size_t position = 0; position < arguments.size(); ++position) {
        const Fit fit = arguments[position].FitFor(wholeList ? signature.parameters[position] : ParameterAt(position));
        if (fit == Fit::None) return 0;
        total += static_cast<int>(fit);
    }
    // Between equal fits, the overload that needs neither defaults nor gathering wins.
    return 2 * total + (!isVariadic && arguments.size() == FixedCount() ? 2 : 1);
}

Value Method::Invoke(const Value& self, std::span<const Value> arguments) const {
    if ((!isVariadic && arguments.size() == FixedCount()) || PassesWholeList(arguments))
        return thunk.call(thunk, self, arguments.data());
    if (!Accepts(arguments.size())) {
        throw ArgumentError(Format("{0}.{1}{2} cannot take {3}.", owner->name(), name, signature.ToString(),
                                   DescribeArguments(arguments)));
    }

    const std::size_t given = std::min(arguments.size(), FixedCount());
    Values complete(arguments.begin(), arguments.begin() + given);
    complete.insert(complete.end(), defaults.end() - (FixedCount() - given), defaults.end());
    if (isVariadic) complete.emplace_back(Values(arguments.begin() + given, arguments.end()));
    return thunk.call(thunk, self, complete.data());
}

std::string DescribeArguments(std::span<const Value> arguments) {
    std::string text;
    for (const Value& argument : arguments)
        text += (text.empty() ? "" : ", ") + (argument.type() ? argument.type()->name() : "nothing");
    return "(" + text + ")";
}

}  // namespace Zarn::Platform
