/*
 * Encrypts and decrypts through one OpenSSL routine, with a flag for the direction. The context is
 * set up, fed the whole input and finished, in that order, and a failure at any step becomes a
 * `FormatError`.
 */
#include "platform/base/crypto/Aes.h"

#include <memory>

#include <openssl/evp.h>

#include "platform/base/Bytes.h"
#include "platform/base/Errors.h"

namespace Zarn::Platform {
namespace {

constexpr std::size_t kBlockBytes = 16;

std::string Transform(std::string_view input, std::string_view key, std::string_view iv, bool encrypt) {
    // OpenSSL gets bare pointers and reads 16 bytes from each, so the sizes must be checked here.
    if (key.size() != kBlockBytes || iv.size() != kBlockBytes) throw ArgumentError("An AES-128 key is 16 bytes long.");

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes become 16, and 16 become
    // 32.
    Bytes output(input.size() + kBlockBytes);
    int length = 0;
    int tail = 0;
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, ToBytes(key).data(), ToBytes(iv).data(),
                          encrypt) != 1 ||
        EVP_CipherUpdate(context.get(), output.data(), &length, ToBytes(input).data(),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + length, &tail) != 1) {
        throw FormatError("The data is damaged, or was encrypted with another key.");
    }
    return std::string(AsText(output).substr(0, length + tail));
}

}  // namespace

std::string Aes::Encrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return Transform(plain, key, iv, true);
}

std::string Aes::Decrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return Transform(cipher, key, iv, false);
}

}  // namespace Zarn::Platform
