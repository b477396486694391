#pragma once

#include <string>

#include "content/update/UpdateLists.h"

namespace Zarn {

/// The content server's release as one launch found it: its version file, and the lists of each kind that it is ahead
/// for. Main thread only.
///
/// The version file is the switch: a server runs a release once its version file is that release's, and the lists
/// that it names are there. Files that are each readable but do not agree are a release being published, and are
/// fetched again every 2 s until they agree, for at most `kPublishingSeconds`.
struct ServerRelease {
    enum class Verdict {
        /// No answer, or an answer that is no version file: a device offline or behind a login page.
        Absent,
        /// A version file that asks for nothing that the device has not.
        NotAhead,
        /// Ahead, signed, and with the lists that it names.
        Whole,
        /// Ahead, but not whole within the wait, or broken as no packer makes a release.
        Refused,
    };
    static constexpr double kPublishingSeconds = 60;

    Verdict verdict = Verdict::Absent;
    /// Why it is absent or refused; it names the file and the server.
    std::string reason;
    HotVersions versions{0, 0, 0, 0};
    ReleaseProof proof;
    /// Those of the kinds that the server is ahead for.
    Md5List assetList;
    Md5List configList;
    bool hasAssetList = false;
    bool hasConfigList = false;

    /// Fills `release` from the server at `serverUrl`; `waiting` is called before each wait.
    static Routine Fetch(std::string serverUrl, HotVersions installed, Action waiting, ServerRelease& release);

private:
    /// One look at the server's files. Leaves `unsettled` empty when they agree, or when there is nothing to agree.
    static Routine Look(const std::string& serverUrl, const HotVersions& installed, ServerRelease& release,
                        std::string& unsettled);
    /// A list of the release, whole and named by its version file; or why it is not.
    static Routine FetchList(std::string url, std::string md5, Md5List& list, std::string& unsettled,
                             std::string& broken);
};

}  // namespace Zarn
