/*
 * Resolves paths against folders fixed at build time, and makes temporary folders.
 */
#include "support/Paths.h"

#include <cstdlib>

#include "platform/base/Errors.h"

namespace Zarn::Testing {

namespace fs = std::filesystem;

fs::path SourcePath(std::string_view relative) {
    return fs::path(ZARN_SOURCE_DIR) / relative;
}

fs::path ProgramPath(std::string_view name) {
    return fs::path(ZARN_PROGRAM_DIR) / name;
}

TempFolder::TempFolder() {
    std::string pattern = fs::temp_directory_path() / "zarn-XXXXXX";
    // `mkdtemp` replaces the six X characters in place, so afterwards `pattern` holds the real
    // name.
    if (!mkdtemp(pattern.data())) throw Platform::IoError("Cannot make " + pattern);
    m_path = pattern;
}

TempFolder::~TempFolder() {
    // With an error code `remove_all` reports failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

}  // namespace Zarn::Testing
