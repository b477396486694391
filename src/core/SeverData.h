#pragma once

#include <string>

#include "core/Shell.h"

namespace Zarn {

/// The server endpoints. Start-up fills them from "VersionConfig"; paths are appended to them as they stand, so the
/// two base addresses end in "/". Main thread only.
class SeverData {
public:
    /// Base of the statistics and purchase requests.
    static inline std::string NetBaseUrl = "http://127.0.0.1:9680/gate/";
    static inline std::string NetLoginUrl = "http://127.0.0.1:9680/gate/login";
    static inline std::string NetGetSeverListUrl;
    /// Base of the content server.
    static inline std::string HotUpdateUrl = "http://127.0.0.1:9610/";
    static inline std::string MaintenanceUrl;

    /// The keys of "VersionConfig", which must all be there.
    static constexpr const char* kSettingKeys[]{"Type", "NetLoginUrl", "NetGetSeverListUrl", "HotUpdateUrl"};

    static void Describe(TypeBuilder<SeverData>& type);
};

}  // namespace Zarn
