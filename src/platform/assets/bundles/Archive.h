#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct zip;

namespace Zarn::Platform {

/// The file behind a bundle: a ZIP archive with one entry per asset. Opening reads its directory only. Any thread.
class Archive {
public:
    struct Entry {
        std::uint64_t index;
        std::string_view fileName;
    };

    /// The archive starts at `offset` and ends with the file. Raises `IoError`.
    Archive(const std::filesystem::path& file, std::uint64_t offset);

    std::optional<Entry> Find(std::string_view assetName) const;
    /// Raises `IoError` for an entry that is damaged or claims an absurd size.
    std::string Read(const Entry& entry) const;

    /// The bytes of an archive of these files, by name; there must be at least one. The same files give the same bytes.
    static std::string Pack(const std::map<std::string, std::string>& files);

private:
    std::unique_ptr<zip, void (*)(zip*)> m_zip;
    std::uint64_t m_fileSize = 0;
    std::unordered_map<std::string_view, Entry> m_entries;  ///< The texts belong to `m_zip`.
    mutable std::mutex m_readMutex;
};

}  // namespace Zarn::Platform
