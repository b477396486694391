/*
 * Starts the dev server program with one wrong flag, folder, key or port at a time, and expects
 * exit code 2 and a single line of output that names the problem. Servers inside the test process
 * hold real ports for the program to collide with.
 */
#include "devserver/DevServers.h"
#include "platform/base/text/Strings.h"
#include "support/EngineTest.h"
#include "support/Process.h"
#include "support/TestPackage.h"

namespace Zarn::Testing {
namespace {

using DevServerErrorsTest = EngineTest;

TEST_F(DevServerErrorsTest, BadInputGetsOneLineThatSaysWhatToDo) {
    const TestPackage package{TestPackage::SourceFiles{}};
    const std::string program = ProgramPath("zarn-devserver");
    const std::string content = package.content();
    const std::string cipher = std::string("ZARN_CIPHER_KEY=") + TestPackage::kCipherKey;
    // Lives until the test ends, so its ports stay taken while the cases run.
    const DevServer::DevServers taken({.content = content, .cipherKey = TestPackage::kCipherKey});
    const std::string url = taken.loginUrl();
    const std::string login(Strings::Split(Strings::Split(url, ':').back(), '/').front());
    const std::string game = std::to_string(taken.gamePort());

    // Each case has a command, an environment setting and the parts that the output must contain.
    // In the last one the other two ports are 0, any free one, so that the game port alone
    // collides.
    const std::tuple<std::vector<std::string>, std::string, std::vector<std::string>> cases[]{
        {{program}, cipher, {"--content is required", "--help"}},
        {{program, "--content", content, "--bogus"}, cipher, {"--bogus is not a flag", "--help"}},
        {{program, "--content", content}, "ZARN_CIPHER_KEY=", {"key is missing", "set ZARN_CIPHER_KEY"}},
        {{program, "--content", content}, "ZARN_CIPHER_KEY=short", {"not 16 ASCII characters"}},
        {{program, "--content", package / "nowhere"}, cipher, {"--content", "nowhere: no such folder", "zarn-pack"}},
        {{program, "--content", package.order.out}, cipher, {"not a package's content/", "give PACKAGE/content"}},
        {{program, "--content", content, "--login-port", login}, cipher, {"port " + login, "taken", "another port"}},
        {{program, "--content", content, "--login-port", "0", "--content-port", "0", "--game-port", game},
         cipher,
         {"port " + game, "taken", "another port"}},
    };
    for (const auto& [command, setting, parts] : cases) {
        SCOPED_TRACE(command.back() + " with " + setting);
        Process server(command, {setting});
        EXPECT_EQ(server.Wait(), 2);
        // Counts line ends: a usage text or a second message after the first would raise the
        // number.
        EXPECT_EQ(std::ranges::count(server.output(), '\n'), 1) << server.output();
        for (const std::string& part : parts) EXPECT_THAT(server.output(), HasSubstr(part));
    }
}

}  // namespace
}  // namespace Zarn::Testing
