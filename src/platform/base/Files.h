#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Zarn::Platform {

/// An open file, closed with the object. Every failure is an `IoError` that names the path and the reason.
class FileStream {
public:
    enum class Mode { Read, Write, Append };

    FileStream(std::filesystem::path path, Mode mode);

    /// Fills as much of `buffer` as the file still holds and says how much that was; 0 at the end.
    std::size_t Read(std::span<char> buffer);
    void Write(std::string_view bytes);
    /// Hands what was written to the system, which is where a full disk shows.
    void Flush();
    /// Returns when what was written is on the disk.
    void Sync();

private:
    [[noreturn]] void Fail() const;

    std::filesystem::path m_path;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_file;
};

/// Whole files and folders. Any thread; failures are `IoError`s.
namespace Files {

bool Exists(const std::filesystem::path& file);
bool FolderExists(const std::filesystem::path& folder);
/// Why `folder` cannot be read as a folder: "no such folder", "a file, not a folder" or "cannot be read: " and the
/// system's reason. Empty when it can be read.
std::string FolderProblem(const std::filesystem::path& folder);
/// Why `file` cannot be written, which `Write` would find only when it tries: "a folder, not a file", a folder
/// above it that is a file, or "cannot be written: " and the system's reason. Empty when it can be written.
std::string WriteProblem(const std::filesystem::path& file);
std::string Read(const std::filesystem::path& file);
/// Makes the folders above the file when they are missing.
void Write(const std::filesystem::path& file, std::string_view bytes);
/// Like `Write`, but whenever the process dies, the file holds either all of the old bytes or all of the new.
void WriteAtomically(const std::filesystem::path& file, std::string_view bytes);
/// Makes a new file that only its owner can read.
void WriteSecret(const std::filesystem::path& file, std::string_view bytes);
/// Replaces `to` in one step.
void Rename(const std::filesystem::path& from, const std::filesystem::path& to);
void CreateFolder(const std::filesystem::path& folder);
/// Deletes a file or an empty folder; one that is not there is no error.
void Delete(const std::filesystem::path& path);

}  // namespace Files
}  // namespace Zarn::Platform
