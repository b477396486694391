/*
 * Checks key derivation against a published example, then signs a message with a fresh key and
 * verifies it with one part changed at a time. Bad input to PublicKeyOf throws, whereas Verify
 * answers false.
 */
#include <gtest/gtest.h>

#include "platform/base/Errors.h"
#include "platform/base/crypto/Ed25519.h"

namespace Zarn::Platform {
namespace {

TEST(Ed25519Test, DerivesThePublicKeyOfTheStandardsFirstExample) {
    // The line break after the key is accepted, as in a key read from a text file.
    EXPECT_EQ(Ed25519::PublicKeyOf("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60\n"),
              "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
    EXPECT_THROW(Ed25519::PublicKeyOf(std::string(64, 'x')), FormatError);
}

TEST(Ed25519Test, AcceptsOnlyTheSignedMessageUnderItsOwnKey) {
    const std::string key = Ed25519::GeneratePrivateKey();
    const std::string publicKey = Ed25519::PublicKeyOf(key);
    const std::string signature = Ed25519::Sign(key, "module");

    EXPECT_TRUE(Ed25519::Verify(publicKey, "module", signature));
    EXPECT_FALSE(Ed25519::Verify(publicKey, "modulE", signature));
    // The signature is one character short here, which must count as a mismatch and not raise an
    // error.
    EXPECT_FALSE(Ed25519::Verify(publicKey, "module", signature.substr(1)));
    EXPECT_FALSE(Ed25519::Verify("", "module", signature));
    EXPECT_FALSE(Ed25519::Verify(Ed25519::PublicKeyOf(Ed25519::GeneratePrivateKey()), "module", signature));
}

}  // namespace
}  // namespace Zarn::Platform
