#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/update/UpdateLists.h"
#include "content/update/UpdatePass.h"
#include "core/singleton/SingletonMono.h"

namespace Zarn {

struct ServerRelease;

/// The login server's answer about maintenance.
struct NetHttpInfoData {
    std::optional<std::string> msg;  ///< The notice; blank when there is none.
    std::int64_t t = 0;

    static void Describe(TypeBuilder<NetHttpInfoData>& type);
};

struct NetHttpData {
    std::optional<std::string> msg;
    int code = 0;
    std::shared_ptr<NetHttpInfoData> data;

    static void Describe(TypeBuilder<NetHttpData>& type);
};

/// Brings the content up to date before the script module is loaded: maintenance notice, version check, the forced and
/// the optional app update, then the files. Without a server, or with one whose release is refused, the package's
/// content runs. It also answers the back key for the whole run. Main thread only.
class HotUpdateMgr : public SingletonMono<HotUpdateMgr> {
public:
    enum class HotState { None, Examine, Extract, HotUpdate };

    /// (state, current, total, what keeps the update from going on: `kDiskFullText`, or else empty)
    Event<HotState, int, int, const std::string&> progressUpdate;
    /// The device has no room left for a file, and the update tries again every 2 s.
    static constexpr const char* kDiskFullText =
        "The device has no room left for the update. Free some space, and the update goes on.";
    /// The four codes are set.
    Event<> versionCall;
    /// Never raised after a notice or a forced update.
    Event<> hotUpdateComplete;

    /// Starts the update.
    void Init() override;

    std::int64_t AssetVersionCode() const { return m_inUse.asset; }
    std::int64_t ConfigVersionCode() const { return m_inUse.config; }
    std::int32_t AdviseVersionCode() const { return m_inUse.advise; }
    /// The package's advise version.
    std::int32_t BundleVersionCode() const { return m_bundleVersionCode; }
    std::string GetHotUpdateAddress() const;
    /// Replaces the entries of `map` with those of an MD5 list; see `ReadMd5List`, whose `FormatError` it raises.
    static Md5List& WriteMd5Dic(std::string_view text, Md5List& map);

    static void Describe(TypeBuilder<HotUpdateMgr>& type);

private:
    void OnFrame() override;
    Routine ICheckNotice();
    Routine ICheckHotUpdate();
    Routine IHotUpdate(std::shared_ptr<const ServerRelease> release);
    /// Lists, comparison and downloads: all but the end of the pass.
    Routine Bring(UpdatePass& pass);
    /// Says why a pass starts over, once the server's release has been fetched again.
    void ExplainRestart(const ServerRelease& release);
    void Report(HotState state, int current, int total) const { progressUpdate(state, current, total, ""); }

    HotVersions m_inUse{0, 0, 0, 0};
    std::int32_t m_bundleVersionCode = 0;
    /// The player chose to go on in the optional-update box; a pass that starts over does not ask again.
    bool m_adviseAccepted = false;
    /// The version file that a pass was towards when it started over, and the file that made it.
    std::optional<std::pair<std::string, UpdatePass::Mismatch>> m_restartedAfter;
};

}  // namespace Zarn
