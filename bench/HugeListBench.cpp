#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "Figure.h"
#include "content/update/HotUpdateMgr.h"
#include "content/update/UpdateLists.h"
#include "core/SeverData.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/crypto/Md5.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/scene/loop/Engine.h"
#include "support/FaultyServer.h"
#include "support/TestPackage.h"

namespace Zarn::Bench {
namespace {

using benchmark::State;
using namespace Testing;

constexpr std::size_t kHugeListBytes = 200'000'000;
constexpr std::chrono::seconds kLaunchSeconds{20};

/// The most that the process has had in memory since the last `ForgetPeak`.
double PeakMebibytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            return Strings::ParseDouble(Strings::Split(Strings::Trim(line.substr(6)), ' ')[0]) / 1024;
    }
    return 0;
}

void ForgetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// A content server ahead of the package by one small file, whose asset list is `listBytes` long: the lines that name
/// that file, then well-formed lines of files that do not exist. Its version file names that list, as a packer would.
struct Served {
    TestPackage package;
    FaultyServer server{package / "served"};

    explicit Served(std::size_t listBytes) {
        package.Build();
        Files::Write(package / "served/file", "bytes");
        const std::string first = "file\t" + Md5::Of("bytes") + "\n";
        Md5 digest;
        {
            std::ofstream list(package / "served/AssetsMD5.txt", std::ios::binary);
            list << first;
            digest.Add(first);
            std::string block;
            for (std::size_t written = first.size(), line = 0; written < listBytes; written += block.size()) {
                block.clear();
                for (int count = 0; count < 10'000; ++count)
                    block += Format("gone/{0:D10}\t{1}\n", line++, Md5::Of(""));
                list << block;
                digest.Add(block);
            }
        }
        Files::Write(package / "served/HotVersions.txt", SignedVersions(digest.Finish()));
    }

    std::string SignedVersions(const std::string& listMd5) const {
        return ReleaseProof::SignedVersionFile("101\n100\n1\n0\n", listMd5, Md5::Of(""), package.order.privateKey);
    }
};

/// The peak memory of a launch that `served` updates, in real time at 60 frames a second, until its update ends, the
/// server's list has been refused twice, or `kLaunchSeconds` have passed.
double PeakOfLaunch(const Served& served) {
    std::atomic<int> refusals = 0;
    Log::SetSink([&](LogKind kind, const std::string& line) {
        if (kind == LogKind::Warning && Strings::Contains(line, "larger than")) ++refusals;
    });
    served.package.Install();
    double peak = 0;
    {
        Engine engine;
        SeverData::HotUpdateUrl = served.server.url();
        bool done = false;
        HotUpdateMgr::Inst().hotUpdateComplete.Add([&] { done = true; });
        ForgetPeak();
        HotUpdateMgr::Inst().Init();
        const auto end = std::chrono::steady_clock::now() + kLaunchSeconds;
        while (!done && refusals < 2 && std::chrono::steady_clock::now() < end) {
            const auto due = std::chrono::steady_clock::now() + std::chrono::microseconds(1'000'000 / 60);
            engine.Step();
            std::this_thread::sleep_until(due);
        }
        peak = PeakMebibytes();
    }
    Log::SetSink({});
    return peak;
}

void HugeList(State& state) {
    const Served normal(0);
    const Served huge(kHugeListBytes);
    for (auto _ : state) state.counters["figure"] = PeakOfLaunch(huge) - PeakOfLaunch(normal);
}

const Figure kHugeList("Hot update: MiB of peak memory above a normal launch, served a 200 MB list", &HugeList, 64,
                       Figure::Clock::Wall);

}  // namespace
}  // namespace Zarn::Bench
