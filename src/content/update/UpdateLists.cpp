/*
 * Reads, writes and checks the texts that describe a release: the version file, the MD5 lists and
 * the signed proof. The parsers raise an error that says what is wrong, and hand out a result only
 * when the text passes. Signing and reading mirror each other: a signature covers each byte before
 * its own line, so the readers depend on the line order and line ends that the writers produce.
 * Fetch turns a parser's error into a log entry and a flag.
 */
#include "content/update/UpdateLists.h"

#include <algorithm>

#include "content/ContentFiles.h"
#include "platform/base/Log.h"
#include "platform/base/crypto/Ed25519.h"
#include "platform/base/crypto/Md5.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/web/http/WebRequest.h"

namespace Zarn {
namespace {

constexpr std::size_t kMd5Digits = 32;
constexpr std::size_t kVersionLines = 4;
constexpr std::string_view kSignatureKey = "signature";

bool IsHexDigit(char digit) {
    return (digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f') || (digit >= 'A' && digit <= 'F');
}

bool IsMd5(std::string_view text) {
    return text.size() == kMd5Digits && std::ranges::all_of(text, IsHexDigit);
}

/// The lines of a text in which every line ends with LF, each without its LF and a CR before it.
std::vector<std::string_view> WholeLines(std::string_view text, std::string_view what) {
    if (!text.ends_with('\n')) throw FormatError(std::string(what) + " does not end with a whole line.");
    // Without this the split would give an empty last line. The text a CR LF b LF loses its last
    // LF here, and then gives the lines "a" and "b".
    text.remove_suffix(1);
    std::vector<std::string_view> lines = Strings::Split(text, '\n');
    for (std::string_view& line : lines) {
        if (line.ends_with('\r')) line.remove_suffix(1);
    }
    return lines;
}

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : bytes) hex += {kDigits[byte >> 4], kDigits[byte & 0xF]};
    return hex;
}

std::string FromHex(std::string_view hex) {
    // Checked up front because `std::stoi` would skip leading blanks, take a sign and stop quietly
    // at a wrong digit. "0aff" gives the two bytes 10 and 255.
    if (hex.size() % 2 != 0 || !std::ranges::all_of(hex, IsHexDigit)) throw FormatError("Not hexadecimal digits.");
    std::string bytes;
    for (std::size_t at = 0; at < hex.size(); at += 2)
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16));
    return bytes;
}

/// The start of a line from outside, for a message.
std::string_view Excerpt(std::string_view text) {
    constexpr std::size_t kExcerptBytes = 40;
    return text.substr(0, kExcerptBytes);
}

/// The value of a line "key TAB value" that must have that key.
std::string_view ValueOf(std::string_view line, std::string_view key, std::size_t number) {
    const std::vector<std::string_view> fields = Strings::Split(line, '\t');
    if (fields.size() != 2 || fields[0] != key) {
        throw FormatError(
            Format("Line {0} \"{1}\" is not {2} TAB a value.", number, Strings::ToValidUtf8(Excerpt(line)), key));
    }
    return fields[1];
}

std::string DigestOf(std::string_view line, std::string_view key, std::size_t number) {
    const std::string_view value = ValueOf(line, key, number);
    if (!IsMd5(value))
        throw FormatError(Format("Line {0} does not give {1} an MD5 of 32 hexadecimal digits.", number, key));
    // One case for all digests, so that later comparisons of text do not depend on how the file
    // spelt them.
    return Strings::ToLower(value);
}

}  // namespace

HotVersions HotVersions::Parse(std::string_view text) {
    if (text.empty()) throw FormatError("The version file is empty; it has 4 lines, each a number.");
    std::vector<std::string_view> lines = Strings::Split(text, '\n');
    // A final LF leaves an empty last piece: four numbers that each end with LF split into five
    // pieces, and four remain. Lines after the fourth are not looked at here, which lets a version
    // file carry its proof.
    if (lines.back().empty()) lines.pop_back();
    if (lines.size() < kVersionLines) {
        throw FormatError(Format("The version file ends after line {0}; it has 4 lines, each a number.", lines.size()));
    }
    const auto number = [&](std::size_t line, auto parse) {
        try {
            return parse(lines[line]);
        } catch (const Error&) {
            throw FormatError(Format("Line {0} of the version file is not a number: \"{1}\".", line + 1,
                                     Strings::ToValidUtf8(Excerpt(lines[line]))));
        }
    };
    return {.asset = number(0, Strings::ParseLong),
            .config = number(1, Strings::ParseLong),
            .advise = number(2, Strings::ParseInt),
            .force = number(3, Strings::ParseInt)};
}

