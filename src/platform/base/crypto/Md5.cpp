#include "platform/base/crypto/Md5.h"

#include <array>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "platform/base/Errors.h"

namespace Zarn::Platform {

Md5::Md5() : m_context(EVP_MD_CTX_new(), &EVP_MD_CTX_free) {
    Start();
}

void Md5::Start() {
    if (!m_context || EVP_DigestInit_ex(m_context.get(), EVP_md5(), nullptr) != 1)
        throw Error("The crypto library offers no MD5.");
}

void Md5::Add(std::string_view bytes) {
    EVP_DigestUpdate(m_context.get(), bytes.data(), bytes.size());
}

std::string Md5::Finish() {
    std::array<unsigned char, 16> digest{};
    EVP_DigestFinal_ex(m_context.get(), digest.data(), nullptr);
    Start();
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string Md5::Of(std::string_view bytes) {
    Md5 digest;
    digest.Add(bytes);
    return digest.Finish();
}

}  // namespace Zarn::Platform
