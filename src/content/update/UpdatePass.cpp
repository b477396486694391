/*
 * Brings the files on the device up to a release: Compare finds which ones differ, and Download
 * fetches those, each under a partial name until its digest is right. FetchPackageList has to come
 * before Compare, which leaves out files that the package already has. The routines report through
 * references and members: UntilDone repeats an attempt by its Outcome, and `m_metAnotherRelease`
 * ends the downloads when the server has moved on.
 */
#include "content/update/UpdatePass.h"

#include <cerrno>
#include <cstring>

#include "content/AppPath.h"
#include "content/ContentFiles.h"
#include "content/update/DownLoadMgr.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/crypto/Md5.h"
#include "platform/base/text/Format.h"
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

// The cause is recognized by the system's own wording for no space left and for a quota used up,
// so the error text has to contain that wording.
bool IsDiskFull(const std::string& error) {
    return Strings::Contains(error, std::strerror(ENOSPC)) || Strings::Contains(error, std::strerror(EDQUOT));
}

std::string TargetOf(const std::string& path) {
    return AppPath::Join(AppPath::OutsidePackagePath(), path);
}

}  // namespace

UpdatePass::UpdatePass(std::string serverUrl, const ServerRelease& release)
    : assets{.listFile = ContentFiles::kAssetList, .server = release.assetList, .hasServerList = release.hasAssetList},
      configs{
          .listFile = ContentFiles::kConfigList, .server = release.configList, .hasServerList = release.hasConfigList},
      m_serverUrl(std::move(serverUrl)),
      m_release(release.proof) {}

Routine UpdatePass::FetchPackageList(Kind& kind) {
    bool hasPackageList = false;
    // Text that ReadMd5List refuses leaves no entries, and Compare then finds nothing that it can
    // leave out as the package's.
    const auto readPackageList = [&](std::string_view text) { ReadMd5List(text, kind.package); };
    co_await Fetch(AppPath::Join(AppPath::InsidePackagePath(), kind.listFile), kListSilenceSeconds, kMaxListBytes,
                   readPackageList, hasPackageList);
}

Routine UpdatePass::UntilDone(Attempt attempt, Action waiting) {
    for (Outcome outcome = Outcome::Failed;;) {
        co_await attempt(outcome);
        if (outcome == Outcome::Done) {
            m_foreignInRow = 0;
            co_return;
        }
        // Failed neither counts nor resets, so Foreign, Failed, Foreign, Foreign ends at the third
        // Foreign, without a further wait. Only Done sets the count back; plain failures are
        // repeated without limit.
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
    progress(0, entryCount(), false);
    m_sinceYield.Restart();
    int index = 0;
    for (const Kind* kind : {&assets, &configs}) {
        const auto paths = kind->server.KeyList();
        for (const std::string& path : *paths) {
            // Counted before the skip, so that the progress runs over all entries and not only
            // those hashed.
            ++index;
            if (!NeedsLook(*kind, path)) continue;
            AppPath::OutsideAsset.TryAdd(path);
            std::optional<std::string> md5;
            co_await Hash(TargetOf(path), md5);
            // A missing file has the empty text and an unreadable one no value; neither equals a
            // digest, so both are downloaded.
            if (md5 != kind->server.get_Item(path)) m_downloads.push_back({path, kind->server.get_Item(path)});
            progress(index, entryCount(), false);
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
            // Yields within a file too, so that a large one does not hold up the frame; `md5` is
            // set only after the last block.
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
    // Restarted after the wait, so the rest of the frame does not count against the next 50 ms.
    m_sinceYield.Restart();
}

Routine UpdatePass::Download(Progress progress) {
    // The version file goes last, and only once even if a list names it: until all other files are
    // in place the device keeps its earlier one, so a pass that breaks off does not look finished.
    // With 3 files to fetch, progress runs from 0 to 4 of 4.
    std::erase_if(m_downloads, [](const File& file) { return file.path == ContentFiles::kVersions; });
    m_downloads.push_back({ContentFiles::kVersions, m_release.versionsMd5});
    const int all = static_cast<int>(m_downloads.size());
    int done = 0;
    progress(done, all, false);
    for (const File& file : m_downloads) {
        const Action waiting{[&] {
            if (m_isDiskFull) progress(done, all, true);
        }};
        co_await UntilDone([this, &file](Outcome& outcome) { return FetchFile(file, outcome); }, waiting);
        if (m_metAnotherRelease) co_return;
        Log::Info(file.path);
        progress(++done, all, false);
    }
}

Routine UpdatePass::FetchFile(const File& file, Outcome& outcome) {
    outcome = Outcome::Failed;
    m_isDiskFull = false;
    const std::string url = m_serverUrl + WebRequest::EscapePath(file.path);
    const std::string target = TargetOf(file.path);
    // Written beside the target, so that the rename stays within one folder and a download that
    // breaks off leaves the target as it was.
    const std::string partial = target + kPartialSuffix;
    const std::shared_ptr<WebRequest> request = DownLoadMgr::Inst().DownLoadFile(url, partial)->m_request;
    if (!request) {
        Log::Error("下载错误:" + url);
        co_return;
    }
    co_await request;
    // The download table logs it.
    if (!request->error().empty()) {
        m_isDiskFull = IsDiskFull(request->error());
        co_return;
    }

    if (file.md5 == request->md5()) {
        if (Guarded([&] { Files::Rename(partial, target); })) outcome = Outcome::Done;
    } else {
        Log::Error(
            Format("下载错误:[{0}]The file is not the one that the list names: its MD5 is {1}, and the list's {2}.",
                   url, request->md5(), file.md5));
        m_lastMismatch = {file.path, request->md5(), file.md5};
        outcome = Outcome::Foreign;
    }
    if (outcome != Outcome::Done) Guarded([&] { Files::Delete(partial); });
}

// Collects first and deletes afterwards, since removing entries during the walk may disturb the
// iterator. Errors are ignored: a missing folder gives no entries, and a walk that breaks off
// still deletes what it found. It must not run during a download, whose partial file it would
// remove.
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
