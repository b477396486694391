/*
 * Runs the dev server program as a separate process and talks to it as a game would: over HTTP for
 * content and login, and through NetworkManager for the game connection. The first line that the
 * program prints gives the addresses, and the lines after it log the requests, so the test reads
 * its output both to find the servers and to know when a request is finished. A second test feeds
 * the program bad input and checks its one-line answers.
 */
#include <csignal>

#include "content/ContentFiles.h"
#include "core/json/Jn.h"
#include "devserver/DevServers.h"
#include "net/NetworkManager.h"
#include "net/login/LoginAES.h"
#include "net/protocol/MainNet.h"
#include "net/protocol/Protos.h"
#include "platform/base/Files.h"
#include "platform/base/text/Strings.h"
#include "platform/device/Package.h"
#include "platform/web/http/WebRequest.h"
#include "support/EngineTest.h"
#include "support/Process.h"
#include "support/TestPackage.h"

namespace Zarn::Testing {
namespace {

// Gives each test a small content folder and the same cipher key on both sides of the connection.
class DevServerTest : public EngineTest {
protected:
    DevServerTest() {
        Files::Write(folder / "content/news.txt", "hello");
        Files::Write(folder / "content" / ContentFiles::kVersions, "1");
        // For the LoginAES calls in this process; the program gets the same key through the
        // setting in cipher.
        Package::settings.cipherKey = TestPackage::kCipherKey;
    }

    static std::vector<std::string> Command(std::vector<std::string> flags) {
        flags.insert(flags.begin(), ProgramPath("zarn-devserver"));
        return flags;
    }
    /// On free ports: the machine may be running the usual ones.
    static std::vector<std::string> Serving(const std::filesystem::path& content) {
        return Command({"--content", content, "--login-port", "0", "--content-port", "0", "--game-port", "0"});
    }

    const std::string cipher = std::string("ZARN_CIPHER_KEY=") + TestPackage::kCipherKey;
    const TempFolder folder;
};

/// "Serving: login URL, content URL, game port N" gives the three.
struct Addresses {
    std::string login;
    std::string content;
    int gamePort = 0;

