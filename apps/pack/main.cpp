/*
 * Offers two commands, one that makes a key file and one that packs a game. Run parses the
 * arguments, checks the numbers and both keys, registers the types and then builds, so a bad key
 * is reported before any asset is loaded. Errors travel up as exceptions to main, which prints
 * them on one line and returns the exit code for bad input.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <CLI/CLI.hpp>

#include "CommandLine.h"
#include "pack/GameSource.h"
#include "pack/Packer.h"
#include "platform/base/Files.h"
#include "platform/base/crypto/Ed25519.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "startup/AllTypes.h"

namespace {

using namespace Zarn;

constexpr int kExitBadInput = 2;
constexpr std::size_t kCipherKeyLength = 16;

std::string CipherKey() {
    const char* variable = std::getenv("ZARN_CIPHER_KEY");
    // A variable that is set but empty counts as not set, so its message says what to set instead
    // of reporting 0 bytes.
    if (!variable || *variable == 0) {
        throw ArgumentError(
            "ZARN_CIPHER_KEY is not set; set it to the text-cipher key that the login server shares: 16 ASCII "
            "characters.");
    }
    std::string key = variable;
    if (key.size() != kCipherKeyLength) {
        throw ArgumentError(Format(
            "ZARN_CIPHER_KEY holds {0} bytes; the text-cipher key that the login server shares is 16 ASCII characters.",
            key.size()));
    }
    // The size was counted in bytes, so eight two-byte UTF-8 characters would pass it and are
    // caught here. The parameter is unsigned because such a byte is negative as a signed char and
    // would never exceed 0x7F.
    if (std::ranges::any_of(key, [](unsigned char byte) { return byte > 0x7F; })) {
        throw ArgumentError(
            "ZARN_CIPHER_KEY holds a byte beyond ASCII; the text-cipher key that the login server shares is 16 ASCII "
            "characters.");
    }
    return key;
}

std::string PrivateKey(const std::string& file) {
    if (!Files::Exists(file)) Pack::Refuse(file, "No such key file; `zarn-pack keygen FILE` makes one.");
    std::string key = Files::Read(file);
    try {
        // The result is dropped; the call is made because text that is no key raises FormatError
        // here, before the packing starts.
        Ed25519::PublicKeyOf(key);
    } catch (const FormatError&) {
        Pack::Refuse(file, "Not a key that `zarn-pack keygen` made.");
    }
    return key;
}

/// The value of a number flag, which CLI11 would clamp to what its type holds.
template <typename Number>
void TakeNumber(const std::string& flag, const std::string& text, Number& number) {
    // An empty text means that the flag was not given, and the number keeps its default.
    if (text.empty()) return;
    try {
        // The width of the target picks the parser: 3000000000 fits the 64-bit --version, but
        // overflows the int behind --advise or --force.
        number = sizeof(Number) == sizeof(std::int64_t) ? Strings::ParseLong(text) : Strings::ParseInt(text);
    } catch (const OverflowError&) {
        throw ArgumentError(Format("{0} {1} is more than a {2}-bit version holds.", flag, text, 8 * sizeof(Number)));
    } catch (const FormatError&) {
        throw ArgumentError(Format("{0} {1} is not a whole number.", flag, text));
    }
}

int Run(int argc, char** argv) {
    CLI::App app{"Packs a game's source into the package that zarn runs.", "zarn-pack"};
    // Exactly one command must be given, which is why both can store their key path in keyFile.
    app.require_subcommand(1);
    std::string keyFile;
    Pack::Order order;

    CLI::App* keygen = app.add_subcommand("keygen", "Make the key that signs a game's script module");
    keygen->add_option("FILE", keyFile, "Where the private key goes")->required();

    CLI::App* build = app.add_subcommand("build", "Pack SOURCE into OUT; the cipher key comes from ZARN_CIPHER_KEY");
    build->add_option("SOURCE", order.source, "The game's source folder")->required();
    build->add_option("OUT", order.out, "The package; its content/ is what a content server serves")->required();
    build->add_option("--key", keyFile, "The private key")->required();
    std::string version;
    std::string advise;
    std::string force;
    build->add_option("--version", version, "Asset and config version (buildCode x 10^11 + the Unix time)");
    build->add_option("--advise", advise, "Apps with a lower one suggest an update from the store (1)");
    build->add_option("--force", force, "Apps with a lower one insist on an update from the store (0)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& help) {
        // CLI11 reports a request for help as an exception too; exit prints the text and gives 0.
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        throw ArgumentError(
            Apps::ExplainParseError(app, error, "zarn-pack keygen FILE, or zarn-pack build SOURCE OUT --key FILE"));
    }

    if (keygen->parsed()) {
        Pack::GenerateKey(keyFile);
        return EXIT_SUCCESS;
    }
    // The emplace makes the optional hold 0, so it must run only when the flag was given.
    // Otherwise Build would refuse that 0 instead of deriving a version from the time.
    if (!version.empty()) TakeNumber("--version", version, order.version.emplace());
    TakeNumber("--advise", advise, order.advise);
    TakeNumber("--force", force, order.force);
    order.privateKey = PrivateKey(keyFile);
    order.cipherKey = CipherKey();
    // This must be set before Build starts an engine; the 1 makes it override a value from the
    // environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // Sounds are decoded to check them, never played.
    RegisterAllTypes();
    std::printf("zarn-pack: %s\n", Pack::Build(order).Summary().c_str());
    return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zarn-pack: %s\n", Strings::Replace(error.what(), "\n", " ").c_str());
        return kExitBadInput;
    }
}
