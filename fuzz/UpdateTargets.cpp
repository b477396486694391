#include "Target.h"
#include "content/update/HotUpdateMgr.h"
#include "content/update/UpdateLists.h"
#include "core/json/Jn.h"
#include "core/tools/Tools.h"
#include "platform/reflect/json/JsonMapper.h"

namespace Zarn::Fuzz {
namespace {

/// As a version file, an MD5 list, a settings list and a maintenance reply.
void UpdateFiles(std::string_view input) {
    Tolerating([&] { HotVersions().Reading(input); });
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
