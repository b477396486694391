/*
 * Makes keys, signs and verifies with OpenSSL, taking and giving keys as hexadecimal text but
 * signatures as raw bytes. `ReadKey` parses both kinds of key and reports bad text with an empty
 * result. For a private key that becomes a `FormatError`; for a public key, `Verify` just answers
 * false.
 */
#include "platform/base/crypto/Ed25519.h"

#include <array>
#include <charconv>
#include <memory>

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/base/Errors.h"
#include "platform/base/text/Strings.h"

namespace Zarn::Platform {
namespace {

using KeyBytes = std::array<unsigned char, 32>;
using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

void Require(bool succeeded) {
    if (!succeeded) throw Error("The crypto library offers no Ed25519.");
}

const unsigned char* BytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string ToDigits(const KeyBytes& bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

/// Empty when the text is not a key.
Key ReadKey(std::string_view text, decltype(&EVP_PKEY_new_raw_public_key) make) {
    const std::string digits(Strings::Trim(text));
    KeyBytes bytes{};
    bool valid = digits.size() == 2 * bytes.size();
    for (std::size_t index = 0; valid && index < bytes.size(); ++index) {
        const char* pair = &digits[2 * index];
        // Both characters must be consumed: for "0x" the parse stops at the "x", one short, and
        // the key is refused.
        valid = std::from_chars(pair, pair + 2, bytes[index], 16).ptr == pair + 2;
    }
    return {valid ? make(EVP_PKEY_ED25519, nullptr, bytes.data(), bytes.size()) : nullptr, &EVP_PKEY_free};
}

Key ReadPrivateKey(std::string_view text) {
    Key key = ReadKey(text, &EVP_PKEY_new_raw_private_key);
    if (!key) throw FormatError("A signing key is 64 hexadecimal digits.");
    return key;
}

}  // namespace

std::string Ed25519::GeneratePrivateKey() {
    KeyBytes seed{};
    // An Ed25519 private key is any 32 random bytes, so the seed needs no further check.
    Require(RAND_priv_bytes(seed.data(), seed.size()) == 1);
    return ToDigits(seed);
}

std::string Ed25519::PublicKeyOf(std::string_view privateKey) {
    KeyBytes bytes{};
    std::size_t size = bytes.size();
    // The temporary key lives until the end of the full expression, so the pointer taken from it
    // holds during the call.
    Require(EVP_PKEY_get_raw_public_key(ReadPrivateKey(privateKey).get(), bytes.data(), &size) == 1);
    return ToDigits(bytes);
}

std::string Ed25519::Sign(std::string_view privateKey, std::string_view message) {
    const Key key = ReadPrivateKey(privateKey);
    const Context context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    std::array<unsigned char, kSignatureSize> signature{};
    std::size_t size = signature.size();
    // The digest stays null because Ed25519 does its own hashing, and OpenSSL signs with it only
    // in one call over the whole message.
    Require(context && EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
            EVP_DigestSign(context.get(), signature.data(), &size, BytesOf(message), message.size()) == 1);
    return {signature.begin(), signature.end()};
}

bool Ed25519::Verify(std::string_view publicKey, std::string_view message, std::string_view signature) {
    const Key key = ReadKey(publicKey, &EVP_PKEY_new_raw_public_key);
    const Context context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The key and context are tested before use. A malformed key, a library failure and a wrong
    // signature all give false, without an exception to tell them apart.
    return key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), BytesOf(signature), signature.size(), BytesOf(message), message.size()) == 1;
}

}  // namespace Zarn::Platform
