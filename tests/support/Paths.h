#pragma once

#include <filesystem>
#include <string_view>

namespace Zarn::Testing {

/// A file or folder of the repository, such as "sample".
std::filesystem::path SourcePath(std::string_view relative);
/// A program of this build, such as "zarn".
std::filesystem::path ProgramPath(std::string_view name);

/// A fresh folder that is deleted with the object.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(std::string_view relative) const { return m_path / relative; }

private:
    std::filesystem::path m_path;
};

}  // namespace Zarn::Testing
