#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "core/Shell.h"
#include "platform/device/Package.h"

namespace Zarn::Pack {

/// What is wrong with a source file. The message starts with the file.
ZARN_DECLARE_ERROR(SourceError, Error);

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& reason);

/// In the order of their paths, without hidden ones. None when there is no such folder.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder);

struct SourceFile {
    std::filesystem::path file;
    std::string bytes;
};

/// By asset name.
using AssetSet = std::map<std::string, SourceFile>;

/// A game's source folder, read into memory. Files whose names start with a dot are left out.
class GameSource {
public:
    std::filesystem::path folder;
    PackageSettings settings;
    std::optional<SourceFile> font;
    AssetSet resources;
    std::map<std::string, AssetSet> bundles;  ///< By normalised name.
    AssetSet tables;
    /// What the folders bundles/ and tables/ hold; the text tables among the latter travel as bundles.
    std::size_t bundleFolderCount = 0;
    std::size_t tableFileCount = 0;

    /// Raises `SourceError`.
    explicit GameSource(std::filesystem::path sourceFolder);

    /// An asset's name must be unique among all bundles.
    void AddToBundle(const std::string& bundleName, SourceFile asset);
    /// Empty when no bundle has the asset.
    std::string BundleOf(const std::string& assetName) const;

private:
    void ReadSettings();
    /// The server addresses that the player reads at start-up, which it takes as they stand: they go into the
    /// package without a byte-order mark and without white space around the values.
    void ReadEndpoints();
    void ReadBundles();
    void ReadTables();

    std::map<std::string, std::string> m_bundleOfAsset;
};

}  // namespace Zarn::Pack
