/*
 * Builds the file names of bundles and config tables, and tells from a table's name which of the
 * two holds it.
 */
#include "content/ContentFiles.h"

#include "platform/base/crypto/Md5.h"
#include "platform/base/text/Strings.h"

namespace Zarn {

std::string ContentFiles::WithBundleSuffix(std::string_view name) {
    return std::string(name) + (Strings::Contains(name, ".ab") ? "" : ".ab");
}

std::string ContentFiles::BundleFile(std::string_view name) {
    // Lowered first, so that the suffix is recognised in any case: "Hero.AB" gives "hero.ab", and
    // "Hero" does too.
    return WithBundleSuffix(Strings::ToLower(name));
}

std::string ContentFiles::ConfigFile(std::string_view tableName) {
    // The digest covers the name as given, so its case matters here.
    return "0" + Md5::Of(std::string(tableName) + ".json");
}

bool ContentFiles::IsTextTable(std::string_view tableName) {
    const std::string lowered = Strings::ToLower(tableName);
    return Strings::Contains(lowered, "contenttext") || Strings::Contains(lowered, "errorcode");
}

}  // namespace Zarn
