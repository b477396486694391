/*
 * Runs a packed game from its start to its end. Play checks the options before it opens the
 * package and the storage, then opens a display, loads the first scene and stays in the engine's
 * loop until something asks it to quit. A signal and the frame limit both do so through
 * RequestQuit, so either way the loop returns normally and the screenshot can still be saved while
 * the engine exists.
 */
#include "player/Player.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <csignal>

#include "core/Shell.h"
#include "net/sdk/AbroadSdkHelper.h"
#include "net/sdk/StandInActivity.h"
#include "platform/assets/Resources.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/device/Device.h"
#include "platform/device/Package.h"
#include "platform/device/display/Display.h"
#include "platform/device/display/Screen.h"
#include "platform/render/Graphics.h"
#include "platform/scene/loop/Engine.h"
#include "startup/AllTypes.h"

namespace Zarn::Player {
namespace {

/// While it exists, SIGINT and SIGTERM ask the engine to quit. Afterwards they are ignored, as the app is ending.
class QuitOnSignals {
public:
    explicit QuitOnSignals(Engine& engine) {
        // The pointer is set before the handlers are installed, so a signal that arrives at once
        // already finds the engine.
        s_engine = &engine;
        for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, &RequestQuit);
        // Writing to a closed pipe or socket then fails with an error instead of ending the
        // process.
        std::signal(SIGPIPE, SIG_IGN);
    }
    // Only the pointer is cleared. The handlers stay installed, and a late signal finds null and
    // does nothing.
    ~QuitOnSignals() { s_engine = nullptr; }

private:
    static void RequestQuit(int) {
        if (Engine* engine = s_engine) engine->RequestQuit();
    }

    static inline std::atomic<Engine*> s_engine{nullptr};
};

struct FrameLimit : EngineService {
    int framesLeft = 0;

    void OnPhase(FramePhase phase) override {
        // With framesLeft at 3, the Render phases count 2, 1, 0 and the third one asks to quit.
        // Play creates this service only for a limit above 0.
        if (phase == FramePhase::Render && --framesLeft == 0) Engine::Current().RequestQuit();
    }
};

void SetScreenSize(const std::string& size) {
    std::vector<int> sides;
    for (const std::string_view side : Strings::Split(size, 'x')) {
        int pixels = 0;
        const auto [end, error] = std::from_chars(side.data(), side.data() + side.size(), pixels);
        // A side that is not wholly a number or is above the maximum becomes 0, so that one test
        // after the loop rejects it: 720x12a0 gives 720 and 0. A number too large for an int
        // leaves pixels at 0 as well.
        sides.push_back(end == side.data() + side.size() && pixels <= Screen::kMaxSide ? pixels : 0);
    }
    // The count is tested first, since std::ranges::min needs at least one element.
    if (sides.size() != 2 || std::ranges::min(sides) < 1)
        throw ArgumentError(Format("--size {0}: expected WIDTHxHEIGHT, each from 1 to {1}.", size, Screen::kMaxSide));
    Screen::SetSize(sides[0], sides[1]);
}

// A window that cannot be opened costs only a warning, and the game runs on as if it were
// headless. Graphics starts last, when it is settled whether there is a context.
void OpenDisplay(const Options& options) {
    try {
        if (!options.headless) Display::OpenWindow(Package::settings.identifier);
    } catch (const InvalidOperationError& error) {
        Log::Warning(Format("Running without a window: {0}", error.what()));
    }
    // Without a window, only a screenshot makes drawing worth its time.
    if (!Display::hasContext() && !options.screenshot.empty()) Display::OpenHeadless();
    Graphics::Start();
}

/// Says what the folder is instead, and what makes a package, before its settings file is read.
void CheckIsPackage(const std::filesystem::path& folder) {
    if (const std::string problem = Files::FolderProblem(folder); !problem.empty())
        throw IoError(
            Format("--package {0}: {1}; give the folder that zarn-pack build made.", folder.string(), problem));
    if (!Files::Exists(folder / Package::kSettingsFile)) {
        throw IoError(
            Format("--package {0}: not a package, for it has no {1}; give the folder that zarn-pack build "
                   "made, not the game's source or its content/.",
                   folder.string(), Package::kSettingsFile));
    }
}

void CheckIsStorage(const std::filesystem::path& folder) {
    const std::string problem = Files::FolderProblem(folder);
    // A missing folder passes, and it is recognised by the exact words of FolderProblem, so the
    // two texts must stay the same.
    if (problem == "no such folder") return;
    if (!problem.empty()) {
        throw IoError(Format("--data {0}: {1}; give the device's folder, which is made if it is missing.",
                             folder.string(), problem));
    }
}

/// Found before the game plays, not after its last frame.
void CheckScreenshot(const std::string& file) {
    if (file.empty()) return;
    if (const std::string problem = Files::WriteProblem(file); !problem.empty())
        throw IoError(Format("--screenshot {0}: {1}; give a file that can be written.", file, problem));
}

}  // namespace

void Play(const Options& options) {
    RegisterAllTypes();
    Engine engine;
    // Declared after the engine and so destroyed before it, which takes the pointer from the
    // handlers while the engine is still whole.
    const QuitOnSignals signals(engine);

    SetScreenSize(options.size);
    CheckIsPackage(options.package);
    CheckIsStorage(options.data);
    CheckScreenshot(options.screenshot);
    Package::Open(options.package);
    Device::UseStorage(options.data);
    // This follows Package::Open because the window is opened with the identifier from the
    // package's settings.
    OpenDisplay(options);
    if (options.frames > 0) Engine::Service<FrameLimit>().framesLeft = options.frames;

    StandInActivity::Install();
    AbroadSdkHelper::InstallAtFirstScene();
    if (!Resources::LoadScene(Package::settings.firstScene))
        throw IoError(Format("{0}: the first scene, {1}, cannot be loaded.", options.package.string(),
                             Package::settings.firstScene));
    engine.RunUntilQuit();
    if (!options.screenshot.empty()) Graphics::SaveScreenshot(options.screenshot);
}

}  // namespace Zarn::Player
