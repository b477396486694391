#include "Target.h"
#include "content/update/HotUpdateMgr.h"
#include "content/update/UpdateLists.h"
#include "core/json/Jn.h"
#include "core/tools/Tools.h"
#include "platform/reflect/json/JsonMapper.h"

namespace Zarn::Fuzz {
namespace {

/// Any key: what is fuzzed is the reading of the file, which comes before the signature is checked.
constexpr std::string_view kFuzzKey = "3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c";

/// As a version file, a release proof, an MD5 list, a settings list and a maintenance reply.
void UpdateFiles(std::string_view input) {
    Tolerating([&] { HotVersions::Parse(input); });
    HotVersions::Begins(input);
    Tolerating([&] { ReleaseProof::InVersionFile(input, kFuzzKey); });
    Tolerating([&] { ReleaseProof::Read(input, kFuzzKey); });
    Tolerating([&] { Tools::SegmentationConfigList(input); });
    Tolerating([&] {
        const auto reply = JsonMapper::ToObject<NetHttpData>(input);
        if (reply.data) Jn::ToString(Json::Parse(reply.data->msg.value_or("")), "1");
    });

    Md5List list;
    Tolerating([&] { HotUpdateMgr::WriteMd5Dic(input, list); });
    for (int index = 0; index < list.Count(); ++index) {
        const std::string path = list.GetKey(index);
        const std::filesystem::path target = (std::filesystem::path("/files") / path).lexically_normal();
        if (IsSafeListPath(path) && !target.native().starts_with("/files/"))
            throw std::logic_error(path + " leaves the folder.");
    }
}

const Target kTarget{"update", UpdateFiles};

}  // namespace
}  // namespace Zarn::Fuzz
