#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Zarn::Pack {

struct Order {
    std::filesystem::path source;
    std::filesystem::path out;
    std::string privateKey;  ///< Signs the script module.
    std::string cipherKey;
    /// Of the assets and the configs; by default from the build code and the time.
    std::optional<std::int64_t> version;
    int advise = 1;  ///< Installed apps with a lower one suggest an update from the store.
    int force = 0;   ///< Installed apps with a lower one insist on it.
};

/// What went into a package, as the source has it.
struct Packed {
    std::filesystem::path out;  ///< Absolute.
    std::int64_t version = 0;
    std::size_t bundles = 0;  ///< Folders of bundles/; the script module and the text tables are further bundles.
    std::size_t tables = 0;
    std::size_t scriptFiles = 0;

    /// One line for the person who packed it.
    std::string Summary() const;
};

/// Packs a game's source folder (see docs/content.md). The same source and keys give the same bytes. Whatever is wrong
/// raises an `Error` that names the file and the reason, and then an earlier package in `out` is left as it was.
///
/// It needs the types registered, and uses the running engine if there is one.
Packed Build(const Order& order);

/// Writes a new private key that only its owner can read. It never replaces a file.
void GenerateKey(const std::filesystem::path& file);

}  // namespace Zarn::Pack
