#pragma once

#include "pack/GameSource.h"

namespace Zarn::Pack {

/// Compiles and signs what lies in the source's scripts folder, and adds the module as a bundle of its own. A source
/// without that folder gets none. Gives the number of files that went in. Raises `SourceError` with the file and line
/// of a syntax error.
std::size_t AddScriptModule(GameSource& source, const std::string& privateKey);

}  // namespace Zarn::Pack
