/*
 * Reads and writes ZIP archives through libzip. Opening builds a table from asset names to
 * entries, which lookups use without touching the file; reading then unpacks one entry at a time.
 * Packing builds the whole archive in memory and copies it out after closing. Failures of the
 * library are raised as `IoError`.
 */
#include "platform/assets/bundles/Archive.h"

#include <zip.h>

#include "platform/assets/AssetKinds.h"
#include "platform/base/Errors.h"

namespace Zarn::Platform {
namespace {

constexpr std::uint64_t kMaxEntryBytes = 1 << 30;
/// No deflated data expands by more.
constexpr std::uint64_t kMaxExpansion = 1032;
/// 1 January 1980, the first day that the format knows.
constexpr zip_uint16_t kFixedDate = (1 << 5) | 1;

using Source = std::unique_ptr<zip_source_t, void (*)(zip_source_t*)>;

/// The archive shares `source` with the caller.
std::unique_ptr<zip, void (*)(zip*)> OpenZip(const Source& source, int flags) {
    if (!source) throw IoError("Cannot be read.");
    zip_error_t failure;
    zip_error_init(&failure);
    zip* opened = zip_open_from_source(source.get(), flags, &failure);
    // Copied into a string now, because the message belongs to `failure` and goes with it.
    const std::string reason = opened ? "" : zip_error_strerror(&failure);
    zip_error_fini(&failure);
    if (!opened) throw IoError(reason);
    // A successful opening takes over the caller's reference, so another is added and both sides
    // can free their own. After a failure the reference is still the caller's.
    zip_source_keep(source.get());
    return {opened, &zip_discard};
}

bool IsCompressedAlready(std::string_view fileName) {
    return fileName.ends_with(".png") || fileName.ends_with(".ogg");
}

std::string Drain(const Source& source) {
    zip_stat_t stat;
    if (zip_source_stat(source.get(), &stat) != 0 || zip_source_open(source.get()) != 0)
        throw IoError("The archive could not be written.");
    std::string bytes(stat.size, '\0');
    zip_source_read(source.get(), bytes.data(), bytes.size());
    zip_source_close(source.get());
    return bytes;
}

}  // namespace

Archive::Archive(const std::filesystem::path& file, std::uint64_t offset) : m_zip(nullptr, &zip_discard) {
    std::error_code failure;
    m_fileSize = std::filesystem::file_size(file, failure);
    if (failure) throw IoError(failure.message());
    if (m_fileSize <= offset) throw IoError("The file is too short.");
    // The temporary source gives up its reference at the end of this statement; the archive keeps
    // its own.
    m_zip = OpenZip({zip_source_file_create(file.c_str(), offset, -1, nullptr), &zip_source_free}, ZIP_RDONLY);

    const auto count = static_cast<std::uint64_t>(zip_get_num_entries(m_zip.get(), 0));
    m_entries.reserve(count);
    for (std::uint64_t index = 0; index < count; ++index) {
        // When two entries come down to the same asset name, the first one wins. An entry whose
        // name cannot be had is left out.
        if (const char* name = zip_get_name(m_zip.get(), index, ZIP_FL_ENC_RAW))
            m_entries.try_emplace(AssetKinds::NameOf(name), Entry{index, name});
    }
}

std::optional<Archive::Entry> Archive::Find(std::string_view assetName) const {
    const auto found = m_entries.find(assetName);
    return found == m_entries.end() ? std::nullopt : std::optional(found->second);
}

std::string Archive::Read(const Entry& entry) const {
    // An open archive can serve only one thread at a time. `Find` needs no lock, as the table does
    // not change after construction.
    const std::lock_guard lock(m_readMutex);
    zip_stat_t stat;
    if (zip_stat_index(m_zip.get(), entry.index, 0, &stat) != 0) throw IoError(zip_strerror(m_zip.get()));
    // These sizes are the file's own claims, and the buffer below is allocated from them. Packed
    // data cannot be larger than the file, and 1000 packed bytes may claim at most 1,032,000.
    if (stat.comp_size > m_fileSize || stat.size > kMaxEntryBytes || stat.size > stat.comp_size * kMaxExpansion)
        throw IoError("The entry claims an absurd size.");

    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(m_zip.get(), entry.index, 0),
                                                                 &zip_fclose);
    if (!file) throw IoError(zip_strerror(m_zip.get()));
    std::string bytes(stat.size, '\0');
    // The checksum is compared only by the read that finds the end.
    char beyond = 0;
    // The second read must give 0: a 1 would mean more data than was claimed, and a negative
    // result a wrong checksum.
    if (zip_fread(file.get(), bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size) ||
        zip_fread(file.get(), &beyond, 1) != 0)
        throw IoError("The entry is damaged.");
    return bytes;
}

std::string Archive::Pack(const std::map<std::string, std::string>& files) {
    const Source buffer(zip_source_buffer_create(nullptr, 0, 0, nullptr), &zip_source_free);
    auto archive = OpenZip(buffer, ZIP_TRUNCATE);
    for (const auto& [name, bytes] : files) {
        // The library neither copies nor frees these bytes and reads them only in `zip_close`, so
        // `files` must stay unchanged until then.
        zip_source_t* content = zip_source_buffer(archive.get(), bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive.get(), name.c_str(), content, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive owns the content only once it has been added.
            zip_source_free(content);
            throw IoError(name + ": " + zip_strerror(archive.get()));
        }
        // Without a fixed date the entry would carry the current time, and the same files would
        // give different bytes.
        zip_file_set_dostime(archive.get(), index, 0, kFixedDate, 0);
        if (IsCompressedAlready(name)) zip_set_file_compression(archive.get(), index, ZIP_CM_STORE, 0);
    }
    if (zip_close(archive.get()) != 0) throw IoError(zip_strerror(archive.get()));
    // A successful close has already freed the archive. After a failed one it still exists, and
    // the pointer discards it.
    std::ignore = archive.release();
    return Drain(buffer);
}

}  // namespace Zarn::Platform
