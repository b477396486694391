/*
 * Computes digests, converts times, masks addresses, times code and parses settings. The file
 * digest opens a stream and hands it to the stream digest, which reads to the end in blocks; both
 * turn I/O errors into one kind of error.
 */
#include <array>
#include <cmath>

#include "core/tools/Tools.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/crypto/Md5.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/base/time/Stopwatch.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {
namespace {

// Runs the digest and rethrows an IoError as an Error with a fixed prefix; other exceptions pass
// through unchanged.
std::string ReportingFileErrors(const auto& digest) {
    try {
        return digest();
    } catch (const IoError& error) {
        throw Error(std::string("GetMD5HashFromFile() fail,error:") + error.what());
    }
}

}  // namespace

std::string Tools::GetMD5HashFromString(std::string_view str) {
    return Md5::Of(str);
}

std::string Tools::GetMd5ByBytes(const Bytes& bytes) {
    return Md5::Of(AsText(bytes));
}

std::string Tools::GetMD5HashFromFile(const std::string& filePath) {
    if (!Files::Exists(filePath)) return "";
    // This outer wrapper also covers a failure to open the file, which happens before the stream
    // digest starts.
    return ReportingFileErrors([&] {
        FileStream stream(filePath, FileStream::Mode::Read);
        return GetMD5HashFromStream(stream);
    });
}

std::string Tools::GetMD5HashFromStream(FileStream& stream) {
    return ReportingFileErrors([&] {
        Md5 digest;
        // Reading in 64 KiB blocks keeps memory use the same for a file of any size.
        std::array<char, 64 * 1024> block;
        while (const std::size_t count = stream.Read(block)) digest.Add({block.data(), count});
        return digest.Finish();
    });
}

std::int32_t Tools::GetUnixTime(DateTime dt) {
    const std::int64_t seconds = std::llrint(dt.ToUnixTime());
    // Checked before the cast, which would otherwise wrap: 2147483647 passes and 2147483648
    // throws.
    if (!std::in_range<std::int32_t>(seconds)) throw OverflowError(dt.ToString() + " has no 32-bit Unix time.");
    return static_cast<std::int32_t>(seconds);
}

DateTime Tools::StampToDateTime(std::int64_t timestamp) {
    return DateTime::FromUnixTime(timestamp);
}

std::string Tools::ForChangeKeyWord(std::string_view word) {
    using Strings::Replace;
    // Only the first four letters are tested, so "http.log" is masked too and becomes "http_log".
    if (!word.starts_with("http")) return std::string(word);
    return Replace(Replace(Replace(word, "https://", "webAddrs:"), "http://", "webAddr:"), ".", "_");
}

double Tools::PrintCodeCostTime(const std::string& tag, const Action& code) {
    const Stopwatch watch = Stopwatch::StartNew();
    if (code) code();
    // Read before logging, so the cost of the log line is not counted. If the code throws, nothing
    // is logged.
    const double milliseconds = watch.ElapsedMilliseconds();
    Log::Info(Format("<color=#698EE9>{0}time:{1}</color>", tag, milliseconds));
    return milliseconds;
}

std::map<std::string, std::string> Tools::SegmentationConfigList(std::string_view content) {
    std::map<std::string, std::string> entries;
    for (std::string_view line : Strings::Split(content, '\n')) {
        // Settings are written by hand, and an editor may end lines with CR LF.
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Comes after the CR is removed, so a blank line ended by CR LF is skipped instead of
        // failing for want of a TAB.
        if (line.empty()) continue;
        const std::vector<std::string_view> pieces = Strings::Split(line, '\t');
        if (pieces.size() < 2) throw OutOfRangeError(Format("The line \"{0}\" has no TAB.", line));
        // Only the first two pieces count: a line of a, 1 and 2 with TABs between stores 1 under
        // a.
        entries[std::string(pieces[0])] = pieces[1];
    }
    return entries;
}

// The stream digest and the settings parser are not registered here.
void Tools::DescribeData(TypeBuilder<Tools>& type) {
    type.StaticMethod("GetMD5HashFromString", &GetMD5HashFromString).AnyThread();
    type.StaticMethod("GetMd5ByBytes", &GetMd5ByBytes).AnyThread();
    type.StaticMethod("GetMD5HashFromFile", &GetMD5HashFromFile).AnyThread();
    type.StaticMethod("GetUnixTime", &GetUnixTime).AnyThread();
    type.StaticMethod("StampToDateTime", &StampToDateTime).AnyThread();
    type.StaticMethod("ForChangeKeyWord", &ForChangeKeyWord).AnyThread();
    type.StaticMethod("PrintCodeCostTime", &PrintCodeCostTime).AnyThread();
}

}  // namespace Zarn
