#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Zarn::Platform {

/// Ed25519 signatures. Keys are text, 64 hexadecimal digits, so that they lie in a file or a setting as they are;
/// white space around one is ignored. Any thread.
class Ed25519 {
public:
    static constexpr std::size_t kSignatureSize = 64;

    static std::string GeneratePrivateKey();
    /// These two raise `FormatError` when `privateKey` is not a key.
    static std::string PublicKeyOf(std::string_view privateKey);
    /// The signature's bytes. The same key and message always give the same ones.
    static std::string Sign(std::string_view privateKey, std::string_view message);
    /// False also when the key or the signature is malformed.
    static bool Verify(std::string_view publicKey, std::string_view message, std::string_view signature);
};

}  // namespace Zarn::Platform
