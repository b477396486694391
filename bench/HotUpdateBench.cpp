/*
 * Measures content updates end to end: a package is built on disk, a local server offers files
 * that the package lacks, and an engine is stepped in real time until the update reports that it
 * is complete. Release prepares the served files once per benchmark, and each launch on top of it
 * gets a new engine and its own log sink. Callbacks that run during the launch write to locals of
 * the launching function, which the frame loop then polls. The benchmarks differ mainly in which
 * part of the outcome they publish as the figure.
 */
#include <chrono>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "Figure.h"
#include "content/update/HotUpdateMgr.h"
#include "content/update/UpdateLists.h"
#include "core/SeverData.h"
#include "platform/assets/Resources.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/crypto/Md5.h"
#include "platform/base/text/Format.h"
#include "platform/base/time/Stopwatch.h"
#include "platform/scene/loop/Engine.h"
#include "support/SampleApp.h"

namespace Zarn::Bench {
namespace {

using benchmark::State;
using namespace Testing;

constexpr std::size_t kLargeBytes = 256 << 20;
constexpr int kSmallFiles = 300;

double ResidentMebibytes() {
    long pages = 0;
    // The first number in statm is the total size and the second the resident one, so reading
    // twice into the same variable leaves the resident pages.
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return static_cast<double>(pages * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

/// An engine in real time, at 60 frames a second, whose log goes to `sink`.
class Launch {
public:
    int frames = 0;
    double longestFrameMilliseconds = 0;
    double grownMebibytes = 0;

    Launch(const TestPackage& package, Log::Sink sink) {
        Log::SetSink(std::move(sink));
        package.Install();
    }
    // Runs before the engine member is destroyed, so nothing logged during the engine's teardown
    // reaches the caller's sink.
    ~Launch() { Log::SetSink({}); }

    // The flag is taken by reference because a callback sets it while the loop runs; a copy would
    // never change. Memory growth is counted from this call, so whatever the engine took up
    // earlier is left out.
    void RunUntil(const bool& done) {
        const double before = ResidentMebibytes();
        while (!done) {
            // The deadline is fixed before the step, so the step's own work counts towards the
            // 16,666 microseconds. A step of 10 ms sleeps for about 6.7 ms; one of 30 ms does not
            // sleep, and the next deadline starts afresh instead of catching up.
            const auto due = std::chrono::steady_clock::now() + std::chrono::microseconds(1'000'000 / 60);
            const Stopwatch frame = Stopwatch::StartNew();
            ++frames;
            m_engine.Step();
            longestFrameMilliseconds = std::max(longestFrameMilliseconds, frame.ElapsedMilliseconds());
            grownMebibytes = std::max(grownMebibytes, ResidentMebibytes() - before);
            if (!done) std::this_thread::sleep_until(due);
        }
    }

private:
    Engine m_engine;
};

/// A content server that is `count` files ahead of the package.
struct Release {
    struct Outcome {
        double downloadSeconds = 0;
        int downloadFrames = 0;
        double longestFrameMilliseconds = 0;
        double grownMebibytes = 0;
    };

    TestPackage package;
    // Declared after the package, whose path it needs when it is constructed.
    FaultyServer server{package / "served"};

    // The served files are named 0 to count - 1 and have the same contents. The list must be
    // complete before the version file is written, because the signed version file carries the
    // list's MD5.
    Release(int count, std::size_t size) {
        package.Build();
        const std::string bytes(size, 'z');
        std::string list;
        for (int index = 0; index < count; ++index) {
            Files::Write(package / Format("served/{0}", index), bytes);
            list += Format("{0}\t{1}\n", index, Md5::Of(bytes));
        }
        Files::Write(package / "served/AssetsMD5.txt", list);
        Files::Write(
            package / "served/HotVersions.txt",
            ReleaseProof::SignedVersionFile("101\n100\n1\n0\n", Md5::Of(list), Md5::Of(""), package.order.privateKey));
        FileStream(package / "served/0", FileStream::Mode::Append).Sync();
    }

    /// On a fresh device.
    Outcome Update() const {
        // Without this, files from the previous iteration would still be in storage and there
        // would be nothing left to time.
        std::filesystem::remove_all(package.storage());
        return Relaunch();
    }

    /// The download counts from its start until the last listed file is in place.
    Outcome Relaunch() const {
        Launch launch(package, [](LogKind, const std::string&) {});
        SeverData::HotUpdateUrl = server.url();
        Outcome outcome;
        Stopwatch watch;
        bool done = false;
        // Both handlers capture locals by reference and are added before Init, so that no early
        // report is missed.
        HotUpdateMgr::Inst().hotUpdateComplete.Add([&] { done = true; });
        // With a total of 301, report 0 restarts the watch and the frame count, and report 300
        // takes the reading. Reports from other states are ignored, so time spent before the
        // download is left out.
        HotUpdateMgr::Inst().progressUpdate.Add([&](HotUpdateMgr::HotState state, int current, int total, const auto&) {
            if (state != HotUpdateMgr::HotState::HotUpdate) return;
            if (current == 0) {
                watch.Restart();
                launch.frames = 0;
            }
            if (current == total - 1) outcome = {watch.ElapsedSeconds(), launch.frames};
        });
        HotUpdateMgr::Inst().Init();
        launch.RunUntil(done);
        // These are filled in last because the assignment in the progress handler resets them to
        // zero. Unlike the download time, they cover the whole run and not just the download.
        outcome.longestFrameMilliseconds = launch.longestFrameMilliseconds;
        outcome.grownMebibytes = launch.grownMebibytes;
        return outcome;
    }
};

void LargeFileByTools(State& state) {
    const Release release(1, kLargeBytes);
    for (auto _ : state) {
        const std::string copy = release.package / "copy";
        const Stopwatch watch = Stopwatch::StartNew();
        // After sh -c, the first argument becomes $0, here the address, and the second $1, here
        // the copy. The steps are chained with &&, so a failure in any of them gives a non-zero
        // exit code.
        const char* tools = R"(curl -s --noproxy '*' -o "$1" "$0" && md5sum "$1" && sync "$1")";
        if (Process({"sh", "-c", tools, release.server.url() + "0", copy}).Wait() != 0)
            state.SkipWithError("The tools failed.");
        state.counters["figure"] = watch.ElapsedSeconds();
    }
}

void LargeFile(State& state) {
    const Release release(1, kLargeBytes);
    for (auto _ : state) state.counters["figure"] = release.Update().downloadSeconds;
}

void LargeFileMemory(State& state) {
    const Release release(1, kLargeBytes);
    for (auto _ : state) state.counters["figure"] = release.Update().grownMebibytes;
}

void LongestFrame(State& state) {
    const Release release(1, kLargeBytes);
    for (auto _ : state) {
        // The second launch keeps the storage that the first one filled, so the figure is the
        // worst frame of either a download or a start with the files already there.
        const double downloading = release.Update().longestFrameMilliseconds;
        state.counters["figure"] = std::max(downloading, release.Relaunch().longestFrameMilliseconds);
    }
}

void SmallFiles(State& state) {
    const Release release(kSmallFiles, 4096);
    // 600 frames for the 300 files give a figure of 2, which is the limit set below.
    for (auto _ : state) state.counters["figure"] = static_cast<double>(release.Update().downloadFrames) / kSmallFiles;
}

void FramesToEntry(State& state) {
    SampleApp app;
    app.Install();
    for (auto _ : state) {
        bool started = false;
        // The flag is declared before the launch, so it outlives the sink that refers to it.
        Launch launch(app.package, [&](LogKind, const std::string& line) {
            if (line.starts_with("HotfixMain started")) started = true;
        });
        Resources::LoadScene("Main");
        launch.RunUntil(started);
        state.counters["figure"] = launch.frames;
    }
}

const Figure kLarge("Hot update: seconds for 256 MiB / curl, md5sum, sync", &LargeFile, &LargeFileByTools, 1,
                    Figure::Clock::Wall);
const Figure kMemory("Hot update: MiB of memory grown meanwhile", &LargeFileMemory, 32, Figure::Clock::Wall);
const Figure kFrame("Hot update: longest frame in ms, with the next launch", &LongestFrame, 100, Figure::Clock::Wall);
const Figure kSmall("Hot update: frames for each of 300 small files", &SmallFiles, 2, Figure::Clock::Wall);
const Figure kEntry("Hot update: frames to HotfixMain, nothing to update", &FramesToEntry, 30, Figure::Clock::Wall);

}  // namespace
}  // namespace Zarn::Bench