    static Addresses From(const std::string& output) {
        // Request lines may already follow, so the rest of the output is ignored.
        const std::string_view line = Strings::Split(output, '\n').front();
        const std::vector<std::string_view> words = Strings::Split(line, ' ');
        // Split at spaces, the line has eight words: "Serving:", "login", a URL, "content", a URL,
        // "game", "port" and the number. Hence the indexes 2, 4 and 7 below.
        if (words.size() != 8 || words[0] != "Serving:") throw Error("Not the line that starts serving: " + output);
        // Cuts the comma that follows each URL in the line.
        const auto url = [](std::string_view word) { return std::string(word.substr(0, word.size() - 1)); };
        return {url(words[2]), url(words[4]), Strings::ParseInt(words[7])};
    }
};

TEST_F(DevServerTest, ServesContentLoginAndGameAndLogsEachRequestUntilASignal) {
    // Gets no cipher key, and must still answer and exit with 0.
    Process help(Command({"--help"}));
    EXPECT_EQ(help.Wait(), 0);
    EXPECT_THAT(help.output(), HasSubstr("--content"));
    EXPECT_THAT(help.output(), HasSubstr("\"@cmd fail CODE PARAMS...\""));

    Process servers(Serving(folder / "content"), {cipher});
    ASSERT_TRUE(servers.WaitForOutput("game port")) << servers.output();
    const Addresses at = Addresses::From(servers.output());

    // The content URL ends in a slash, so a file's name can simply be appended.
    const auto news = WebRequest::Get(at.content + "news.txt");
    news->Wait();
    EXPECT_EQ(news->text(), "hello");
    // Each line is written once its reply has gone, so the next request waits for it to keep them in order.
    ASSERT_TRUE(servers.WaitForOutput("GET /news.txt 200")) << servers.output();
    // The login URL already carries the gate/ folder, which is why the log shows the path as
    // /gate/google/order.
    const auto order = WebRequest::Post(at.login + "google/order", LoginAES::AESEncrypt("{}"), "application/json");
    order->Wait();
    // The reply is JSON around encrypted JSON: the outer "data" string is decrypted and then
    // parsed in its turn.
    const Json accepted = Json::Parse(LoginAES::Decrypt(Jn::ToString(Json::Parse(order->text()), "data")));
    EXPECT_EQ(Jn::ToString(accepted, "orderId"), "dev-1");
    ASSERT_TRUE(servers.WaitForOutput("POST /gate/google/order 200")) << servers.output();

    NetworkManager& net = NetworkManager::Inst();
    std::optional<std::string> list;
    // Added before ConnectGameServer, so that the success cannot be missed. The request is sent
    // from here because it needs the connection.
    net.onConnectStateChanged.Add([&](int code) {
        if (code != static_cast<int>(MNet::NetEventCode::NEC_CONNECT_SUCCESS)) return;
        net.SendNetData(GmCommand::kList, "GmListRq", {}, GmCommand::kListReply, [&](const MNet::Payload& data) {
            // A missing or unreadable reply leaves the list unset, and the wait below then fails
            // instead of comparing rubbish.
            Protos::Main::GmListRs reply;
            if (data && reply.ParseFromString(std::string(AsText(*data)))) list = reply.gmlist();
        });
    });
    net.ConnectGameServer("127.0.0.1", at.gamePort);
    // Waits by running the engine rather than by blocking, since the callbacks above have to be
    // called meanwhile.
    ASSERT_TRUE(engine.RunUntil([&] { return list.has_value(); }));
    EXPECT_THAT(*list, HasSubstr("fail 501 3\t"));
    net.Close();

    // The log line has to be out before the signal, or the shutdown could overtake it.
    ASSERT_TRUE(servers.WaitForOutput("GAME 1011 200")) << servers.output();
    servers.Signal(SIGTERM);
    // Exit code 0 shows that the program handled SIGTERM and ended by itself; a process that the
    // signal kills has no such code.
    EXPECT_EQ(servers.Wait(), 0) << servers.output();
    const std::string output = servers.output();
    // Compares the whole output, so an extra line at shutdown would fail too. The empty last
    // element comes from the final line end: "a\n" splits into "a" and "".
    EXPECT_THAT(Strings::Split(output, '\n'), ElementsAre(HasSubstr("Serving:"), "GET /news.txt 200",
                                                          "POST /gate/google/order 200", "GAME 1011 200", ""));
}

TEST_F(DevServerTest, BadInputGetsOneLineThatSaysWhatToDo) {
    const TestPackage package{TestPackage::SourceFiles{}};
    const std::string program = ProgramPath("zarn-devserver");
    const std::string content = package.content();
    // Holds its ports to the end of the test for the cases that need a taken one.
    const DevServer::DevServers taken({.content = content, .cipherKey = TestPackage::kCipherKey});
    const std::string url = taken.loginUrl();
    const std::string login(Strings::Split(Strings::Split(url, ':').back(), '/').front());
    const std::string game = std::to_string(taken.gamePort());
    const ClosedFolder closed;

    // Each case has a command, a setting and the expected parts of the message. The closed folder
    // is tried as an ordinary user because root may read it regardless of its permissions. 70000
    // lies above 65535, the highest port there is. Two flags that both say 9001 must be refused
    // for being equal, whether or not that port is free.
    const std::tuple<std::vector<std::string>, std::string, std::vector<std::string>> cases[]{
        {{program}, cipher, {"--content is required", "--help"}},
        {{program, "--content", content, "--bogus"}, cipher, {"--bogus is not a flag", "--help"}},
        {{program, "--content", content}, "ZARN_CIPHER_KEY=", {"key is missing", "set ZARN_CIPHER_KEY"}},
        {{program, "--content", content}, "ZARN_CIPHER_KEY=short", {"not 16 ASCII characters"}},
        {{program, "--content", package / "nowhere"}, cipher, {"--content", "nowhere: no such folder", "zarn-pack"}},
        {{program, "--content", package.order.out}, cipher, {"not a package's content/", "give PACKAGE/content"}},
        {{program, "--content", package.content() / ContentFiles::kVersions},
         cipher,
         {"HotVersions.txt: a file, not a folder; give the content/"}},
        {AsOrdinaryUser({program, "--content", closed.path()}),
         cipher,
         {"--content " + closed.path().string() + ": cannot be read: Permission denied; give the content/"}},
        {{program, "--content", content, "--login-port", "9001", "--game-port", "9001"},
         cipher,
         {"--login-port and --game-port are both 9001; give each server a port of its own"}},
        {{program, "--content", content, "--game-port", "70000"}, cipher, {"--game-port", "70000"}},
        {{program, "--content", content, "--login-port", login}, cipher, {"port " + login, "taken", "another port"}},
        {{program, "--content", content, "--login-port", "0", "--content-port", "0", "--game-port", game},
         cipher,
         {"port " + game, "taken", "another port"}},
    };
    for (const auto& [command, setting, parts] : cases) {
        // Names the case in a failure by its last argument and its setting.
        SCOPED_TRACE(command.back() + " with " + setting);
        Process server(command, {setting});
        EXPECT_EQ(server.Wait(), 2);
        EXPECT_EQ(std::ranges::count(server.output(), '\n'), 1) << server.output();
        for (const std::string& part : parts) EXPECT_THAT(server.output(), HasSubstr(part));
    }
}

}  // namespace
}  // namespace Zarn::Testing
