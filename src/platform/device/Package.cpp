/*
 * Loads the package's settings from JSON and turns locations inside the package into paths and
 * addresses. `Open` sets the static `settings` and `folder`, on which `contentAddress` and
 * `fontFile` then build. The two free functions undo the address form and need no open package.
 */
#include "platform/device/Package.h"

#include "platform/base/Files.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/json/Json.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {
namespace {

constexpr std::string_view kLocalScheme = "file://";

}

// The keys must match those that `FromJson` reads.
std::string PackageSettings::ToJson() const {
    return Json::Object({{"identifier", identifier},
                         {"version", version},
                         {"buildCode", buildCode},
                         {"firstScene", firstScene},
                         {"font", font},
                         {"modulePublicKey", modulePublicKey},
                         {"cipherKey", cipherKey}})
        .Dump();
}

PackageSettings PackageSettings::FromJson(std::string_view text) {
    const Json json = Json::Parse(text);
    return {.identifier = json.At("identifier").AsString(),
            .version = json.At("version").AsString(),
            .buildCode = static_cast<int>(json.At("buildCode").AsInteger()),
            .firstScene = json.At("firstScene").AsString(),
            .font = json.At("font").AsString(),
            .modulePublicKey = json.At("modulePublicKey").AsString(),
            .cipherKey = json.At("cipherKey").AsString()};
}

void Package::Open(const std::filesystem::path& packageFolder) {
    const std::filesystem::path file = packageFolder / kSettingsFile;
    try {
        // The settings are parsed in full before they are assigned, and `folder` is set last, so a
        // failed `Open` leaves both as they were.
        settings = PackageSettings::FromJson(Files::Read(file));
    } catch (const JsonError& error) {
        throw JsonError(file.string() + ": " + error.what());
    }
    folder = std::filesystem::absolute(packageFolder);
}

std::string Package::contentAddress() {
    return std::string(kLocalScheme) + (folder / kContentFolder).string();
}

std::filesystem::path Package::fontFile() {
    // Joining an empty name would give the package folder itself, not an empty path.
    return settings.font.empty() ? std::filesystem::path() : folder / settings.font;
}

void Package::Describe(TypeBuilder<Package>& type) {
    // Only the three properties below are reflected; the keys in `settings` are not.
    ResetAtShutdown(settings, folder);
    type.StaticProperty("identifier", [] { return settings.identifier; })
        .StaticProperty("version", [] { return settings.version; })
        .StaticProperty("buildCode", [] { return settings.buildCode; });
}

bool IsLocalAddress(std::string_view address) {
    return address.starts_with(kLocalScheme);
}

std::filesystem::path LocalPathOf(std::string_view address) {
    return IsLocalAddress(address) ? address.substr(kLocalScheme.size()) : address;
}

}  // namespace Zarn::Platform
