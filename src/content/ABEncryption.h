#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Shell.h"

namespace Zarn {

/// What keeps ordinary tools from opening content files. It hides nothing from anyone who tries. Changing any of it
/// makes published content unreadable. Any thread.
class ABEncryption {
public:
    static constexpr std::uint64_t KEY = 0x5A41524E;
    static constexpr std::uint64_t MAX_LENGTH = 251;
    static constexpr std::uint8_t CONFIG_CODE = 0x6B;

    /// Where the data begins in the bundle file of that name.
    static std::uint64_t GetABEncryptionOffSet(std::string_view abName);
    static std::uint64_t GetStringHashCode(std::string_view str);
    /// Scrambles a config file's text, and unscrambles its bytes.
    static std::string Scramble(std::string bytes);

    static void Describe(TypeBuilder<ABEncryption>& type);
};

}  // namespace Zarn