bool HotVersions::Begins(std::string_view text) {
    try {
        // Only the first line is tried, and without an LF the whole text is that line: "17" cut
        // off before its LF passes, "Not found" does not.
        Strings::ParseLong(text.substr(0, text.find('\n')));
        return true;
    } catch (const Error&) {
        return false;
    }
}

void ReadMd5List(std::string_view text, Md5List& list) {
    list.Clear();
    if (text.empty()) return;
    try {
        const std::vector<std::string_view> lines = WholeLines(text, "The list");
        for (std::size_t number = 0; number < lines.size(); ++number) {
            const std::vector<std::string_view> fields = Strings::Split(lines[number], '\t');
            if (fields.size() < 2 || !IsMd5(fields[1]))
                throw FormatError(Format("Line {0} is not a path, a TAB and an MD5.", number + 1));
            // A path that comes twice keeps its later digest. The path itself is not judged here;
            // UpdatePass asks IsSafeListPath before it uses one.
            list.set_Item(Strings::Replace(fields[0], "（", ""), Strings::ToLower(fields[1]));
        }
    } catch (const Error&) {
        // A bad line may come after good ones, whose entries must not stay behind as if they were
        // the list.
        list.Clear();
        throw;
    }
}

bool IsSafeListPath(std::string_view path) {
    // The byte is unsigned so that those of UTF-8 characters, from 0x80 up, do not count as below
    // the blank.
    const auto isForbidden = [](unsigned char byte) { return byte < ' ' || byte == 0x7F || byte == '\\'; };
    // Only a whole part ".." is refused: "a/../b" fails and "a..b/c" passes.
    return !path.empty() && !path.starts_with('/') && std::ranges::none_of(path, isForbidden) &&
           std::ranges::count(Strings::Split(path, '/'), "..") == 0;
}

// Gives seven lines: the four codes, the two digests and the signature. `versions` must have just
// the four, as InVersionFile refuses any other count; a missing last LF is added, so that the
// first digest starts a line of its own.
std::string ReleaseProof::SignedVersionFile(std::string_view versions, std::string_view assetListMd5,
                                            std::string_view configListMd5, std::string_view privateKey) {
    using namespace ContentFiles;
    const std::string body = Format("{0}{1}{2}\t{3}\n{4}\t{5}\n", versions, versions.ends_with('\n') ? "" : "\n",
                                    kAssetList, assetListMd5, kConfigList, configListMd5);
    return body + std::string(kSignatureKey) + "\t" + ToHex(Ed25519::Sign(privateKey, body)) + "\n";
}

// Goes from shape to signature to digests: the line count and the form of the signature are
// settled first, then the signature is verified, and the digests are read last, from text that the
// key vouches for.
ReleaseProof ReleaseProof::InVersionFile(std::string_view text, std::string_view publicKey) {
    using namespace ContentFiles;
    const HotVersions versions = HotVersions::Parse(text);
    constexpr std::size_t kLines = kVersionLines + 3;
    // Parse accepts a last line without LF, so a file cut inside a line has to be caught here.
    if (!text.ends_with('\n')) throw FormatError("The version file was cut short inside a line.");
    const std::vector<std::string_view> lines = WholeLines(text, "The version file");
    if (lines.size() == kVersionLines) {
        throw FormatError(
            "The version file has no signature after its four lines; a release packed by this app's zarn-pack has.");
    }
    if (lines.size() != kLines) {
        throw FormatError(
            Format("The version file has {0} lines; one signed by zarn-pack has {1}.", lines.size(), kLines));
    }
    const std::string_view signature = ValueOf(lines[6], kSignatureKey, 7);
    if (signature.size() != 2 * Ed25519::kSignatureSize || !std::ranges::all_of(signature, IsHexDigit)) {
        throw FormatError(Format("Line 7 of the version file is not {0} TAB {1} hexadecimal digits.", kSignatureKey,
                                 2 * Ed25519::kSignatureSize));
    }
    // The lines are views into `text`, so the distance between the two pointers is the length of
    // all that comes before the signature line, CRs and LFs included. SignedVersionFile signs
    // exactly that stretch, and one changed line end is enough to fail.
    const std::string_view body = text.substr(0, static_cast<std::size_t>(lines[6].data() - text.data()));
    if (!Ed25519::Verify(publicKey, body, FromHex(signature))) {
        throw FormatError(Strings::Contains(text, "\r\n")
                              ? "The version file's signature does not verify: its lines end with CR LF, so it was "
                                "changed on the way. Upload a release byte for byte."
                              : "The version file's signature does not verify: it was signed with another key than "
                                "this app's, or changed on the way.");
    }
    // `versionsMd5` is taken over the whole text, signature line included, because UpdatePass
    // later downloads the same file and compares its digest.
    return {.asset = versions.asset,
            .config = versions.config,
            .versionsMd5 = Md5::Of(text),
            .assetListMd5 = DigestOf(lines[4], kAssetList, 5),
            .configListMd5 = DigestOf(lines[5], kConfigList, 6)};
}

