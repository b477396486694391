#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Shell.h"

/// The names and the small formats of the content folder, which the shell reads and the packer writes. Any thread.
namespace Zarn::ContentFiles {

/// A bundle without an offset. Its one text asset, of the same name, is a JSON object that gives for each bundle all
/// of its direct and indirect dependencies.
inline constexpr const char* kManifest = "manifest";
/// A bundle whose one text asset, of the same name, has lines of asset name TAB bundle name.
inline constexpr const char* kAssetMap = "assetabname";
inline constexpr const char* kVersions = "HotVersions.txt";
inline constexpr const char* kAssetList = "AssetsMD5.txt";
inline constexpr const char* kConfigList = "ConfigMD5.txt";
/// Beside the lists: binds the version file and both lists of a release to the script module's key, for apps of earlier
/// builds; the version file carries the same proof.
inline constexpr const char* kReleaseProof = "ReleaseProof.txt";
/// The built-in resource that lists the others.
inline constexpr const char* kResourceList = "ResList";

/// An asset or config version is the app's build code times this, plus a Unix time.
inline constexpr std::int64_t kVersionsPerBuild = 100'000'000'000;

/// Appends ".ab" unless the name contains it.
std::string WithBundleSuffix(std::string_view name);
/// The normalised name of a bundle, which is also that of its file.
std::string BundleFile(std::string_view name);
std::string ConfigFile(std::string_view tableName);
/// Whether a table of that name is a text asset in a bundle instead of a config file.
bool IsTextTable(std::string_view tableName);

}  // namespace Zarn::ContentFiles
