/*
 * Encrypts the body under the package's key, so a bad key throws before a request is made.
 */
#include "net/login/LoginRequest.h"

#include "net/login/LoginAES.h"

namespace Zarn {

std::shared_ptr<WebRequest> PostEncrypted(const std::string& url, std::string_view json) {
    return WebRequest::Post(url, LoginAES::AESEncrypt(json), "application/json");
}

}  // namespace Zarn
