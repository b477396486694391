/*
 * Prepares a game's source in a temporary folder, has it packed, and points the engine at the
 * result. Files are added first, then Build writes the package, then Install opens it, so a file
 * added after Build needs another Build. The functions at the end make small image and sound files
 * in memory, to serve as source files.
 */
#include "support/TestPackage.h"

#include <cmath>
#include <numbers>

#include <vorbis/vorbisenc.h>

#include "core/Shell.h"
#include "platform/assets/Image.h"
#include "platform/base/Files.h"
#include "platform/base/crypto/Ed25519.h"
#include "platform/device/Device.h"
#include "platform/device/Package.h"
#include "platform/device/Preferences.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Testing {

namespace fs = std::filesystem;

TestPackage::TestPackage() {
    // Filled in here and not in an initializer, because m_folder is declared after order and does
    // not exist before the body runs.
    order = {.source = m_folder / "source",
             .out = m_folder / "package",
             .privateKey = Ed25519::GeneratePrivateKey(),
             .cipherKey = kCipherKey,
             .version = 100};
    Add({{"app.json", R"({"identifier": "dev.zarn.fixture", "version": "1.0", "buildCode": 1, "firstScene": "Blank"})"},
         {"resources/Blank.scene.json", "[]"},
         {"resources/VersionConfig.txt",
          "Type\ttest\nNetLoginUrl\thttp://127.0.0.1:9/\nNetGetSeverListUrl\t"
          "http://127.0.0.1:9/servers\nHotUpdateUrl\thttp://127.0.0.1:9/\n"}});
}

TestPackage::TestPackage(const SourceFiles& files) : TestPackage() {
    // Added after the defaults, so a file with the same path, such as app.json, replaces the
    // default one.
    Add(files);
    Build();
    Install();
}

// Saves only while the preferences file lies in this package's storage, as another package may
// have been installed since. The body runs before m_folder is destroyed, so the folder is still
// there.
TestPackage::~TestPackage() {
    // Preferences are written at the next frame or when the engine ends, which would make the device's folder again.
    if (Engine::Exists() &&
        fs::path(Device::preferencesFile).parent_path() == fs::absolute(storage()).lexically_normal())
        Preferences::Save();
}

void TestPackage::Add(const SourceFiles& files) const {
    for (const auto& [path, bytes] : files) Files::Write(order.source / path, bytes);
}

void TestPackage::AddFromSample(const std::string& relative) const {
    // The copy needs the parent folder to exist: for "resources/ui" this makes source/resources,
    // and for an empty path the source folder itself.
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
    // Takes the lowest bytes of the value in memory order, which is the order WAV wants on a
    // little-endian machine: 1 in two bytes is 01 00.
    const auto number = [](int value, int size) { return std::string(reinterpret_cast<const char*>(&value), size); };
    std::string samples;
    // The sign changes every 25 samples, so a period is 50 samples and the tone 22050 / 50 = 441
    // Hz.
    for (int index = 0; index < seconds * kRate; ++index) samples += number(index / 25 % 2 ? 16000 : -16000, 2);

    const int size = static_cast<int>(samples.size());
    const std::string format =
        number(1, 2) + number(1, 2) + number(kRate, 4) + number(2 * kRate, 4) + number(2, 2) + number(16, 2);
    // The first size counts what follows it: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36. One second has 44100 bytes of samples, so it says 44136.
    return "RIFF" + number(36 + size, 4) + "WAVEfmt " + number(16, 4) + format + "data" + number(size, 4) + samples;
}

std::string OggFile(double seconds, int rate, int channels) {
    constexpr double kPitch = 440;  // Hertz
    constexpr float kLoudness = 0.5f;
    constexpr float kQuality = 0.2f;
    const int frames = static_cast<int>(seconds * rate);

    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, kQuality) != 0) {
        vorbis_info_clear(&info);
        throw Error("The encoder takes no such format.");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state state;
    vorbis_analysis_init(&state, &info);
    vorbis_block block;
    vorbis_block_init(&state, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string bytes;
    ogg_page page;
    // Moves finished pages into bytes. With flush it also gives out a page that is not full; with
    // pageout it leaves packets waiting until a page is worth writing.
    const auto takePages = [&](int (*next)(ogg_stream_state*, ogg_page*)) {
        while (next(&stream, &page) != 0) {
            bytes.append(reinterpret_cast<const char*>(page.header), page.header_len);
            bytes.append(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    };

    // The three headers come first, on pages of their own.
    ogg_packet headers[3];
    vorbis_analysis_headerout(&state, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
    takePages(&ogg_stream_flush);

    float** buffer = vorbis_analysis_buffer(&state, frames);
    for (int frame = 0; frame < frames; ++frame) {
        const double phase = 2 * std::numbers::pi * kPitch * frame / rate;
        for (int channel = 0; channel < channels; ++channel)
            buffer[channel][frame] = kLoudness * static_cast<float>(std::sin(phase));
    }
    vorbis_analysis_wrote(&state, frames);
    // Zero frames mark the end of the sound, so that the encoder gives out its last blocks and
    // marks the final packet.
    vorbis_analysis_wrote(&state, 0);

    ogg_packet packet;
    // Each block is analysed and handed to the bitrate manager, which gives the packets back; one
    // block need not yield exactly one packet.
    while (vorbis_analysis_blockout(&state, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&state, &packet) != 0) {
            ogg_stream_packetin(&stream, &packet);
            takePages(&ogg_stream_pageout);
        }
    }
    takePages(&ogg_stream_flush);

    // The block and the state go before info, which the state refers to.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&state);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}

}  // namespace Zarn::Testing
