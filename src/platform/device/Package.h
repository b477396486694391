#pragma once

#include <filesystem>
#include <string>

#include "platform/reflect/Type.h"

namespace Zarn::Platform {

/// What the packer records about the app.
struct PackageSettings {
    std::string identifier;
    std::string version;
    int buildCode = 0;
    std::string firstScene;       ///< The name of a built-in scene.
    std::string font;             ///< The default font's file, relative to the package; may be empty.
    std::string modulePublicKey;  ///< Verifies the script module.
    std::string cipherKey;        ///< Shared with the login server. Never log it.

    std::string ToJson() const;
    /// Raises `JsonError`.
    static PackageSettings FromJson(std::string_view text);
};

/// The installed app: a read-only folder that the packer made. Tests may set it; it is forgotten when the engine ends.
/// Other threads may read it, as it does not change while the app runs.
class Package {
public:
    // What lies in the folder.
    static constexpr const char* kSettingsFile = "package.json";
    static constexpr const char* kResourcesFile = "resources.zip";
    static constexpr const char* kContentFolder = "content";

    static inline PackageSettings settings;
    static inline std::filesystem::path folder;

    /// Raises an error that names the file when `packageFolder` is no package.
    static void Open(const std::filesystem::path& packageFolder);

    /// The content folder as an address ("file://..."), which web requests and `Bundle::Open` both take.
    static std::string contentAddress();
    /// Empty when the package has no font.
    static std::filesystem::path fontFile();

    static void Describe(TypeBuilder<Package>& type);
};

/// The file behind an address like `Package::contentAddress`; a plain path stays as it is.
std::filesystem::path LocalPathOf(std::string_view address);
bool IsLocalAddress(std::string_view address);

}  // namespace Zarn::Platform
