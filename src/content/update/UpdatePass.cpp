#include "content/update/UpdatePass.h"

#include "content/AppPath.h"
#include "content/ContentFiles.h"
#include "content/update/DownLoadMgr.h"
#include "content/update/HotUpdateMgr.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/crypto/Md5.h"
#include "platform/base/text/Strings.h"

namespace Zarn {
namespace {

namespace fs = std::filesystem;

constexpr double kListTimeoutSeconds = 5;
constexpr float kRetrySeconds = 2;
constexpr double kSliceMilliseconds = 50;
constexpr std::size_t kHashBlockBytes = 256 << 10;
constexpr const char* kPartialSuffix = ".zarn-partial";
/// Only a debugger reads the script module's symbols.
constexpr std::string_view kSymbolFile = "zarnhotfix_pdb";

std::string TargetOf(const std::string& path) {
    return AppPath::Join(AppPath::OutsidePackagePath(), path);
}

Routine FetchList(std::string url, Md5List& list, bool& wasRead) {
    const std::shared_ptr<WebRequest> request = WebRequest::Get(url, kListTimeoutSeconds);
    co_await request;
    wasRead = request->error().empty();
    if (wasRead) {
        HotUpdateMgr::WriteMd5Dic(request->text(), list);
    } else {
        Log::Error(request->error());
    }
}

}  // namespace

UpdatePass::UpdatePass(std::string serverUrl)
    : assets{.listFile = ContentFiles::kAssetList},
      configs{.listFile = ContentFiles::kConfigList},
      m_serverUrl(std::move(serverUrl)) {}

Routine UpdatePass::FetchLists(Kind& kind, Action waiting) const {
    bool hasPackageList = false;
    co_await FetchList(AppPath::Join(AppPath::InsidePackagePath(), kind.listFile), kind.package, hasPackageList);
    // Taken for empty, a missing server list would leave this kind at the package's release while the other moves on.
    co_await FetchList(m_serverUrl + kind.listFile, kind.server, kind.hasServerList);
    while (!kind.hasServerList) {
        waiting();
        co_await WaitRealSeconds{kRetrySeconds};
        Log::Info("---重新尝试下载---");
        co_await FetchList(m_serverUrl + kind.listFile, kind.server, kind.hasServerList);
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
    m_downloads.push_back({ContentFiles::kVersions, std::nullopt});
    const int all = static_cast<int>(m_downloads.size());
    int done = 0;
    progress(done, all);
    for (const File& file : m_downloads) {
        bool succeeded = false;
        co_await Attempt(file, succeeded);
        while (!succeeded) {
            co_await WaitRealSeconds{kRetrySeconds};
            Log::Info("---重新尝试下载---");
            co_await Attempt(file, succeeded);
        }
        Log::Info(file.path);
        progress(++done, all);
    }
}

Routine UpdatePass::Attempt(const File& file, bool& succeeded) const {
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

    const auto matches = [&](const std::string& md5) { return md5 == request->md5() || md5 == request->md5() + "\r"; };
    if (!file.md5 || matches(*file.md5)) {
        succeeded = Guarded([&] { Files::Rename(partial, target); });
    } else {
        Log::Error("下载错误:[" + url + "]The file is not the one that the list names.");
    }
    if (!succeeded) Guarded([&] { Files::Delete(partial); });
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
