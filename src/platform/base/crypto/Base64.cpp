/*
 * Converts with OpenSSL's block functions, and adds the white space, padding and length checks
 * that decoding needs around them.
 */
#include "platform/base/crypto/Base64.h"

#include <algorithm>

#include <openssl/evp.h>

#include "platform/base/Bytes.h"
#include "platform/base/Errors.h"

namespace Zarn::Platform {

std::string Base64::Encode(std::string_view bytes) {
    // Four letters for each started group of three bytes, plus the zero that OpenSSL appends: 4
    // bytes need 8 + 1.
    Bytes text((bytes.size() + 2) / 3 * 4 + 1);
    const int length = EVP_EncodeBlock(text.data(), ToBytes(bytes).data(), static_cast<int>(bytes.size()));
    return std::string(AsText(text).substr(0, length));
}

std::string Base64::Decode(std::string_view text) {
    Bytes letters = ToBytes(text);
    std::erase_if(letters, [](char letter) { return letter == ' ' || (letter >= '\t' && letter <= '\r'); });
    if (letters.empty()) return {};

    // The library takes "=" for zero bits wherever it stands, and counts them as data.
    const auto padding = std::ranges::count(letters, '=');
    // True when nothing follows the first "=" but more of them; "AB=C" fails.
    const bool paddedAtEnd = padding <= 2 && std::ranges::find(letters, '=') == letters.end() - padding;
    Bytes bytes(letters.size());
    const int length =
        paddedAtEnd ? EVP_DecodeBlock(bytes.data(), letters.data(), static_cast<int>(letters.size())) : -1;
    // Four letters must give three bytes. "TQ==" decodes to 3, of which the 2 for padding are cut,
    // leaving "M".
    if (length < 0 || static_cast<std::size_t>(length) * 4 != letters.size() * 3)
        throw FormatError("The text is not Base64.");
    return std::string(AsText(bytes).substr(0, length - padding));
}

}  // namespace Zarn::Platform
