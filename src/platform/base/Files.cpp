/*
 * Wraps file access so that a failure becomes an `IoError` that begins with the path. `FileStream`
 * owns a C stream and takes the reason from `errno`, while the `Files` functions use it or
 * `std::filesystem` with error codes, which `Check` turns into errors. The two `Problem` methods
 * return the reason as text instead, empty when there is none.
 */
#include "platform/base/Files.h"

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "platform/base/Errors.h"

namespace Zarn::Platform {
namespace {

namespace fs = std::filesystem;

void Check(const std::error_code& failure, const fs::path& path) {
    if (failure) throw IoError(path.string() + ": " + failure.message());
}

const char* OpenFlags(FileStream::Mode mode) {
    // The `e` asks for close-on-exec, so that a program started from here does not inherit the
    // file.
    if (mode == FileStream::Mode::Read) return "rbe";
    return mode == FileStream::Mode::Write ? "wbe" : "abe";
}

FileStream OpenForWriting(const fs::path& file) {
    if (file.has_parent_path()) Files::CreateFolder(file.parent_path());
    return {file, FileStream::Mode::Write};
}

}  // namespace

FileStream::FileStream(fs::path path, Mode mode)
    : m_path(std::move(path)), m_file(std::fopen(m_path.c_str(), OpenFlags(mode)), &std::fclose) {
    if (!m_file) Fail();
}

std::size_t FileStream::Read(std::span<char> buffer) {
    const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), m_file.get());
    if (std::ferror(m_file.get())) Fail();
    return count;
}

void FileStream::Write(std::string_view bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) != bytes.size()) Fail();
}

void FileStream::Flush() {
    if (std::fflush(m_file.get()) != 0) Fail();
}

void FileStream::Sync() {
    // The C library's buffer must reach the system first, or `fsync` would miss the last bytes.
    Flush();
    if (fsync(fileno(m_file.get())) != 0) Fail();
}

void FileStream::Fail() const {
    // `errno` is read before anything else here can change it.
    const std::error_code failure(errno, std::generic_category());
    throw IoError(m_path.string() + ": " + failure.message());
}

bool Files::Exists(const fs::path& file) {
    std::error_code ignored;
    return fs::is_regular_file(file, ignored);
}

bool Files::FolderExists(const fs::path& folder) {
    std::error_code ignored;
    return fs::is_directory(folder, ignored);
}

std::string Files::FolderProblem(const fs::path& folder) {
    std::error_code failure;
    const fs::file_status status = fs::status(folder, failure);
    // Tested before `failure`, which may be set for a missing folder too.
    if (status.type() == fs::file_type::not_found) return "no such folder";
    if (failure) return "cannot be read: " + failure.message();
    if (!fs::is_directory(status)) return "a file, not a folder";
    // The files inside are reached through the folder, which takes the right to search it as well as to read it.
    if (access(folder.c_str(), R_OK | X_OK) != 0) return "cannot be read: " + std::generic_category().message(errno);
    return {};
}

std::string Files::WriteProblem(const fs::path& file) {
    std::error_code failure;
    if (fs::is_directory(file, failure)) return "a folder, not a file";
    fs::path existing = fs::absolute(file, failure);
    if (!fs::exists(existing, failure)) {
        // `Write` makes the folders that are missing, in the nearest one that is there.
        do existing = existing.parent_path();
        while (!fs::exists(existing, failure) && existing != existing.root_path());
        if (!fs::is_directory(existing, failure)) return existing.string() + " is a file, not a folder";
    }
    // Permission bits bind neither every user nor every file system, so a file is opened, or made and removed again.
    const bool isThere = existing == fs::absolute(file, failure);
    std::string probe = isThere ? existing.string() : (existing / ".zarn-write-probe-XXXXXX").string();
    // Opening without `O_TRUNC` leaves an existing file's content alone. `mkostemp` writes the
    // name it chose into `probe`, which `unlink` needs below.
    const int descriptor = isThere ? open(probe.c_str(), O_WRONLY | O_CLOEXEC) : mkostemp(probe.data(), O_CLOEXEC);
    if (descriptor < 0) return "cannot be written: " + std::generic_category().message(errno);
    close(descriptor);
    if (!isThere) unlink(probe.c_str());
    return {};
}

std::string Files::Read(const fs::path& file) {
    FileStream stream(file, FileStream::Mode::Read);
    std::string bytes;
    std::array<char, 64 * 1024> block;
    while (const std::size_t count = stream.Read(block)) bytes.append(block.data(), count);
    return bytes;
}

void Files::Write(const fs::path& file, std::string_view bytes) {
    FileStream stream = OpenForWriting(file);
    stream.Write(bytes);
    // Flushed here so that a late failure throws; the stream's destructor drops the result of
    // `fclose`.
    stream.Flush();
}

void Files::WriteAtomically(const fs::path& file, std::string_view bytes) {
    const fs::path draft = file.string() + ".new";
    FileStream stream = OpenForWriting(draft);
    stream.Write(bytes);
    // The bytes must be on disk before the rename, or a crash could leave `file` with incomplete
    // content. If writing or syncing throws, the old file is untouched and the draft stays behind.
    stream.Sync();
    Rename(draft, file);
}

void Files::WriteSecret(const fs::path& file, std::string_view bytes) {
    // `O_EXCL` fails when the file exists already, so its old permissions cannot carry over.
    // `Write` then opens the new file again, which keeps the owner-only mode. The folder must
    // exist, since this comes before `Write` could make it.
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0) Check({errno, std::generic_category()}, file);
    close(descriptor);
    Write(file, bytes);
}

void Files::Rename(const fs::path& from, const fs::path& to) {
    std::error_code failure;
    fs::rename(from, to, failure);
    Check(failure, to);
}

void Files::CreateFolder(const fs::path& folder) {
    std::error_code failure;
    fs::create_directories(folder, failure);
    Check(failure, folder);
}

void Files::Delete(const fs::path& path) {
    std::error_code failure;
    // A path that is not there is no error for `fs::remove`, but a folder with something in it is.
    fs::remove(path, failure);
    Check(failure, path);
}

}  // namespace Zarn::Platform
