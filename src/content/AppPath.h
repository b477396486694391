#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/Shell.h"
#include "core/collections/ILHashSet.h"

namespace Zarn {

/// Where content lives: in the package, or in the writable folder once it has been updated. Main thread only.
class AppPath {
public:
    /// The files that the writable folder serves. Only the hot update fills it, anew on every launch. Script code may
    /// put nil in it, as in any set of texts.
    static inline ILHashSet<std::optional<std::string>> OutsideAsset;

    /// An address, not a path: it is read through the web layer, or opened as a bundle.
    static std::string InsidePackagePath();
    static std::string OutsidePackagePath();
    /// The one of the two that serves a file. It does not look whether the file is there.
    static std::string GetAssetPath(const std::string& abName);
    /// The file in the folder that serves it.
    static std::string Locate(const std::string& fileName) { return Join(GetAssetPath(fileName), fileName); }
    static std::string Join(std::string_view folder, std::string_view name);

    /// Reads the asset-to-bundle map again. When that raises an error, the old one stays.
    static void RefreshAssetToAbDic();
    /// Not normalised; the asset's own name when the map does not list it.
    static std::string GetAbNameByAssetName(const std::string& assetName);
    /// Whether the map has been read and lists no bundle for the asset.
    static bool IsUnmapped(const std::string& assetName);
    /// The text asset of a bundle that is named after it, past the bundle loader. Raises `IoError`.
    static std::string ReadIndexBundle(const std::string& name, std::uint64_t offset);

    /// The folder in which the file log makes its own. Both end in "/".
    static std::string CLogPath();
    static std::string LogPath() { return CLogPath() + "Log/"; }

    static void Describe(TypeBuilder<AppPath>& type);

private:
    static inline std::optional<std::map<std::string, std::string>> assetToAbNameDic;
};

}  // namespace Zarn
