#include "content/update/HotUpdateMgr.h"

#include <algorithm>

#include "content/AppPath.h"
#include "content/ContentFiles.h"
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
    Log::Info(Format("{0}:bundleVersionCode:{1}  bundleUnixTime:{2}", label, version / ContentFiles::kVersionsPerBuild,
                     version % ContentFiles::kVersionsPerBuild));
}

/// `versions` stays as it is when the file cannot be fetched or read; `text` is what it was read from.
Routine FetchVersions(std::string url, std::string place, HotVersions& versions, std::string* text = nullptr) {
    bool wasRead = false;
    const auto read = [&](std::string_view given) {
        versions = HotVersions::Parse(given);
        if (text) *text = given;
    };
    co_await Fetch(url, kCheckSilenceSeconds, read, wasRead);
    if (!wasRead) co_return;
    LogVersion(place + "资源", versions.asset);
    LogVersion(place + "配置", versions.config);
}

/// Whether the server's version file would change what the launch runs or asks.
bool IsAhead(const HotVersions& server, const HotVersions& installed) {
    return server.asset > installed.asset || server.config > installed.config || server.advise > installed.advise ||
           server.force > installed.force;
}

/// The server's version file, and, when it is ahead of `installed`, the proof that binds it and the lists to the
/// module's key. Without both, whole and matching, the server counts as absent: `versions` stays as it is.
Routine FetchRelease(std::string serverUrl, HotVersions installed, HotVersions& versions, ReleaseProof& release) {
    std::string text;
    HotVersions read = versions;
    co_await FetchVersions(serverUrl + ContentFiles::kVersions, "服务器", read, &text);
    if (text.empty() || !IsAhead(read, installed)) {
        if (!text.empty()) versions = read;
        co_return;
    }
    bool isProved = false;
    const auto prove = [&](std::string_view proof) {
        release = ReleaseProof::Read(proof, Package::settings.modulePublicKey);
        if (!release.Vouches(ContentFiles::kVersions, text) || release.asset != read.asset ||
            release.config != read.config)
            throw FormatError(std::string("The proof is not that of the server's ") + ContentFiles::kVersions + ".");
    };
    co_await Fetch(serverUrl + ContentFiles::kReleaseProof, kCheckSilenceSeconds, prove, isProved);
    if (isProved) versions = read;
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
    if (Input::GetKeyDown(Key::Escape) && !UIForceQuitBox::CheckShow() && !UIAdviseQuitBox::CheckShow())
        UIQuitBox::ShowQuitBox();
}

Routine HotUpdateMgr::ICheckNotice() {
    const std::shared_ptr<WebRequest> request = WebRequest::Get(SeverData::MaintenanceUrl, kCheckTimeoutSeconds);
    co_await request;
    const std::string notice = NoticeIn(*request);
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
    HotVersions server{0, 0, 0, 0};
    ReleaseProof release;
    co_await FetchVersions(AppPath::Join(AppPath::InsidePackagePath(), kVersions), "包内", package);
    // A bare path, which the web layer refuses, so these values stay at 1. That is what makes a pass run on every
    // launch while the server is ahead of the package, and only a pass points the loaders at the downloaded files.
    co_await FetchVersions(AppPath::Join(AppPath::OutsidePackagePath(), kVersions), "包外", writable);
    const HotVersions installed{std::max(package.asset, writable.asset), std::max(package.config, writable.config),
                                std::max(package.advise, writable.advise), package.force};
    co_await FetchRelease(GetHotUpdateAddress(), installed, server, release);

    m_inUse = installed;
    m_bundleVersionCode = package.advise;
    versionCall();

    Log::Info(Format("本包强更版本号:{0}", package.force));
    Log::Info(Format("服务器强更版本号:{0}", server.force));
    const Action update{this, [this, installed, server, release] {
                            m_adviseAccepted = true;
                            StartRoutine(IHotUpdate(installed, server, release));
                        }};
    if (installed.force < server.force) {
        Log::Info("需要强更");
        UIForceQuitBox::ShowQuitBox();
    } else if (installed.advise < server.advise && !m_adviseAccepted) {
        UIAdviseQuitBox::ShowAdviseQuitBox(update);
    } else {
        update();
    }
}

Routine HotUpdateMgr::IHotUpdate(HotVersions installed, HotVersions server, ReleaseProof release) {
    UpdatePass pass(GetHotUpdateAddress(), std::move(release));
    co_await Bring(pass, installed, server);
    if (pass.metAnotherRelease()) {
        Log::Warning("The content server has moved to another release; the update starts over.");
        StartRoutine(ICheckHotUpdate());
        co_return;
    }
    // The writable folder now holds the server's release of each kind that was compared, whether this pass fetched it
    // or an earlier one did. The version file there is never read, so only this says which release runs.
    if (pass.assets.hasServerList || pass.configs.hasServerList) {
        if (pass.assets.hasServerList) m_inUse.asset = server.asset;
        if (pass.configs.hasServerList) m_inUse.config = server.config;
        m_inUse.advise = server.advise;
        versionCall();
    }
    co_await WaitRealSeconds{kCompletionDelaySeconds};
    hotUpdateComplete();
}

Routine HotUpdateMgr::Bring(UpdatePass& pass, HotVersions installed, HotVersions server) {
    const Action waiting{this, [this] { Report(HotState::Examine, 0, 1); }};
    if (server.asset > installed.asset) co_await pass.FetchLists(pass.assets, waiting);
    if (pass.metAnotherRelease()) co_return;
    if (server.config > installed.config) co_await pass.FetchLists(pass.configs, waiting);
    if (pass.metAnotherRelease()) co_return;

    if (pass.entryCount() == 0) {
        Log::Info("资源最新 不需要热更");
        Report(HotState::Examine, 1, 1);
    } else {
        co_await pass.Compare([this](int current, int total) { Report(HotState::Examine, current, total); });
        if (!pass.hasDownloads()) Log::Info("包外资源最新 不需要热更");
    }
    if (!pass.hasDownloads()) co_return;
    UserStatisticMgr::Inst().LoadingBegin(kHotUpdateLoadingType);
    Log::Info("开始热更...");
    co_await pass.Download([this](int current, int total) { Report(HotState::HotUpdate, current, total); });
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

void NetHttpData::Describe(TypeBuilder<NetHttpData>& type) {
    type.Field("msg", &NetHttpData::msg).Field("code", &NetHttpData::code).Field("data", &NetHttpData::data);
}

}  // namespace Zarn
