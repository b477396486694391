/*
 * Reads the command line into Options, hands them to Play and turns the outcome into an exit code:
 * 0 after a normal run or a request for help, and 2 when the arguments are wrong or Play raises an
 * error.
 */
#include <cstdio>
#include <limits>

#include <CLI/CLI.hpp>

#include "CommandLine.h"
#include "platform/base/text/Strings.h"
#include "player/Player.h"

int main(int argc, char** argv) {
    constexpr int kExitBadInput = 2;
    Zarn::Player::Options options;
    CLI::App app("Runs a game that zarn-pack has packed. Escape is the back key.", "zarn");
    app.add_option("--package", options.package, "The folder that zarn-pack built")->required();
    app.add_option("--data", options.data, "The device: downloads, logs and preferences go here")->required();
    app.add_flag("--headless", options.headless, "Open no window");
    app.add_option("--size", options.size, "The screen, in pixels")->type_name("WxH")->capture_default_str();
    // The range is checked only for a value that was given, so the default 0, which means no
    // limit, remains while --frames 0 is refused.
    app.add_option("--frames", options.frames, "Quit after this many frames")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    app.add_option("--screenshot", options.screenshot, "Save the last frame")->type_name("FILE.png");

    // The order of the handlers matters: CallForHelp is a ParseError, and that is a
    // std::exception, so the narrower type must come first.
    try {
        app.parse(argc, argv);
        Zarn::Player::Play(options);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "zarn: %s\n",
                     Zarn::Apps::ExplainParseError(app, error, "zarn --package DIR --data DIR").c_str());
        return kExitBadInput;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zarn: %s\n", Zarn::Platform::Strings::Replace(error.what(), "\n", " ").c_str());
        return kExitBadInput;
    }
}
