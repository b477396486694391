/*
 * Compiles sources into a module, packs it into signed bytes and unpacks those again. Sign and
 * Open mirror each other: a signature of fixed size, then pieces that each follow their length, in
 * the same order on both sides. A change to one side's layout has to be made on the other too.
 */
#include "platform/runtime/ScriptModule.h"

#include <lua.hpp>

#include "platform/base/crypto/Ed25519.h"
#include "platform/runtime/MessageCatalog.h"
#include "platform/runtime/ScriptError.h"

namespace Zarn::Platform {
namespace {

/// What is signed is a row of pieces, each after its length: this tag, the descriptors, then path and bytecode in turn.
constexpr std::string_view kFormatTag = "Zarn script module 1";
// Lengths are stored in four bytes, so a piece must be shorter than 4 GiB.
constexpr std::size_t kLengthBytes = 4;

void AppendPiece(std::string& body, std::string_view piece) {
    // Lowest byte first, whatever the machine's own order: a length of 300 is written as 2C 01 00
    // 00.
    for (std::size_t byte = 0; byte < kLengthBytes; ++byte) body += static_cast<char>(piece.size() >> (8 * byte));
    body += piece;
}

std::string_view Take(std::string_view& rest, std::size_t count) {
    if (count > rest.size()) throw ModuleError("This is not a valid module: it is cut short.");
    // Moves `rest` past the piece and cuts the old view down to it: taking 2 from "abcdef" gives
    // "ab" and leaves "cdef". Both still point into the caller's bytes.
    return std::exchange(rest, rest.substr(count)).substr(0, count);
}

std::string_view TakePiece(std::string_view& rest) {
    const std::string_view prefix = Take(rest, kLengthBytes);
    std::size_t length = 0;
    // The cast to an unsigned byte keeps values from 80 hex up from being sign-extended into the
    // higher bytes.
    for (std::size_t byte = 0; byte < kLengthBytes; ++byte)
        length |= std::size_t{std::uint8_t(prefix[byte])} << (8 * byte);
    return Take(rest, length);
}

/// The debug information stays in, for stack traces.
std::string CompileScript(const std::string& path, std::string_view text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // luaL_loadbufferx, unlike luaL_loadfilex, does not skip the mark itself.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());

    const std::unique_ptr<lua_State, decltype(&lua_close)> state(luaL_newstate(), &lua_close);
    // The "@" makes Lua treat the name as a file's path in messages, and "t" refuses input that is
    // already bytecode. The chunk is only compiled, never run.
    if (luaL_loadbufferx(state.get(), text.data(), text.size(), ("@" + path).c_str(), "t") != LUA_OK)
        throw ModuleError(lua_tostring(state.get(), -1));

    std::string bytecode;
    const lua_Writer append = [](lua_State*, const void* piece, std::size_t size, void* to) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(piece), size);
        return 0;
    };
    lua_dump(state.get(), append, &bytecode, 0);
    return bytecode;
}

}  // namespace

ScriptModule ScriptModule::Compile(const Files& sources) {
    ScriptModule module;
    Files messageFiles;
    for (const auto& [path, text] : sources) {
        if (path.ends_with(".lua")) module.bytecode[path] = CompileScript(path, text);
        if (path.ends_with(".proto")) messageFiles[path] = text;
    }
    // Compiled together after the loop, so that the files can import each other in any order.
    module.messageDescriptors = MessageCatalog::Compile(messageFiles);
    return module;
}

std::string ScriptModule::Sign(std::string_view privateKey) const {
    std::string body;
    AppendPiece(body, kFormatTag);
    AppendPiece(body, messageDescriptors);
    for (const auto& [path, code] : bytecode) {
        AppendPiece(body, path);
        AppendPiece(body, code);
    }
    return Ed25519::Sign(privateKey, body) + body;
}

ScriptModule ScriptModule::Open(std::string_view bytes, std::string_view publicKey) {
    // From here on `bytes` is the signed body alone, lengths included.
    const std::string_view signature = Take(bytes, Ed25519::kSignatureSize);
    if (!Ed25519::Verify(publicKey, bytes, signature))
        throw ModuleError(
            "This is not a valid module: it is damaged, or was signed with another key than the package's.");
    if (TakePiece(bytes) != kFormatTag) throw ModuleError("This is not a valid module: it has another format.");

    ScriptModule module{.messageDescriptors = std::string(TakePiece(bytes))};
    while (!bytes.empty()) {
        // The path is read in a statement of its own: in an assignment C++ evaluates the right
        // side first, which would take the code for the path. The loop ends only at the exact end;
        // 2 stray bytes are too few for a length and raise ModuleError.
        const std::string path(TakePiece(bytes));
        module.bytecode[path] = TakePiece(bytes);
    }
    return module;
}

}  // namespace Zarn::Platform
