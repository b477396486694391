#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Zarn::Platform {

/// A game's compiled scripts and message descriptions, as they travel: an Ed25519 signature, then everything else.
/// Damaged bytecode crashes an interpreter, so nothing is read before the signature has been checked.
struct ScriptModule {
    /// By path below the scripts folder, such as "ui/Bag.lua".
    using Files = std::map<std::string, std::string>;

    Files bytecode;
    std::string messageDescriptors;  ///< An encoded `FileDescriptorSet`, imports first.

    /// Compiles the .lua and .proto files among `sources`; the latter may import the messages that the program has
    /// built in. Raises `ModuleError` with the file and line. The same sources give the same bytes.
    static ScriptModule Compile(const Files& sources);
    std::string Sign(std::string_view privateKey) const;
    /// Raises `ModuleError` unless `bytes` were signed with the private half of `publicKey`.
    static ScriptModule Open(std::string_view bytes, std::string_view publicKey);
};

}  // namespace Zarn::Platform
