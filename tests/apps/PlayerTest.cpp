/*
 * Runs the zarn player as a separate process on a tiny package whose one scene is a camera with a
 * red background. The fixture packs it once for each test, and Command puts the program and its
 * two required folders before the flags a test adds. The tests then judge the player from outside,
 * by its exit status, its output and the picture it saves.
 */
#include <csignal>

#include "platform/assets/Image.h"
#include "platform/base/Files.h"
#include "platform/base/text/Strings.h"
#include "support/PixelTest.h"
#include "support/Process.h"
#include "support/Stage.h"
#include "support/TestPackage.h"

namespace Zarn::Testing {
namespace {

class PlayerTest : public EngineTest {
protected:
    // Nothing but the camera is in the scene, so each pixel of a frame should be the background's
    // red. The package must be built here, before a test starts the player on it.
    PlayerTest() {
        package.Add(
            {{"app.json", R"({"identifier": "test.player", "version": "1", "buildCode": 1, "firstScene": "Red"})"},
             {"resources/Red.scene.json", R"([{"name": "Eye", "Camera": {"backgroundColor": "#FF0000"}}])"}});
        package.Build();
    }

    // The list is taken by value, as the five leading parts are put in front of the test's own
    // flags. The program has to be the first part, because that is what gets run.
    std::vector<std::string> Command(std::vector<std::string> flags) const {
        flags.insert(flags.begin(), {ProgramPath("zarn"), "--package", package.order.out, "--data", package.storage()});
        return flags;
    }

    TestPackage package;
};

TEST_F(PlayerTest, SavesTheLastFrameOfTheFirstScene) {
    // The sides differ, so a width and height that changed places would show. The frame limit ends
    // the run by itself; without it Wait would not return.
    Process player(Command({"--headless", "--size", "64x32", "--frames", "3", "--screenshot", package / "shot.png"}));
    ASSERT_EQ(player.Wait(), 0) << player.output();
    const Image image = Image::FromPng(Files::Read(package / "shot.png"));
    EXPECT_EQ(std::pair(image.width, image.height), std::pair(64, 32));
    EXPECT_THAT(image.GetPixel(5, 5), LooksLike(kRed));
}

// With no frame limit only the signal ends the player. A status of 0 shows that it caught the
// signal and left by its normal way out, for the default action of either signal would kill it.
TEST_F(PlayerTest, RunsWithoutADisplayAndQuitsInOrderOnASignal) {
    for (const int signal : {SIGINT, SIGTERM}) {
        Process player(Command({}), {"SDL_VIDEODRIVER=dummy"});
        // The signal is sent only after this line is seen, so that it meets a player that is up
        // and not one still starting.
        ASSERT_TRUE(player.WaitForOutput("Running without a window")) << player.output();
        player.Signal(signal);
        EXPECT_EQ(player.Wait(), 0) << player.output();
    }
}

TEST_F(PlayerTest, AnswersBadInputWithOneLine) {
    const ClosedFolder closed;
    // This package lies inside the closed folder for the runs as an ordinary user, so that the
    // package can be opened and the refusal comes from the place under test.
    std::filesystem::copy(package.order.out, closed / "package", std::filesystem::copy_options::recursive);
    // Cases with a wrong --package or --data spell out the whole command, as Command would already
    // have given the good folders. The others add a bad flag to a command that works.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {Command({"--size", "64"}), "--size 64"},
        {Command({"--size", "64x0"}), "--size 64x0"},
        {Command({"--frames", "-1"}), "--frames"},
        {{ProgramPath("zarn"), "--package", package / "nowhere", "--data", package.storage()},
         "nowhere: no such folder"},
        {{ProgramPath("zarn")}, "--package is required; run zarn --package DIR --data DIR, and see zarn --help."},
        {Command({"--bogus"}), "--bogus is not a flag of zarn"},
        {{ProgramPath("zarn"), "--package", package.order.out, "--data", package.order.source / "app.json"},
         "app.json: a file, not a folder"},
        {{ProgramPath("zarn"), "--package", package.order.source, "--data", package.storage()},
         "not a package, for it has no package.json; give the folder that zarn-pack build made"},
        {{ProgramPath("zarn"), "--package", package.order.source / "app.json", "--data", package.storage()},
         "app.json: a file, not a folder; give the folder that zarn-pack build made"},
        {AsOrdinaryUser({ProgramPath("zarn"), "--package", closed.path(), "--data", closed / "device"}),
         closed.path().string() + ": cannot be read: Permission denied; give the folder that zarn-pack build made"},
        {AsOrdinaryUser({ProgramPath("zarn"), "--package", closed / "package", "--data", closed.path()}),
         "closed: cannot be read: Permission denied; give the device's folder"},
        // Without --frames the game would play until it is stopped.
        {Command({"--screenshot", package.order.source}),
         "--screenshot " + package.order.source.string() + ": a folder, not a file"},
        {Command({"--screenshot", package.order.source / "app.json" / "shot.png"}), "app.json is a file, not a folder"},
        {AsOrdinaryUser({ProgramPath("zarn"), "--package", closed / "package", "--data", closed / "device",
                         "--screenshot", closed / "shot.png"}),
         "shot.png: cannot be written: Permission denied"},
        // A place that takes no new file whoever asks, root included.
        {Command({"--screenshot", "/proc/zarn-shot.png"}), "/proc/zarn-shot.png: cannot be written: "}};
    for (const auto& [command, reason] : cases) {
        Process player(command);
        EXPECT_EQ(player.Wait(), 2);
        // One line with its line end splits into two parts, the line and an empty rest. A second
        // line would give three.
        EXPECT_THAT(Strings::Split(player.output(), '\n').size(), 2) << player.output();
        EXPECT_THAT(player.output(), HasSubstr(reason));
    }
}

}  // namespace
}  // namespace Zarn::Testing