ReleaseProof ReleaseProof::Of(std::string_view versions, std::string_view assetList, std::string_view configList) {
    const HotVersions codes = HotVersions::Parse(versions);
    return {.asset = codes.asset,
            .config = codes.config,
            .versionsMd5 = Md5::Of(versions),
            .assetListMd5 = Md5::Of(assetList),
            .configListMd5 = Md5::Of(configList)};
}

// Six lines in the order that Read expects; the signature covers the five before it.
std::string ReleaseProof::Signed(std::string_view privateKey) const {
    using namespace ContentFiles;
    const std::string body = Format("asset\t{0}\nconfig\t{1}\n{2}\t{3}\n{4}\t{5}\n{6}\t{7}\n", asset, config, kVersions,
                                    versionsMd5, kAssetList, assetListMd5, kConfigList, configListMd5);
    return body + std::string(kSignatureKey) + "\t" + ToHex(Ed25519::Sign(privateKey, body)) + "\n";
}

ReleaseProof ReleaseProof::Read(std::string_view text, std::string_view publicKey) {
    using namespace ContentFiles;
    const std::vector<std::string_view> lines = WholeLines(text, "The proof");
    constexpr std::size_t kLines = 6;
    if (lines.size() != kLines)
        throw FormatError(Format("A proof has {0} lines, and {1} were found.", kLines, lines.size()));
    const std::string_view body = text.substr(0, static_cast<std::size_t>(lines[5].data() - text.data()));
    // Verified before any other field is read. A signature that is not hexadecimal raises the
    // error of FromHex instead of this one.
    if (!Ed25519::Verify(publicKey, body, FromHex(ValueOf(lines[5], kSignatureKey, 6))))
        throw FormatError("The proof is not signed with the key of this app's script module.");
    return {.asset = Strings::ParseLong(ValueOf(lines[0], "asset", 1)),
            .config = Strings::ParseLong(ValueOf(lines[1], "config", 2)),
            .versionsMd5 = DigestOf(lines[2], kVersions, 3),
            .assetListMd5 = DigestOf(lines[3], kAssetList, 4),
            .configListMd5 = DigestOf(lines[4], kConfigList, 5)};
}

// A name other than these three is never vouched for, whatever the text.
bool ReleaseProof::Vouches(std::string_view file, std::string_view text) const {
    using namespace ContentFiles;
    const std::string md5 = Md5::Of(text);
    if (file == kVersions) return md5 == versionsMd5;
    if (file == kAssetList) return md5 == assetListMd5;
    return file == kConfigList && md5 == configListMd5;
}

Routine Fetch(std::string url, double silenceSeconds, std::size_t maxBytes, Callback<void(std::string_view)> read,
              bool& wasRead) {
    // The flag is a reference that is written again after the wait, so the caller keeps it alive
    // until the routine ends.
    wasRead = false;
    const std::shared_ptr<WebRequest> request =
        WebRequest::Send({.url = url, .stallTimeout = silenceSeconds, .maxBytes = maxBytes});
    co_await request;
    if (!request->error().empty()) co_return Log::Error(request->error());
    try {
        read(request->text());
        wasRead = true;
    } catch (const Error& error) {
        Log::Error(Format("{0} ({1})", error.what(), url));
    }
}

}  // namespace Zarn
