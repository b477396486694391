#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/Shell.h"
#include "platform/web/http/WebRequest.h"

namespace Zarn {

/// Starts a POST of `json`, encrypted, to an endpoint of the login server. Main thread only.
std::shared_ptr<WebRequest> PostEncrypted(const std::string& url, std::string_view json);

}  // namespace Zarn
