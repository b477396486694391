/*
 * Asks the content server for its release and settles on one verdict. Fetch repeats Look until the
 * files agree or have disagreed for too long. Look reads the version file first, since it decides
 * whether there is anything new and names the digests that FetchList holds each list to. Two texts
 * carry trouble upwards: `unsettled` means that another look may help, and `broken` that it would
 * not, so the release is refused at once.
 */
#include "content/update/ServerRelease.h"

#include "content/ContentFiles.h"
#include "platform/base/Log.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/base/time/Clock.h"
#include "platform/device/Package.h"
#include "platform/web/http/WebRequest.h"

namespace Zarn {
namespace {

constexpr double kVersionSilenceSeconds = 10;
constexpr double kListSilenceSeconds = 5;
constexpr float kRetrySeconds = 2;
constexpr std::size_t kExcerptBytes = 40;

/// Whether the server's version file would change what the launch runs or asks.
bool IsAhead(const HotVersions& server, const HotVersions& installed) {
    // One code ahead is enough, and lower ones do not count against it: server 5, 3, 1, 0 is ahead
    // of installed 5, 2, 1, 0 by its config alone, and then only the config list is fetched.
    return server.asset > installed.asset || server.config > installed.config || server.advise > installed.advise ||
           server.force > installed.force;
}

std::string WithUrl(const Error& error, const std::string& url) {
    std::string_view what = error.what();
    if (what.ends_with('.')) what.remove_suffix(1);
    return Format("{0} ({1})", what, url);
}

}  // namespace

// The address and the codes are taken by value because the routine goes on after the call, across
// its waits; `release` is a reference, so the caller keeps it alive until the routine ends.
Routine ServerRelease::Fetch(std::string serverUrl, HotVersions installed, Action waiting, ServerRelease& release) {
    double unsettledSince = -1;
    for (;;) {
        release = {};
        std::string unsettled;
        co_await Look(serverUrl, installed, release, unsettled);
        if (unsettled.empty()) co_return;

        const double now = Clock::Now();
        if (unsettledSince < 0) unsettledSince = now;
        // The time runs from the end of the first look that did not settle, and is checked just
        // after a look: if that one ended at 100 s, the first to end unsettled at 160 s or later
        // refuses the release.
        if (now - unsettledSince >= kPublishingSeconds) {
            release.verdict = Verdict::Refused;
            release.reason =
                Format("Its files did not agree for {0} s, as if a release were never published whole: {1}",
                       kPublishingSeconds, unsettled);
            co_return;
        }
        Log::Warning(
            Format("The content server's files do not agree yet, as while a release is being published: {0}. "
                   "They are fetched again in {1} s.",
                   unsettled, kRetrySeconds));
        if (waiting) waiting();
        co_await WaitRealSeconds{kRetrySeconds};
    }
}

Routine ServerRelease::Look(const std::string& serverUrl, const HotVersions& installed, ServerRelease& release,
                            std::string& unsettled) {
    const std::string url = serverUrl + ContentFiles::kVersions;
    const std::shared_ptr<WebRequest> request =
        WebRequest::Send({.url = url, .stallTimeout = kVersionSilenceSeconds, .maxBytes = kMaxVersionFileBytes});
    co_await request;
    const std::string& text = request->text();
    // The integer division accepts any status from 200 to 299. A transfer that broke off after a
    // first number passes this test and counts as unsettled below, not as absent.
    if (request->statusCode() / 100 != 2 || !HotVersions::Begins(text)) {
        release.verdict = Verdict::Absent;
        const std::string start = Strings::ToValidUtf8(text.substr(0, kExcerptBytes));
        release.reason = !request->error().empty() ? request->error()
                         : text.empty()            ? Format("It is an empty reply, not a version file ({0})", url)
                                        : Format("It is not a version file: it begins \"{0}\" ({1})", start, url);
        co_return;
    }
    // What starts as a version file but is not one whole is one in the middle of being written, or cut on the way.
    if (!request->error().empty()) co_return void(unsettled = request->error());
    try {
        release.versions = HotVersions::Parse(text);
        // Compared before the signature is looked at, so a file that brings nothing new ends here,
        // signed or not, without being fetched again.
        if (!IsAhead(release.versions, installed)) co_return void(release.verdict = Verdict::NotAhead);
        release.proof = ReleaseProof::InVersionFile(text, Package::settings.modulePublicKey);
    } catch (const Error& error) {
        co_return void(unsettled = WithUrl(error, url));
    }

    std::string broken;
    release.hasAssetList = release.versions.asset > installed.asset;
    release.hasConfigList = release.versions.config > installed.config;
    if (release.hasAssetList) {
        co_await FetchList(serverUrl + ContentFiles::kAssetList, release.proof.assetListMd5, release.assetList,
                           unsettled, broken);
    }
    if (release.hasConfigList && unsettled.empty() && broken.empty()) {
        co_await FetchList(serverUrl + ContentFiles::kConfigList, release.proof.configListMd5, release.configList,
                           unsettled, broken);
    }
    // Whole may be set here while `unsettled` is not empty; Fetch then clears the release for
    // another look or turns the verdict into Refused.
    release.verdict = broken.empty() ? Verdict::Whole : Verdict::Refused;
    release.reason = broken;
}

Routine ServerRelease::FetchList(std::string url, std::string md5, Md5List& list, std::string& unsettled,
                                 std::string& broken) {
    const std::shared_ptr<WebRequest> request =
        WebRequest::Send({.url = url, .stallTimeout = kListSilenceSeconds, .maxBytes = kMaxListBytes});
    co_await request;
    if (!request->error().empty()) co_return void(unsettled = request->error());
    // Compared before it is read, so that a list of another release costs no more than its bytes.
    if (request->md5() != md5) {
        const bool isConverted = Strings::Contains(request->text(), "\r\n");
        unsettled = Format(
            "It is not the list that the version file names: its MD5 is {0}, and the version file's {1}"
            "{2} ({3})",
            request->md5(), md5,
            isConverted ? "; its lines end with CR LF, so it was changed on the way. Upload a release "
                          "byte for byte"
                        : "",
            url);
        co_return;
    }
    try {
        ReadMd5List(request->text(), list);
    } catch (const Error& error) {
        // The bytes have the digest that the signed version file names, so another fetch would
        // bring the same text; that makes this broken, not unsettled.
        broken = WithUrl(error, url) + "; the version file names this list, so the release itself is broken";
    }
}

}  // namespace Zarn
