#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/update/ServerRelease.h"
#include "content/update/UpdateLists.h"
#include "platform/base/time/Stopwatch.h"
#include "platform/scene/loop/Routine.h"

namespace Zarn {

/// The file work of one hot update towards one release of the server, in the order of its steps. It outlives the
/// routines that it gives. Main thread only.
///
/// What the server gives must be what the release's lists name. A server that switches release while a pass runs, or
/// a cache in front of it that keeps an old copy, gives files that are not; once three in a row have failed their
/// list the pass gives up (`metAnotherRelease`), leaving the writable folder's files verified but the release
/// unfinished, and only a new pass, from the version file on, can end it.
class UpdatePass {
public:
    /// (current, total, whether the device has no room left for the file)
    using Progress = Callback<void(int, int, bool)>;
    /// A file that is whole but not the one that its list names.
    struct Mismatch {
        std::string path;
        std::string md5;
        std::string listed;
    };

    /// One kind of content: the assets or the configs.
    struct Kind {
        const char* listFile;
        Md5List package;
        Md5List server;
        bool hasServerList = false;
    };
    Kind assets;
    Kind configs;

    UpdatePass(std::string serverUrl, const ServerRelease& release);

    /// The package's list of a kind that the server has a list of. Without it every server entry counts as changed.
    Routine FetchPackageList(Kind& kind);
    int entryCount() const { return assets.server.Count() + configs.server.Count(); }
    /// Enters what differs from the package in `AppPath::OutsideAsset`, and finds what of that must be fetched.
    Routine Compare(Progress progress);
    bool hasDownloads() const { return !m_downloads.empty(); }
    /// One file at a time and the version file last, each until it succeeds. Only a verified file that is on the disk
    /// replaces the old one.
    Routine Download(Progress progress);
    bool metAnotherRelease() const { return m_metAnotherRelease; }
    /// The last file that failed its list.
    const Mismatch& lastMismatch() const { return m_lastMismatch; }

    /// Deletes what a pass that was killed has left.
    static void DeletePartialFiles();

private:
    struct File {
        std::string path;
        std::string md5;
    };
    enum class Outcome {
        Done,
        Failed,
        /// Whole, but not what the release names.
        Foreign,
    };
    using Attempt = std::function<Routine(Outcome&)>;

    bool NeedsLook(const Kind& kind, const std::string& path) const;
    Routine Hash(std::string file, std::optional<std::string>& md5);
    Routine YieldIfDue();
    Routine UntilDone(Attempt attempt, Action waiting);
    Routine FetchFile(const File& file, Outcome& outcome);

    std::string m_serverUrl;
    ReleaseProof m_release;
    /// The last download failed for want of room.
    bool m_isDiskFull = false;
    Mismatch m_lastMismatch;
    std::vector<File> m_downloads;
    Stopwatch m_sinceYield;
    int m_foreignInRow = 0;
    bool m_metAnotherRelease = false;
};

}  // namespace Zarn
