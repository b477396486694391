#pragma once

#include "platform/runtime/ScriptDomain.h"

namespace Zarn::Platform {

/// The JSON mapper for script classes.
///
/// Reading makes an object of the class and assigns each member: as its type when the class declares it with `field`,
/// through the mapper's importers, and otherwise as plain Lua values and tables. Writing gives a table's own entries
/// in the order of their names.
class ScriptJson {
public:
    /// Lets script code pass its classes to `JsonMapper.ToObject`, and its tables to `JsonMapper.ToJson`.
    static void RegisterRedirections(ScriptDomain& domain);
};

}  // namespace Zarn::Platform
