#pragma once

#include <map>
#include <string>

#include "pack/Packer.h"
#include "platform/base/maths/Color.h"
#include "support/Paths.h"

namespace Zarn::Testing {

/// A game's source in a temporary folder, packed by the real packer.
///
///     TestPackage package{{{"bundles/news/today.txt", "Hello"}, {"tables/L_item.json", R"({"records": []})"}}};
///
/// Declare it after the engine. "app.json", an empty first scene and settings that name no server (port 9) are there
/// unless the files bring their own.
class TestPackage {
public:
    /// Bytes by path below the source folder.
    using SourceFiles = std::map<std::string, std::string>;
    static constexpr const char* kCipherKey = "0123456789abcdef";

    /// What `Build` does; a test may change it.
    Pack::Order order;

    /// Only prepares the source.
    TestPackage();
    /// Adds the files, builds and installs.
    explicit TestPackage(const SourceFiles& files);
    /// The engine outlives the package, so what it has yet to write of the package's device is written first.
    ~TestPackage();
    TestPackage(const TestPackage&) = delete;
    TestPackage& operator=(const TestPackage&) = delete;

    void Add(const SourceFiles& files) const;
    /// Copies a file or folder of the repository's sample, such as "resources"; by default all of it.
    void AddFromSample(const std::string& relative = {}) const;
    void Build() const { Pack::Build(order); }
    /// Points the running engine at the package, and at a device's storage beside it.
    void Install() const;

    std::filesystem::path content() const { return order.out / "content"; }
    std::filesystem::path storage() const { return m_folder / "device"; }
    /// A place for whatever else the test needs.
    std::filesystem::path operator/(std::string_view relative) const { return m_folder / relative; }

private:
    TempFolder m_folder;
};

/// The bytes of a file of one colour.
std::string PngFile(int width, int height, Platform::Color color);
/// The bytes of a file with a loud square wave.
std::string WavFile(double seconds);
/// The bytes of an Ogg Vorbis file with a steady tone.
std::string OggFile(double seconds, int rate = 22050, int channels = 1);

}  // namespace Zarn::Testing
