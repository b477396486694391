#include "core/SeverData.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn {

void SeverData::Describe(TypeBuilder<SeverData>& type) {
    ResetAtShutdown(NetBaseUrl, NetLoginUrl, NetGetSeverListUrl, HotUpdateUrl, MaintenanceUrl);
    type.StaticField("NetBaseUrl", &NetBaseUrl)
        .StaticField("NetLoginUrl", &NetLoginUrl)
        .StaticField("NetGetSeverListUrl", &NetGetSeverListUrl)
        .StaticField("HotUpdateUrl", &HotUpdateUrl)
        .StaticField("MaintenanceUrl", &MaintenanceUrl);
}

}  // namespace Zarn
