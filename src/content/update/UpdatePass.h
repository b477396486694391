#pragma once

#include <string>
#include <vector>

#include "content/update/UpdateLists.h"
#include "platform/base/time/Stopwatch.h"
#include "platform/scene/loop/Routine.h"

namespace Zarn {

/// The file work of one hot update, in the order of its steps. It outlives the routines that it gives.
class UpdatePass {
public:
    /// (current, total)
    using Progress = Callback<void(int, int)>;

    /// One kind of content: the assets or the configs.
    struct Kind {
        const char* listFile;
        Md5List package;
        Md5List server;
        bool hasServerList = false;
    };
    Kind assets;
    Kind configs;

    explicit UpdatePass(std::string serverUrl);

    /// Fetches both lists of a kind that the server is ahead for. Without the package's list every server entry counts
    /// as changed. The server's list names the release that the pass must end at, so it is fetched again every 2 s
    /// until it is read; `waiting` is called before each wait.
    Routine FetchLists(Kind& kind, Action waiting) const;
    int entryCount() const { return assets.server.Count() + configs.server.Count(); }
    /// Enters what differs from the package in `AppPath::OutsideAsset`, and finds what of that must be fetched.
    Routine Compare(Progress progress);
    bool hasDownloads() const { return !m_downloads.empty(); }
    /// One file at a time and the version file last, each until it succeeds. Only a verified file that is on the disk
    /// replaces the old one.
    Routine Download(Progress progress);

    /// Deletes what a pass that was killed has left.
    static void DeletePartialFiles();

private:
    struct File {
        std::string path;
        std::optional<std::string> md5;
    };

    bool NeedsLook(const Kind& kind, const std::string& path) const;
    Routine Hash(std::string file, std::optional<std::string>& md5);
    Routine YieldIfDue();
    Routine Attempt(const File& file, bool& succeeded) const;

    std::string m_serverUrl;
    std::vector<File> m_downloads;
    Stopwatch m_sinceYield;
};

}  // namespace Zarn
