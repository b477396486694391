/*
 * Runs the engine in a real X11 window on a private Xvfb server and operates it from outside with
 * xdotool. The server must be up and named in the environment before the window opens, and events
 * arrive asynchronously, so the test steps frames until their effect shows.
 */
#include <csignal>
#include <cstdlib>

#include "platform/base/text/Strings.h"
#include "platform/device/display/Display.h"
#include "platform/device/display/HeadlessContext.h"
#include "platform/device/display/Input.h"
#include "platform/device/display/Screen.h"
#include "support/PixelTest.h"
#include "support/Process.h"
#include "support/Stage.h"

// The window system's message bus keeps a buffer until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so";
}

namespace Zarn::Testing {
namespace {

/// A real window on a display server of the test's own.
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        // The driver leaks a few bytes when it is unloaded with the window; a headless context keeps it loaded.
        const HeadlessContext driver;
        // Xvfb prints its display number and a line end once it is ready, so the wait also ensures
        // that the number is complete: "99\n" becomes ":99".
        ASSERT_TRUE(server.WaitForOutput("\n")) << server.output();
        setenv("DISPLAY", (":" + std::string(Strings::Trim(server.output()))).c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    void TearDown() override {
        server.Signal(SIGTERM);
        server.Wait();
        unsetenv("DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }

    // The search waits for the window, and %1 in the actions then stands for it. Actions are split
    // at spaces, so no argument may contain one.
    static void Do(const std::string& actions) {
        std::vector<std::string> command{"xdotool", "search", "--sync", "--name", "Test"};
        for (const std::string_view word : Strings::Split(actions, ' ')) command.emplace_back(word);
        Process tool(command);
        ASSERT_EQ(tool.Wait(), 0) << tool.output();
    }

    // With exec the signal reaches Xvfb itself rather than a shell around it.
    Process server{{"sh", "-c", "exec Xvfb -displayfd 1 -screen 0 400x400x24 -nolisten tcp -noreset 2>/dev/null"}};
};

TEST_F(WindowTest, DeliversClicksKeysAndResizesAndShowsTheFrame) {
    LogWatch log;
    SteppedEngine engine;
    Screen::SetSize(200, 100);
    Display::OpenWindow("Test");
    MakeCamera()->backgroundColor = kRed;
    engine.Frame();

    Do("mousemove --window %1 30 10 click 1");
    ASSERT_TRUE(engine.RunUntil([] { return Input::GetMouseButtonDown(0); }));
    // The tool counts y from the top, Input from the bottom: 100 - 1 - 10 = 89.
    EXPECT_EQ(Input::mousePosition(), (Vector2{30, 89}));

    Do("windowfocus --sync %1");
    // These keys go to whichever window has the focus, hence the step before.
    EXPECT_EQ(Process({"xdotool", "key", "a", "Escape"}).Wait(), 0);
    std::string typed;
    ASSERT_TRUE(engine.RunUntil([&] {
        // Text is collected frame by frame, since the letter may arrive earlier than Escape.
        typed += Input::inputString();
        return Input::GetKeyDown(Key::Escape);
    }));
    EXPECT_EQ(typed, "a");

    Do("windowsize %1 120 150");
    ASSERT_TRUE(engine.RunUntil([] { return Screen::height() == 150; }));
    EXPECT_EQ(CountPixels(kRed), 120 * 150);
}

}  // namespace
}  // namespace Zarn::Testing
