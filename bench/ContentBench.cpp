#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>
#include <zip.h>

#include "Figure.h"
#include "content/config/ConfigMgr.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture.h"
#include "platform/assets/bundles/Archive.h"
#include "platform/assets/bundles/Bundle.h"
#include "platform/base/Files.h"
#include "platform/base/text/Format.h"
#include "support/SteppedEngine.h"
#include "support/TestPackage.h"

namespace Zarn::Bench {
namespace {

using benchmark::State;
using namespace Testing;

constexpr int kRows = 50'000;
constexpr int kAssets = 200;
constexpr int kTextures = 50;

std::string ItemTable() {
    std::string rows;
    for (int id = 0; id < kRows; ++id) {
        rows += Format(
            R"({1}{{"itemId":{0},"itemName":"item {0}","bag":1,"itemType":2,"quality":3,"star":4,"superposition":99,)"
            R"("icon":"icon_{0}","desc":"What item {0} is good for, in a sentence.","canUse":1}})",
            id, id ? "," : "");
    }
    return R"({"records":[)" + rows + "]}";
}

void ParseTable(State& state) {
    const std::string text = ItemTable();
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
}

// Both figures include freeing what was read.
void LoadTable(State& state) {
    TestPackage package;
    package.Add({{"tables/L_item.json", ItemTable()}});
    package.Build();
    for (auto _ : state) {
        const SteppedEngine engine;
        package.Install();
        benchmark::DoNotOptimize(ConfigMgr::Inst().L_item());
    }
}

struct BundleFile {
    TempFolder folder;
    std::string path = folder / "bundle";

    BundleFile(int count, const char* suffix, const std::string& bytes) {
        std::map<std::string, std::string> files;
        for (int index = 0; index < count; ++index) files[Format("asset{0}{1}", index, suffix)] = bytes;
        Files::Write(path, Archive::Pack(files));
    }
};

void ReadThroughLibrary(State& state) {
    const BundleFile file(kAssets, ".txt", std::string(4096, 'a'));
    for (auto _ : state) {
        zip_t* archive = zip_open(file.path.c_str(), ZIP_RDONLY, nullptr);
        zip_file_t* entry = zip_fopen(archive, "asset100.txt", 0);
        std::string bytes(4097, '\0');
        zip_fread(entry, bytes.data(), bytes.size());
        zip_fclose(entry);
        zip_discard(archive);
    }
}

void ReadThroughBundle(State& state) {
    const BundleFile file(kAssets, ".txt", std::string(4096, 'a'));
    SteppedEngine engine;
    for (auto _ : state) {
        const Ref<Bundle> bundle = Bundle::Open(file.path, 0);
        benchmark::DoNotOptimize(bundle->Load<TextAsset>("asset100")->bytes().size());
        bundle->Unload(true);
        engine.Frame();
    }
}

double ThreadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

/// The rest of a frame at 60 frames a second, which belongs to the game. The main thread stays busy, as a game's does:
/// asleep, its thread clock counted each wake-up and the frame that met the caches it found then, about half of what it
/// did for the textures and the part of it that followed the load.
void RestOfTheFrame() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(16);
    while (std::chrono::steady_clock::now() < end) {
    }
}

/// The main thread's own time in the loads: the calls that start them and the frames that complete them.
template <bool asynchronously>
void LoadTextures(State& state) {
    const BundleFile file(kTextures, ".png", PngFile(1024, 1024, {0.2f, 0.4f, 0.6f}));
    for (auto _ : state) {
        SteppedEngine engine;
        const Ref<Bundle> bundle = Bundle::Open(file.path, 0);
        const double start = ThreadMilliseconds();
        std::shared_ptr<LoadRequest> last = LoadRequest::AlreadyDone(nullptr);
        for (int index = 0; index < kTextures; ++index) {
            if (asynchronously) last = bundle->LoadAsync(Format("asset{0}", index), TypeOf<Texture>());
            if (!asynchronously) bundle->Load<Texture>(Format("asset{0}", index));
        }
        double mainThread = ThreadMilliseconds() - start;
        while (!last->isDone()) {
            RestOfTheFrame();
            const double frameStart = ThreadMilliseconds();
            engine.Frame();
            mainThread += ThreadMilliseconds() - frameStart;
        }
        state.counters["figure"] = mainThread;
    }
}

const Figure kTable("Content: a table of 50,000 rows / parsing it", &LoadTable, &ParseTable, 2);
const Figure kBundle("Content: one of 200 assets / libzip alone", &ReadThroughBundle, &ReadThroughLibrary, 2,
                     Figure::Clock::Wall);
/// On huge pages the kernel made the 200 MB of a round's decoded images in some 15 ms in three rounds of four and in
/// some 400 ms in the fourth, so the synchronous side's rounds fell into two groups whose shares differed by run.
const Figure kTextureLoads("Content: main-thread ms of 50 textures, async / sync", &LoadTextures<true>,
                           &LoadTextures<false>, 0.1, Figure::Clock::Wall, Figure::Pages::Small);

}  // namespace
}  // namespace Zarn::Bench
