/*
 * Turns text into Base64 cipher text and back, checking the key before either direction does any
 * work. The forms without a key argument take the package's key through `defalutKey`, and script
 * code is offered just those.
 */
#include "net/login/LoginAES.h"

#include <algorithm>

#include "platform/base/crypto/Aes.h"
#include "platform/base/crypto/Base64.h"
#include "platform/device/Package.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {
namespace {

constexpr std::size_t kKeyLength = 16;

void CheckKey(std::string_view key) {
    if (key.size() == kKeyLength && std::ranges::all_of(key, [](char letter) { return letter < 0x80; })) return;
    throw InvalidOperationError(std::string("The text-cipher key is ") +
                                (key.empty() ? "missing" : "not 16 ASCII characters") +
                                "; set ZARN_CIPHER_KEY when the package is built and for the servers.");
}

}  // namespace

const std::string& LoginAES::defalutKey() {
    return Package::settings.cipherKey;
}

std::string LoginAES::Encrypt(std::string_view encryptStr, std::string_view key) {
    CheckKey(key);
    // The cipher's output is raw bytes, so Base64 comes last here and first in `Decrypt`. The
    // second `key` is the initialisation vector.
    return Base64::Encode(Aes::Encrypt(encryptStr, key, key));
}

std::string LoginAES::Decrypt(std::string_view encryptStr, std::string_view key) {
    CheckKey(key);
    return Aes::Decrypt(Base64::Decode(encryptStr), key, key);
}

void LoginAES::Describe(TypeBuilder<LoginAES>& type) {
    type.StaticMethod("AESEncrypt", &AESEncrypt).AnyThread();
    // Wrapped in a lambda because `Decrypt` is overloaded and its bare address would be ambiguous.
    type.StaticMethod("Decrypt", [](std::string_view encryptStr) { return Decrypt(encryptStr); }).AnyThread();
}

}  // namespace Zarn
