#include "support/TestPackage.h"

#include "core/Shell.h"
#include "platform/assets/Image.h"
#include "platform/base/Files.h"
#include "platform/base/crypto/Ed25519.h"
#include "platform/device/Device.h"
#include "platform/device/Package.h"

namespace Zarn::Testing {

namespace fs = std::filesystem;

TestPackage::TestPackage() {
    order = {.source = m_folder / "source",
             .out = m_folder / "package",
             .privateKey = Ed25519::GeneratePrivateKey(),
             .cipherKey = kCipherKey,
             .version = 100};
    Add({{"app.json", R"({"identifier": "dev.zarn.fixture", "version": "1.0", "buildCode": 1, "firstScene": "Blank"})"},
         {"resources/Blank.scene.json", "[]"}});
}

TestPackage::TestPackage(const SourceFiles& files) : TestPackage() {
    Add(files);
    Build();
    Install();
}

void TestPackage::Add(const SourceFiles& files) const {
    for (const auto& [path, bytes] : files) Files::Write(order.source / path, bytes);
}

void TestPackage::AddFromSample(const std::string& relative) const {
    Files::CreateFolder((order.source / relative).parent_path());
    fs::copy(SourcePath("sample") / relative, order.source / relative,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

void TestPackage::Install() const {
    Package::Open(order.out);
    Device::UseStorage(storage());
}

std::string PngFile(int width, int height, Color color) {
    return Image::Filled(width, height, color).ToPng();
}

std::string WavFile(double seconds) {
    constexpr int kRate = 22050;
    const auto number = [](int value, int size) { return std::string(reinterpret_cast<const char*>(&value), size); };
    std::string samples;
    for (int index = 0; index < seconds * kRate; ++index) samples += number(index / 25 % 2 ? 16000 : -16000, 2);

    const int size = static_cast<int>(samples.size());
    const std::string format =
        number(1, 2) + number(1, 2) + number(kRate, 4) + number(2 * kRate, 4) + number(2, 2) + number(16, 2);
    return "RIFF" + number(36 + size, 4) + "WAVEfmt " + number(16, 4) + format + "data" + number(size, 4) + samples;
}

}  // namespace Zarn::Testing
