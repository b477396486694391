#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/collections/ILDictionary.h"
#include "platform/scene/loop/Routine.h"

// The files that describe a release of the content. They come from a server, so each is read whole or not at all, and
// the server's are believed only as far as a signed proof vouches for them. Any thread, but `Fetch`: main thread.

namespace Zarn {

/// The four lines of "HotVersions.txt".
struct HotVersions {
    std::int64_t asset = 1;
    std::int64_t config = 1;
    std::int32_t advise = 1;
    std::int32_t force = 0;

    /// All four lines must be there, each a number with blanks and a CR around it at most; later lines are ignored.
    /// Raises `FormatError` or `OverflowError`, naming the line.
    static HotVersions Parse(std::string_view text);
    /// Whether `text`, which may have been cut short, starts as a version file does: with a number.
    static bool Begins(std::string_view text);
};

/// Path to digest, in the order of first appearance.
using Md5List = ILDictionary<std::string, std::string>;

/// Replaces the entries of `list` with those of an MD5 list: lines of a path, a TAB and 32 hexadecimal digits, each
/// ended by LF (or CR LF), further TAB-separated fields ignored; the empty text is a list without entries. Every "（"
/// is removed; a later line of a path wins. Raises `FormatError`, naming the line, for anything else, and then `list`
/// is empty.
void ReadMd5List(std::string_view text, Md5List& list);

/// Whether a list's path stays below the folder that it is joined to.
bool IsSafeListPath(std::string_view path);

/// What binds the version file and both lists of a release to the key that signs its script module, so that a list
/// cut at a line end, or one of another release, is told from the right one.
///
/// The packer writes it into the version file, after its four lines, so that the version file alone switches a server
/// to a release: the lists' MD5s, then "signature" TAB the Ed25519 signature of the lines before it in hexadecimal.
/// It also writes it as a file of its own beside the lists, which apps of earlier builds read.
struct ReleaseProof {
    std::int64_t asset = 0;
    std::int64_t config = 0;
    std::string versionsMd5;
    std::string assetListMd5;
    std::string configListMd5;

    /// The version file of a release: `versions`, its four lines, then the proof of the lists by their MD5s. Raises
    /// `FormatError` when `privateKey` is not a key.
    static std::string SignedVersionFile(std::string_view versions, std::string_view assetListMd5,
                                         std::string_view configListMd5, std::string_view privateKey);
    /// The proof that a version file carries. Raises `FormatError`, naming the line, unless `text` is a version file
    /// whole, signed with the private half of `publicKey`.
    static ReleaseProof InVersionFile(std::string_view text, std::string_view publicKey);

    /// The proof of these three files, which must be a release's version file and lists.
    static ReleaseProof Of(std::string_view versions, std::string_view assetList, std::string_view configList);
    /// The text of the proof's own file. Raises `FormatError` when `privateKey` is not a key.
    std::string Signed(std::string_view privateKey) const;
    /// Raises `FormatError` unless `text` is a proof's own file whole, signed with the private half of `publicKey`.
    static ReleaseProof Read(std::string_view text, std::string_view publicKey);

    /// Whether `text` is the file of that name that this proof vouches for.
    bool Vouches(std::string_view file, std::string_view text) const;
};

/// Fetches `url` and hands its text to `read`, which raises an `Error` for text that it cannot take. A reply that fails
/// or that `read` refuses is logged with the address, and leaves `wasRead` false. `silenceSeconds` without a byte
/// end the request; a slow reply that keeps coming does not, but one of more than `maxBytes` does.
Routine Fetch(std::string url, double silenceSeconds, std::size_t maxBytes, Callback<void(std::string_view)> read,
              bool& wasRead);

/// A version file holds a few short lines, a list a line for each file of a release: no game comes near these.
inline constexpr std::size_t kMaxVersionFileBytes = 64 << 10;
inline constexpr std::size_t kMaxListBytes = 32 << 20;

}  // namespace Zarn
