#include "content/update/UpdatePass.h"

#include "content/AppPath.h"
#include "content/ContentFiles.h"
#include "content/update/DownLoadMgr.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/crypto/Md5.h"
#include "platform/base/text/Strings.h"

namespace Zarn {
namespace {

namespace fs = std::filesystem;

constexpr double kListSilenceSeconds = 5;
constexpr float kRetrySeconds = 2;
/// Files or lists in a row that are whole but not of the release: the server has moved on.
constexpr int kForeignLimit = 3;
constexpr double kSliceMilliseconds = 50;
constexpr std::size_t kHashBlockBytes = 256 << 10;
constexpr const char* kPartialSuffix = ".zarn-partial";
/// Only a debugger reads the script module's symbols.
constexpr std::string_view kSymbolFile = "zarnhotfix_pdb";

std::string TargetOf(const std::string& path) {
    return AppPath::Join(AppPath::OutsidePackagePath(), path);
}

}  // namespace

UpdatePass::UpdatePass(std::string serverUrl, ReleaseProof release)
    : assets{.listFile = ContentFiles::kAssetList},
      configs{.listFile = ContentFiles::kConfigList},
      m_serverUrl(std::move(serverUrl)),
      m_release(std::move(release)) {}

Routine UpdatePass::FetchLists(Kind& kind, Action waiting) {
    bool hasPackageList = false;
    const auto readPackageList = [&](std::string_view text) { ReadMd5List(text, kind.package); };
    co_await Fetch(AppPath::Join(AppPath::InsidePackagePath(), kind.listFile), kListSilenceSeconds, readPackageList,
                   hasPackageList);
    // Taken for empty, a missing server list would leave this kind at the package's release while the other moves on.
    co_await UntilDone([this, &kind](Outcome& outcome) { return FetchServerList(kind, outcome); }, waiting);
    kind.hasServerList = !m_metAnotherRelease;
}

Routine UpdatePass::FetchServerList(Kind& kind, Outcome& outcome) const {
    bool isForeign = false;
    const auto read = [&](std::string_view text) {
        // An empty list is whole, so an empty reply is told from a release without tables by the proof alone.
        ReadMd5List(text, kind.server);
        if (m_release.Vouches(kind.listFile, text)) return;
        kind.server.Clear();
        isForeign = true;
        throw FormatError("The list is not the one that the release's proof names.");
    };
    bool wasRead = false;
    co_await Fetch(m_serverUrl + kind.listFile, kListSilenceSeconds, read, wasRead);
    outcome = wasRead ? Outcome::Done : isForeign ? Outcome::Foreign : Outcome::Failed;
}

Routine UpdatePass::UntilDone(Attempt attempt, Action waiting) {
    for (Outcome outcome = Outcome::Failed;;) {
        co_await attempt(outcome);
        if (outcome == Outcome::Done) {
            m_foreignInRow = 0;
            co_return;
        }
        if (outcome == Outcome::Foreign && ++m_foreignInRow >= kForeignLimit) {
            m_metAnotherRelease = true;
            co_return;
        }
        if (waiting) waiting();
        co_await WaitRealSeconds{kRetrySeconds};
        Log::Info("---重新尝试下载---");
    }
}

Routine UpdatePass::Compare(Progress progress) {
    progress(0, entryCount());
    m_sinceYield.Restart();
    int index = 0;
    for (const Kind* kind : {&assets, &configs}) {
        const auto paths = kind->server.KeyList();
        for (const std::string& path : *paths) {
            ++index;
            if (!NeedsLook(*kind, path)) continue;
            AppPath::OutsideAsset.TryAdd(path);
            std::optional<std::string> md5;
            co_await Hash(TargetOf(path), md5);
            if (md5 != kind->server.get_Item(path)) m_downloads.push_back({path, kind->server.get_Item(path)});
            progress(index, entryCount());
            co_await YieldIfDue();
        }
    }
}

bool UpdatePass::NeedsLook(const Kind& kind, const std::string& path) const {
    if (&kind == &assets && Strings::Contains(path, kSymbolFile)) return false;
    if (!IsSafeListPath(path)) {
        Log::Error("The update list's path \"" + path + "\" is refused.");
        return false;
    }
    return !kind.package.ContainsKey(path) || kind.package.get_Item(path) != kind.server.get_Item(path);
}

// The empty text for a missing file, and nothing for one that cannot be read.
Routine UpdatePass::Hash(std::string file, std::optional<std::string>& md5) {
    if (!Files::Exists(file)) {
        md5 = "";
        co_return;
    }
    try {
        FileStream stream(file, FileStream::Mode::Read);
        Md5 digest;
        std::vector<char> block(kHashBlockBytes);
        while (const std::size_t count = stream.Read(block)) {
            digest.Add({block.data(), count});
            co_await YieldIfDue();
        }
        md5 = digest.Finish();
    } catch (const IoError& error) {
        Log::Error(error.what());
    }
}

Routine UpdatePass::YieldIfDue() {
    if (m_sinceYield.ElapsedMilliseconds() <= kSliceMilliseconds) co_return;
    co_await NextFrame{};
    m_sinceYield.Restart();
}

Routine UpdatePass::Download(Progress progress) {
    std::erase_if(m_downloads, [](const File& file) { return file.path == ContentFiles::kVersions; });
    m_downloads.push_back({ContentFiles::kVersions, m_release.versionsMd5});
    const int all = static_cast<int>(m_downloads.size());
    int done = 0;
    progress(done, all);
    for (const File& file : m_downloads) {
        co_await UntilDone([this, &file](Outcome& outcome) { return FetchFile(file, outcome); }, {});
        if (m_metAnotherRelease) co_return;
        Log::Info(file.path);
        progress(++done, all);
    }
}

Routine UpdatePass::FetchFile(const File& file, Outcome& outcome) const {
    outcome = Outcome::Failed;
    const std::string url = m_serverUrl + WebRequest::EscapePath(file.path);
    const std::string target = TargetOf(file.path);
    const std::string partial = target + kPartialSuffix;
    const std::shared_ptr<WebRequest> request = DownLoadMgr::Inst().DownLoadFile(url, partial)->m_request;
    if (!request) {
        Log::Error("下载错误:" + url);
        co_return;
    }
    co_await request;
    if (!request->error().empty()) co_return;  // The download table logs it.

    if (file.md5 == request->md5()) {
        if (Guarded([&] { Files::Rename(partial, target); })) outcome = Outcome::Done;
    } else {
        Log::Error("下载错误:[" + url + "]The file is not the one that the list names.");
        outcome = Outcome::Foreign;
    }
    if (outcome != Outcome::Done) Guarded([&] { Files::Delete(partial); });
}

void UpdatePass::DeletePartialFiles() {
    std::error_code ignored;
    std::vector<fs::path> partials;
    for (fs::recursive_directory_iterator entry(AppPath::OutsidePackagePath(), ignored), end; entry != end;
         entry.increment(ignored)) {
        if (entry->path().native().ends_with(kPartialSuffix)) partials.push_back(entry->path());
    }
    for (const fs::path& partial : partials) fs::remove(partial, ignored);
}

}  // namespace Zarn
