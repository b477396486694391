#pragma once

#include "platform/reflect/Value.h"

namespace Zarn::Platform {

/// An error that script code raised. Its message starts with the file and line, and it has the script's stack trace.
/// A host error that merely passes through script code keeps its own type.
class ScriptError : public Error {
public:
    explicit ScriptError(std::string message, Value raised = {})
        : Error(std::move(message)), m_raised(std::move(raised)) {}

    std::string TypeName() const override { return "ScriptError"; }
    /// The table or object that was raised; none for a text.
    const Value& raised() const { return m_raised; }

private:
    Value m_raised;
};

/// A module that is not signed with the expected key, or sources that do not compile.
ZARN_DECLARE_ERROR(ModuleError, FormatError);

}  // namespace Zarn::Platform
