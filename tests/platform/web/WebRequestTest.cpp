/*
 * Sends requests to a test server that can be told to misbehave, and checks the text, file,
 * progress or error that comes out. A request is started first and makes its way while engine
 * frames run, which Done() provides until it has finished; a result is read after that. A reply
 * set with AnswerOnce belongs to the one request that the test sends next.
 */
#include "platform/base/Files.h"
#include "platform/base/crypto/Md5.h"
#include "platform/web/http/WebRequest.h"
#include "support/EngineTest.h"
#include "support/FaultyServer.h"
#include "support/Paths.h"
#include "support/TlsServer.h"

namespace Zarn::Testing {
namespace {

using Reply = FaultyServer::Reply;

class WebRequestTest : public EngineTest {
protected:
    std::shared_ptr<WebRequest> Done(std::shared_ptr<WebRequest> request) {
        EXPECT_TRUE(engine.RunUntil([&] { return request->isDone(); }));
        return request;
    }

    TempFolder folder;
    // Declared after the folder, whose path it is given: members are built in this order and
    // destroyed in reverse.
    FaultyServer server{folder.path()};
};

TEST_F(WebRequestTest, GetsPostsAndSavesOverOneConnection) {
    const std::string bytes(700'000, 'z');
    Files::Write(folder / "a b/100%.bin", bytes);
    // Unescaped, the space and the percent sign would not be valid in an address.
    const std::string url = server.url() + WebRequest::EscapePath("a b/100%.bin");
    EXPECT_EQ(Done(WebRequest::Get(url))->text(), bytes);

    const auto saved = Done(WebRequest::Send({.url = url, .saveTo = folder / "new/copy"}));
    EXPECT_EQ(Files::Read(folder / "new/copy"), bytes);
    EXPECT_EQ(saved->md5(), Md5::Of(bytes));
    EXPECT_EQ(saved->progress(), 1);

    server.AnswerOnce("order", {.body = "taken"});
    EXPECT_EQ(Done(WebRequest::Post(server.url() + "order", "{}", "application/json"))->text(), "taken");
    EXPECT_EQ(server.TakeRequests().back(), "order {}");
    EXPECT_EQ(server.connectionCount(), 1);
}

TEST_F(WebRequestTest, AFailedDownloadSaysWhyAndLeavesNoFile) {
    Files::Write(folder / "secret", "local");
    const std::pair<Reply, const char*> cases[]{
        {{.status = 503, .body = "busy"}, "503"},
        {{.body = "0123456789", .ending = Reply::Cut}, "partial"},
        {{.status = 302, .body = "", .header = "Location: file://" + (folder / "secret").string()}, "protocol"}};
    for (const auto& [reply, reason] : cases) {
        server.AnswerOnce("file", reply);
        EXPECT_THAT(Done(WebRequest::Send({.url = server.url() + "file", .saveTo = folder / "copy"}))->error(),
                    HasSubstr(reason));
        EXPECT_FALSE(Files::Exists(folder / "copy"));
    }

    // Linux lets this device be opened but fails writes to it as on a full disk, so the error
    // comes from saving and not from the network.
    std::filesystem::create_symlink("/dev/full", folder / "full");
    EXPECT_THAT(Done(WebRequest::Send({.url = server.url() + "secret", .saveTo = folder / "full"}))->error(),
                HasSubstr("space"));
}

TEST_F(WebRequestTest, AServerWhoseCertificateNobodyVouchesForIsRefused) {
    const TlsServer impostor("forged");
    const auto request = Done(WebRequest::Get(impostor.url() + "file"));
    EXPECT_THAT(request->error(), HasSubstr("certificate"));
    EXPECT_EQ(request->text(), "");
}

TEST_F(WebRequestTest, ReadsLocalAddressesAlsoBlockingButNeverABarePath) {
    Files::Write(folder / "a#b", "local");
    const auto local = WebRequest::Get("file://" + (folder / "a#b").string());
    // Finishes the request without the test running a frame of the engine.
    local->Wait();
    EXPECT_EQ(local->text(), "local");

    EXPECT_NE(Done(WebRequest::Get(folder / "a#b"))->error(), "");
    EXPECT_NE(Done(WebRequest::Get("file://" + (folder / "missing").string()))->error(), "");
}

TEST_F(WebRequestTest, TimesOutOnTheEnginesClock) {
    server.AnswerOnce("slow", {.body = "0123456789", .ending = Reply::Stall});
    const auto request = WebRequest::Get(server.url() + "slow", 5);
    // Bytes must have arrived, so that what times out is a stalled transfer. After that, 4.9
    // seconds of engine time stay below the limit of 5, and 0.2 more pass it.
    ASSERT_TRUE(engine.RunUntil([&] { return request->progress() > 0; }));
    engine.Frame(4.9);
    EXPECT_FALSE(request->isDone());
    engine.Frame(0.2);
    EXPECT_THAT(Done(request)->error(), HasSubstr("timed out"));
}

}  // namespace
}  // namespace Zarn::Testing
