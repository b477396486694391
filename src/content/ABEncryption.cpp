/*
 * Derives the offset of a bundle's data from a hash of its name, and masks config bytes with a
 * running XOR.
 */
#include "content/ABEncryption.h"

#include <cstdlib>

#include "platform/base/text/Strings.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn {

std::uint64_t ABEncryption::GetABEncryptionOffSet(std::string_view abName) {
    return (GetStringHashCode(abName) + KEY) % MAX_LENGTH;
}

std::uint64_t ABEncryption::GetStringHashCode(std::string_view str) {
    // Unsigned, so that overflow wraps. The end value is read as signed and widened before its
    // sign is dropped, so even the lowest 32-bit value has a positive counterpart. "ab" gives 97 *
    // 31 + 98 = 3105.
    std::uint32_t hash = 0;
    for (const char16_t unit : Strings::ToUtf16(str)) hash = hash * 31 + unit;
    return std::llabs(static_cast<std::int32_t>(hash));
}

std::string ABEncryption::Scramble(std::string bytes) {
    // The mask starts at 107, climbs to 254 and goes on from 0, so the 149th byte is the first to
    // stay as it is. Applying the same sequence again restores the input.
    int mask = CONFIG_CODE % 255;
    for (char& byte : bytes) {
        byte = static_cast<char>(byte ^ mask);
        if (++mask == 255) mask = 0;
    }
    return bytes;
}

void ABEncryption::Describe(TypeBuilder<ABEncryption>& type) {
    type.StaticMethod("GetABEncryptionOffSet", &GetABEncryptionOffSet).AnyThread();
    type.StaticMethod("GetStringHashCode", &GetStringHashCode).AnyThread();
}

}  // namespace Zarn
