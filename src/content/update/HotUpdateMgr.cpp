/*
 * Takes the game from launch to a release it can run. Init starts ICheckNotice, which stops at a
 * maintenance notice and otherwise goes on to ICheckHotUpdate. That compares the installed
 * versions with the server's and leads to the forced box, the advised box or IHotUpdate; without a
 * usable server release it finishes on the installed one. IHotUpdate runs one UpdatePass and
 * starts the check again if the pass met another release. `m_inUse` holds the versions in use, and
 * `versionCall` follows each change to it.
 */
#include "content/update/HotUpdateMgr.h"

#include <algorithm>

#include "content/AppPath.h"
#include "content/ContentFiles.h"
#include "content/update/ServerRelease.h"
#include "content/update/UpdatePass.h"
#include "core/SeverData.h"
#include "net/login/UserStatisticMgr.h"
#include "platform/base/Log.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/device/Package.h"
#include "platform/device/display/Input.h"
#include "platform/reflect/json/JsonMapper.h"
#include "platform/web/http/WebRequest.h"
#include "ui/dialogs/QuitBoxes.h"
#include "ui/dialogs/UIUrgentNotice.h"

namespace Zarn {
namespace {

constexpr double kCheckTimeoutSeconds = 10;
constexpr double kCheckSilenceSeconds = 10;
constexpr float kCompletionDelaySeconds = 0.1f;
constexpr int kHotUpdateLoadingType = 1;

// Every failure reads as no notice: a request error, text that does not parse, or an answer
// without data or message. A broken notice service thus does not hold up the launch.
std::string NoticeIn(const WebRequest& reply) {
    if (!reply.error().empty()) return {};
    try {
        const auto answer = JsonMapper::ToObject<std::shared_ptr<NetHttpData>>(reply.text());
        return answer && answer->data ? answer->data->msg.value_or("") : "";
    } catch (const Error&) {
        return {};
    }
}

void LogVersion(const std::string& label, std::int64_t version) {
    // One number carries both parts. With P for `kVersionsPerBuild`, the version 3 * P + 7 is
    // logged as 3 and 7.
    Log::Info(Format("{0}:bundleVersionCode:{1}  bundleUnixTime:{2}", label, version / ContentFiles::kVersionsPerBuild,
                     version % ContentFiles::kVersionsPerBuild));
}

/// `versions` stays as it is when the file cannot be fetched or read.
Routine FetchVersions(std::string url, std::string place, HotVersions& versions) {
    // The strings are taken by value because they must outlast the wait below. `versions` is a
    // reference, so its owner has to stay alive until this routine ends, which ICheckHotUpdate
    // ensures by awaiting it.
    bool wasRead = false;
    const auto read = [&](std::string_view given) { versions = HotVersions::Parse(given); };
    co_await Fetch(url, kCheckSilenceSeconds, kMaxVersionFileBytes, read, wasRead);
    if (!wasRead) co_return;
    LogVersion(place + "资源", versions.asset);
    LogVersion(place + "配置", versions.config);
}

}  // namespace

void HotUpdateMgr::Init() {
    AppPath::OutsideAsset.Clear();
    UpdatePass::DeletePartialFiles();
    Report(HotState::Examine, 1, 1);
    StartRoutine(ICheckNotice());
}

std::string HotUpdateMgr::GetHotUpdateAddress() const {
    return SeverData::HotUpdateUrl;
}

Md5List& HotUpdateMgr::WriteMd5Dic(std::string_view text, Md5List& map) {
    ReadMd5List(text, map);
    return map;
}

void HotUpdateMgr::OnFrame() {
    // The ordinary quit box comes last: Escape opens it only when neither CheckShow gives true.
    if (Input::GetKeyDown(Key::Escape) && !UIForceQuitBox::CheckShow() && !UIAdviseQuitBox::CheckShow())
        UIQuitBox::ShowQuitBox();
}

Routine HotUpdateMgr::ICheckNotice() {
    const std::shared_ptr<WebRequest> request = WebRequest::Get(SeverData::MaintenanceUrl, kCheckTimeoutSeconds);
    co_await request;
    const std::string notice = NoticeIn(*request);
    // Ends the launch sequence here: no update check is started and `hotUpdateComplete` is not
    // called. A text of blanks only counts as no notice.
    if (!Strings::IsBlank(notice)) co_return UIUrgentNotice::OpenImmediate(notice);
    Report(HotState::Examine, 0, 1);
    co_await ICheckHotUpdate();
}

Routine HotUpdateMgr::ICheckHotUpdate() {
    using ContentFiles::kVersions;
    // A pass that starts over forgets what the one before it had listed.
    AppPath::OutsideAsset.Clear();
    HotVersions package;
    HotVersions writable;
    co_await FetchVersions(AppPath::Join(AppPath::InsidePackagePath(), kVersions), "包内", package);
    // A bare path, which the web layer refuses, so these values stay at 1. That is what makes a pass run on every
    // launch while the server is ahead of the package, and only a pass points the loaders at the downloaded files.
    co_await FetchVersions(AppPath::Join(AppPath::OutsidePackagePath(), kVersions), "包外", writable);
    // The higher number wins for each kind: 5 in the package and 1 in the writable folder give 5.
    // `force` is taken from the package alone, so nothing in the writable folder can satisfy a
    // forced update.
    const HotVersions installed{std::max(package.asset, writable.asset), std::max(package.config, writable.config),
                                std::max(package.advise, writable.advise), package.force};
    // Shared, because the update action below keeps the release after this routine has ended, for
    // as long as the player takes to answer the box.
    const auto release = std::make_shared<ServerRelease>();
    co_await ServerRelease::Fetch(GetHotUpdateAddress(), installed, {this, [this] { Report(HotState::Examine, 0, 1); }},
                                  *release);
    if (release->verdict == ServerRelease::Verdict::NotAhead || release->verdict == ServerRelease::Verdict::Whole) {
        LogVersion("服务器资源", release->versions.asset);
        LogVersion("服务器配置", release->versions.config);
    }
    // Has to follow the fetch, since the explanation depends on what the server offers now.
    ExplainRestart(*release);

    // Set before `versionCall`, so that its listeners read the installed versions. They are told
    // before a box opens or a download starts.
    m_inUse = installed;
    m_bundleVersionCode = package.advise;
    versionCall();

    using enum ServerRelease::Verdict;
    // Only these two verdicts end the check here. The others go on to the comparison, also when
    // the server is not ahead.
    if (release->verdict == Absent || release->verdict == Refused) {
        Log::Error(Format(release->verdict == Absent ? "The content server gave no release. {0}. The installed release "
                                                       "runs."
                                                     : "The content server's release is refused. {0}. The installed "
                                                       "release runs.",
                          release->reason));
        Report(HotState::Examine, 1, 1);
        co_await WaitRealSeconds{kCompletionDelaySeconds};
        co_return hotUpdateComplete();
    }
    const HotVersions server = release->versions;
    Log::Info(Format("本包强更版本号:{0}", package.force));
    Log::Info(Format("服务器强更版本号:{0}", server.force));
    const Action update{this, [this, release] {
                            // Remembered, so that a pass which starts over does not ask the player
                            // a second time.
                            m_adviseAccepted = true;
                            StartRoutine(IHotUpdate(release));
                        }};
    // The forced version is compared first and outranks the advised one. Installed 2 against
    // server 3 shows the forced box, and no update is started. With `force` equal and `advise` 4
    // against 5, the player is asked once; after that, or with `advise` equal, the update starts
    // at once.
    if (installed.force < server.force) {
        Log::Info("需要强更");
        UIForceQuitBox::ShowQuitBox();
    } else if (installed.advise < server.advise && !m_adviseAccepted) {
        UIAdviseQuitBox::ShowAdviseQuitBox(update);
    } else {
        update();
    }
}

void HotUpdateMgr::ExplainRestart(const ServerRelease& release) {
    // Taken out as it is read, so one restart is explained once. On a first check there is nothing
    // to explain.
    const auto restarted = std::exchange(m_restartedAfter, std::nullopt);
    if (!restarted) return;
    const auto& [proof, mismatch] = *restarted;
    // The same proof as before the restart means that the server still offers the same release, so
    // the mismatch lies in the file it served and not in a change of release.
    if (release.verdict == ServerRelease::Verdict::Whole && release.proof.versionsMd5 == proof) {
        Log::Warning(
            Format("The content server still serves an old or damaged copy of {0}, as a cache might: its MD5 is "
                   "{1}, and its list names {2}. The update goes on trying.",
                   mismatch.path, mismatch.md5, mismatch.listed));
    } else {
        Log::Warning("The content server has moved to another release; the update starts over.");
    }
}

Routine HotUpdateMgr::IHotUpdate(std::shared_ptr<const ServerRelease> release) {
    UpdatePass pass(GetHotUpdateAddress(), *release);
    co_await Bring(pass);
    if (pass.metAnotherRelease()) {
        // Kept for ExplainRestart, which the new check calls once it has the server's answer.
        m_restartedAfter.emplace(release->proof.versionsMd5, pass.lastMismatch());
        // Started, not awaited, so that this routine and its pass can end. `hotUpdateComplete` is
        // left to the new round.
        StartRoutine(ICheckHotUpdate());
        co_return;
    }
    // The writable folder now holds the server's release of each kind that was compared, whether this pass fetched it
    // or an earlier one did. The version file there is never read, so only this says which release runs.
    if (pass.assets.hasServerList || pass.configs.hasServerList) {
        // Only a kind that was compared moves on. If the assets have a server list at version 6
        // and the configs have none, `asset` becomes 6 and `config` keeps its value, while
        // `advise` follows in either case.
        if (pass.assets.hasServerList) m_inUse.asset = release->versions.asset;
        if (pass.configs.hasServerList) m_inUse.config = release->versions.config;
        m_inUse.advise = release->versions.advise;
        versionCall();
    }
    co_await WaitRealSeconds{kCompletionDelaySeconds};
    // Reached also when there was nothing to download.
    hotUpdateComplete();
}

Routine HotUpdateMgr::Bring(UpdatePass& pass) {
    for (UpdatePass::Kind* kind : {&pass.assets, &pass.configs}) {
        // A kind without a server list has nothing to be compared with, so its package list is not
        // fetched.
        if (kind->hasServerList) co_await pass.FetchPackageList(*kind);
    }
    if (pass.entryCount() == 0) {
        Log::Info("资源最新 不需要热更");
        // Nothing will be compared, so the examination is reported as complete at once, as 1 of 1.
        Report(HotState::Examine, 1, 1);
    } else {
        co_await pass.Compare([this](int current, int total, bool) { Report(HotState::Examine, current, total); });
        if (!pass.hasDownloads()) Log::Info("包外资源最新 不需要热更");
    }
    // Leaves before the statistics begin, so LoadingBegin and LoadingEnd enclose real downloads
    // only.
    if (!pass.hasDownloads()) co_return;
    UserStatisticMgr::Inst().LoadingBegin(kHotUpdateLoadingType);
    Log::Info("开始热更...");
    co_await pass.Download([this](int current, int total, bool isDiskFull) {
        // Calls `progressUpdate` directly, because this step also has a text to pass on when the
        // disk is full.
        progressUpdate(HotState::HotUpdate, current, total, isDiskFull ? kDiskFullText : "");
    });
    // Closes the statistics also for a pass that met another release; only the message of success
    // is held back then.
    UserStatisticMgr::Inst().LoadingEnd(kHotUpdateLoadingType);
    if (!pass.metAnotherRelease()) Log::Info("热更完毕");
}

void HotUpdateMgr::Describe(TypeBuilder<HotUpdateMgr>& type) {
    DescribeSingleton(type)
        .Field("progressUpdate", &HotUpdateMgr::progressUpdate)
        .Field("versionCall", &HotUpdateMgr::versionCall)
        .Field("hotUpdateComplete", &HotUpdateMgr::hotUpdateComplete)
        .Property("AssetVersionCode", &HotUpdateMgr::AssetVersionCode)
        .Property("ConfigVersionCode", &HotUpdateMgr::ConfigVersionCode)
        .Property("BundleVersionCode", &HotUpdateMgr::BundleVersionCode)
        .Property("AdviseVersionCode", &HotUpdateMgr::AdviseVersionCode)
        .Method("GetHotUpdateAddress", &HotUpdateMgr::GetHotUpdateAddress);
}

void NetHttpInfoData::Describe(TypeBuilder<NetHttpInfoData>& type) {
    type.Field("msg", &NetHttpInfoData::msg).Field("t", &NetHttpInfoData::t);
}

// This `msg` belongs to the reply as a whole. The notice shown to players is the one inside
// `data`.
void NetHttpData::Describe(TypeBuilder<NetHttpData>& type) {
    type.Field("msg", &NetHttpData::msg).Field("code", &NetHttpData::code).Field("data", &NetHttpData::data);
}

}  // namespace Zarn
