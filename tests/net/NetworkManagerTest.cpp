/*
 * Drives the game connection against a RawPeer, whose raw bytes the tests write themselves.
 * Connection codes collect in one list and replies in another; a test steps the engine until a
 * list has grown and then compares it whole, so an extra event fails it too. Some tests skip the
 * socket and call the manager's callbacks: the Async ones queue for the next frame, the Sync ones
 * act at once. Waiting is measured on the engine's clock, apart from the sockets' own time-outs.
 */
#include <filesystem>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "core/NotifyObserver.h"
#include "net/NetworkManager.h"
#include "net/protocol/Parser.h"
#include "platform/base/text/Format.h"
#include "support/EngineTest.h"
#include "support/RawPeer.h"
#include "support/TestPackage.h"

namespace Zarn::Testing {
namespace {

using namespace std::string_literals;
using enum NetworkManager::GameNetState;

// One text with two places to fill and one empty text; a code such as 999 is missing from the
// table.
const TestPackage::SourceFiles kErrorTable{{"tables/ErrorCode.json", R"({"501": "Need{0}of{1}", "502": ""})"}};

class NetworkManagerTest : public EngineTest {
protected:
    void SetUp() override {
        net.onConnectStateChanged.Add([this](int code) { codes.push_back(code); });
    }

    // Takes the code 1 of the new connection out of the list, so a test starts with codes empty
    // and sees just what happens afterwards.
    void Connect() {
        codes.clear();
        net.ConnectGameServer("127.0.0.1", peer.port());
        peer.Accept();
        ASSERT_TRUE(engine.RunUntil([&] { return !codes.empty(); }));
        ASSERT_THAT(std::exchange(codes, {}), ElementsAre(1));
    }
    NetworkManager::ReplyCallback Note(const std::string& who) {
        return [=, this](const MNet::Payload& data) {
            // A missing payload is noted as "none" and an empty one as nothing, so the two can be
            // told apart.
            heard.push_back(who + ":" + std::string(data ? AsText(*data) : "none"));
        };
    }
    void Request(int recmd, NetworkManager::ReplyCallback call) {
        // The request's number is one below that of its reply: Request(2) sends command 1 and
        // waits for 2.
        net.SendNetData(recmd - 1, "Test", {}, recmd, std::move(call));
    }
    void AwaitHeard(std::size_t count) {
        ASSERT_TRUE(engine.RunUntil([&] { return heard.size() >= count; }));
    }

    RawPeer peer;
    NetworkManager& net = NetworkManager::Inst();
    std::vector<int> codes;
    std::vector<std::string> heard;
};

TEST_F(NetworkManagerTest, RepliesReachTheResidentsAndThenTheOldestRequestThroughAnyCutAndPastGarbage) {
    Connect();
    // Pushed with 1, a callback stays and hears each reply, while a request's callback is used up
    // by one.
    net.PushNetCall(2, Note("resident"), 1);
    Request(2, Note("first"));
    Request(2, Note("second"));
    const std::string large(20'000, 'x');
    const std::string withoutPayload = RawPeer::Failure(2, 200);
    // Written byte by byte, so headers and bodies are cut at each place. The frame of two 0xFF
    // bytes is no message, and the 200 without a payload reaches nobody; neither may use up the
    // second request, which still gets the large reply.
    for (const char byte : RawPeer::Reply(2, "") + "\2\0\0\0\xFF\xFF"s + withoutPayload) peer.Write({&byte, 1});
    peer.Write(RawPeer::Reply(2, large));
    AwaitHeard(4);
    EXPECT_THAT(heard, ElementsAre("resident:", "first:", "resident:" + large, "second:" + large));
    EXPECT_THAT(codes, IsEmpty());
}

TEST_F(NetworkManagerTest, WhatWasSentBeforeACloseArrivesWholeAndInOrder) {
    Connect();
    std::string expected;
    // The payloads grow from 100 to 20,000 bytes, about 2 MB together, so much is still waiting to
    // be sent when Close is called.
    for (int cmd = 1; cmd <= 200; ++cmd) {
        const Bytes payload(cmd * 100, static_cast<std::uint8_t>(cmd));
        net.SendNetData(cmd, "Test", payload, 0, {});
        expected += AsText(DB::Parser::MakeHeadData(DB::Parser::ProtoNetData(cmd, payload, "Test", 0)));
    }
    net.Close();
    // Asks for one byte more than expected, so the read ends with the connection and a surplus
    // byte would show. A plain comparison keeps a failure from printing megabytes.
    EXPECT_TRUE(peer.Read(expected.size() + 1) == expected);
}

TEST_F(NetworkManagerTest, EveryWayOfLosingTheConnectionIsOneDisconnection) {
    // The peer hangs up between frames, then after a header and three bytes of its body. The other
    // two are bare headers with lengths the client must refuse: 0xFFFFFFFF, and 0x04000001, one
    // byte over 64 MiB.
    for (const std::string& last : {""s, RawPeer::Reply(2, "cut").substr(0, 7), "\xFF\xFF\xFF\xFF"s, "\1\0\0\4"s}) {
        Connect();
        EXPECT_EQ(net.gameNetState(), GNS_Connect);
        peer.Write(last);
        // The two four-byte cases are bad lengths, where the client has to end the connection by
        // itself.
        if (last.size() != 4) peer.HangUp();
        ASSERT_TRUE(engine.RunUntil([&] { return !codes.empty(); }));
        // Eleven seconds pass the limit of ten, so a second event from the watchdog would show.
        engine.Run({.seconds = 11, .frameSeconds = 0.25});
        EXPECT_THAT(codes, ElementsAre(5));
        EXPECT_EQ(net.gameNetState(), GNS_None);
    }

    codes.clear();
    // The temporary peer is gone at the end of this statement, so nothing listens on its port any
    // more.
    const int closedPort = RawPeer().port();
    net.ConnectGameServer("127.0.0.1", closedPort);
    ASSERT_TRUE(engine.RunUntil([&] { return !codes.empty(); }));
    EXPECT_THAT(codes, ElementsAre(5));
}

TEST_F(NetworkManagerTest, ANewConnectClosesTheOldClientAndForgetsItsEvents) {
    Connect();
    // Queued but not yet handled, since no frame runs before the next connect, which has to drop
    // it.
    net.AsyncNetEventCallback(MNet::NetEventCode::NEC_DISCONNECTION, "");
    RawPeer other;
    net.ConnectGameServer("127.0.0.1", other.port());
    EXPECT_EQ(peer.Read(1), "");
    peer.HangUp();
    // The new peer never calls Accept; the system completes a connection to a listening socket
    // without it.
    ASSERT_TRUE(engine.RunUntil([&] { return !codes.empty(); }));
    EXPECT_THAT(codes, ElementsAre(1));
}

TEST_F(NetworkManagerTest, AConnectAfterAnExitIsAnnouncedAsARenewal) {
    for (const std::string& key :
         {NotifyObserver::Notify_First_Connect_Success, NotifyObserver::Notify_Anew_Connect_Success}) {
        NotifyObserver::Inst().registerObserver(key, [=, this](const Values&) { heard.push_back(key); });
    }
    Connect();
    // After this event the next connect counts as a renewal: it sets GNS_Reconnect and notifies
    // under the other key.
    net.SyncNetEventCallback(6, "");
    Connect();
    EXPECT_EQ(net.gameNetState(), GNS_Reconnect);
    EXPECT_THAT(heard, ElementsAre("Notify_First_Connect_Success", "Notify_Anew_Connect_Success"));
    net.SyncNetEventCallback(4, "");
    EXPECT_EQ(log.TakeErrors("NetErrorCode:4"), 1);
}

TEST_F(NetworkManagerTest, SilenceShowsTheMaskAndTimesOutOnceNotCountingPauses) {
    Connect();
    net.beginSend = [&] { heard.push_back("mask"); };
    net.endSend = [&](NetworkManager::NetworkState) { heard.push_back("end"); };
    const auto pauseAMinute = [&] {
        engine.SetPaused(true);
        engine.Frame(60);
        engine.SetPaused(false);
    };
    Request(2, Note("late"));
    engine.Frame(0.09);
    EXPECT_THAT(heard, IsEmpty());
    // The wait is now 9.09 s. The paused minute adds nothing, 0.9 s more makes 9.99 s, still
    // within the limit, and the last 0.1 s passes it.
    engine.Frames(9, 1);
    pauseAMinute();
    engine.Frame(0.9);
    EXPECT_THAT(codes, IsEmpty());
    engine.Frame(0.1);
    EXPECT_THAT(codes, ElementsAre(2)) << "The limit is 10 s unless script code sets another.";
    pauseAMinute();
    // Twenty more seconds without a reply must not report the same wait again.
    engine.Frames(20, 1);
    EXPECT_THAT(codes, ElementsAre(2));

    // A request that has timed out is still queued, so its late reply reaches it, and the wait
    // ends after that.
    peer.Write(RawPeer::Reply(2, "x"));
    AwaitHeard(3);
    EXPECT_THAT(heard, ElementsAre("mask", "late:x", "end"));
}

TEST_F(NetworkManagerTest, TheMaskIsSetForTheWholeWaitAndShowsAfterItsDelay) {
    Connect();
    net.waitMaskDelay = 0.5f;
    net.setNetMask = [&](bool shown) { heard.push_back(shown ? "mask set" : "mask cleared"); };
    net.beginSend = [&] { heard.push_back("mask shown"); };
    Request(2, Note("reply"));
    EXPECT_THAT(heard, ElementsAre("mask set"));
    // Still below the delay of 0.5 s; the next frame brings the wait to 0.55 s.
    engine.Frame(0.45);
    EXPECT_THAT(heard, ElementsAre("mask set"));
    engine.Frame(0.1);
    EXPECT_THAT(heard, ElementsAre("mask set", "mask shown"));

    peer.Write(RawPeer::Reply(2, "x"));
    AwaitHeard(4);
    EXPECT_THAT(heard, ElementsAre("mask set", "mask shown", "reply:x", "mask cleared"));
}

TEST_F(NetworkManagerTest, AFramesConnectionEventsAreHandledBeforeItsReplies) {
    net.onConnectStateChanged.Add([this](int code) { heard.push_back("event " + std::to_string(code)); });
    // Sent without a client, the request simply waits in the queue, so this test needs no
    // connection.
    Request(2, Note("reply"));
    // The reply arrives first, but the connect that it came through must be known when it is handled.
    net.AsyncNetDataCallback("x", 2, 200, {});
    net.AsyncNetEventCallback(MNet::NetEventCode::NEC_CONNECT_SUCCESS, "");
    engine.Frame();
    EXPECT_THAT(heard, ElementsAre("event 1", "reply:x"));
}

TEST_F(NetworkManagerTest, TheSocketTimeoutsNeverEndAConnectionToAQuietServer) {
    net.maxWaitTime = 1.05f;  // The sockets then give up after 50 ms.
    Connect();
    Request(2, Note("late"));
    // On a clock that stands still, only the sockets' own time-outs could end the connection.
    engine.Idle(0.3);
    // The idle time of 0.3 s was six times the sockets' 50 ms.
    ASSERT_THAT(codes, IsEmpty());

    peer.Write(RawPeer::Reply(2, "x"));
    AwaitHeard(1);
    EXPECT_THAT(heard, ElementsAre("late:x"));
    EXPECT_THAT(codes, IsEmpty());
}

/// How long the connection to `port` lets sent bytes stay unacknowledged before it fails, in milliseconds.
int SendTimeoutOfConnectionTo(int port) {
    // Linux lists the open descriptors of the process here, which finds the client's socket
    // without access to the client.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int descriptor = std::stoi(entry.path().filename().string());
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        // Files and unconnected sockets fail in getpeername and are skipped. The peer's accepted
        // end does not match either, as its remote port is the client's own.
        if (getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &size) != 0 || peer.sin_family != AF_INET ||
            ntohs(peer.sin_port) != port)
            continue;
        int milliseconds = -1;
        socklen_t length = sizeof milliseconds;
        getsockopt(descriptor, IPPROTO_TCP, TCP_USER_TIMEOUT, &milliseconds, &length);
        return milliseconds;
    }
    return -1;
}

TEST_F(NetworkManagerTest, TheSocketsGiveUpASecondBeforeTheWatchdog) {
    Connect();
    // The default limit of 10 s less one second; below, 3.5 s less one gives 2500.
    EXPECT_EQ(SendTimeoutOfConnectionTo(peer.port()), 9000);

    // Each connection to a peer of its own, so that the one being closed is not taken for it.
    RawPeer other;
    // Set before connecting, because the new connection takes its time-out from this value.
    net.maxWaitTime = 3.5f;
    net.ConnectGameServer("127.0.0.1", other.port());
    other.Accept();
    ASSERT_TRUE(engine.RunUntil([&] { return !codes.empty(); }));
    EXPECT_EQ(SendTimeoutOfConnectionTo(other.port()), 2500);
}

TEST_F(NetworkManagerTest, ARequestSentFromAReplyCallbackHasNoWaitOfItsOwn) {
    Connect();
    net.beginSend = [&] { heard.push_back("mask"); };
    Request(2, [&](const MNet::Payload&) {
        heard.push_back("answered");
        // Sent while a reply is being handled, this request starts neither the mask nor the
        // watchdog, so eleven silent seconds bring no event.
        Request(4, Note("unanswered"));
    });
    peer.Write(RawPeer::Reply(2, "x"));
    AwaitHeard(1);
    engine.Run({.seconds = 11, .frameSeconds = 0.25});
    EXPECT_THAT(heard, ElementsAre("answered"));
    EXPECT_THAT(codes, IsEmpty());
}

TEST_F(NetworkManagerTest, ARequestWithoutAClientStaysQueuedUntilItIsAnsweredOrDropped) {
    Request(1002, Note("kept"));
    Request(1004, Note("popped"));
    net.PopNetCall(MainNet::CreateRoleRs);
    net.PushNetCall(7, [&](const MNet::Payload&) { net.DestroyWithData(); }, 1);
    net.PushNetCall(8, Note("destroyed"), 1);
    // Longer than the limit, yet no time-out is reported while there is no client.
    engine.Frames(11, 1);
    // 1004 was popped, so nobody hears it. The first 1002 is heard and uses up its request, so the
    // second is not. The callback for 7 clears the manager while the frame's replies are being
    // handled, so 8 reaches nobody.
    for (const int cmd : {1004, 1002, 1002, 7, 8}) net.AsyncNetDataCallback("x", cmd, 200, {});
    engine.Frame();
    EXPECT_THAT(heard, ElementsAre("kept:x"));
    EXPECT_THAT(codes, IsEmpty());
}

TEST_F(NetworkManagerTest, ATypeNameThatIsNotUtf8IsRefusedAtOnceAndCostsNoOtherRequestItsReply) {
    Connect();
    net.netError = [&](const std::string& text, int code) { heard.push_back(Format("{0} {1}", text, code)); };
    Request(2, Note("first"));
    // The refusal happens inside this call, before any frame. It must remove its own callback and
    // not the older one that waits for the same reply number.
    net.SendNetData(1, "Gm\xFFRq", {}, 2, Note("refused"));
    EXPECT_THAT(heard,
                ElementsAre("[cmd=1] The payload's type name is not UTF-8, so nothing was sent. 0", "refused:none"));
    EXPECT_EQ(log.TakeErrors("not UTF-8"), 1);
    peer.Write(RawPeer::Reply(2, "x"));
    AwaitHeard(3);
    EXPECT_EQ(heard[2], "first:x");
}

TEST_F(NetworkManagerTest, TheMessageLibrarysOwnComplaintsAreWarningsInTheLog) {
    Protos::Main::GmRq request;
    request.set_cmd("\xFF");
    // The library complains about the invalid byte but still serializes the message; the complaint
    // has to end up in the log.
    EXPECT_FALSE(request.SerializeAsString().empty());
    EXPECT_THAT(log.Take(LogKind::Warning), Contains(HasSubstr("protobuf: String field 'GmRq.cmd'")));
}

TEST_F(NetworkManagerTest, AFailedReplyGetsItsTextFromTheTable) {
    const TestPackage package{kErrorTable};
    Connect();
    net.netError = [&](const std::string& text, int) { heard.push_back(text); };
    // Each row gives the text that netError hears and a part of the logged entry. With 501 and
    // "3", "x" the places are filled to "Need3ofx"; with one parameter too few the text stays as
    // it is. An empty text falls back to the log line, and an unknown code to its number.
    const struct {
        int code;
        std::vector<std::string> params;
        const char* text;
        const char* logged;
    } cases[] = {
        {501, {"3", "x"}, "Need3ofx", "[cmd=2] errCode:501Need3ofx"},
        {501, {"3"}, "Need{0}of{1}", "[NetworkMgr - ERROR] (Command:2) ErrorCode:501 's param error"},
        // Text in another encoding, which a protobuf string field would refuse along with the whole frame.
        {501, {"\xb4\xed\xce\xf3", "x"}, "Need\uFFFD\uFFFD\uFFFD\uFFFDofx", "Need\uFFFD\uFFFD\uFFFD\uFFFDofx"},
        {502, {}, "[cmd=2] errCode:502", "[cmd=2] errCode:502"},
        {999, {}, "ErrorCode:999", "[cmd=2] errCode:999ErrorCode:999"},
    };
    for (const auto& each : cases) {
        heard.clear();
        Request(2, Note("request"));
        peer.Write(RawPeer::Failure(2, each.code, each.params));
        AwaitHeard(2);
        EXPECT_THAT(heard, ElementsAre(each.text, "request:none"));
        EXPECT_EQ(log.TakeErrors(each.logged), 1) << each.logged;
    }
}

TEST_F(NetworkManagerTest, AThrowingListenerDoesNotCostARequestItsReply) {
    const TestPackage package{kErrorTable};
    net.netError = [](const std::string&, int) { throw Error("listener failed"); };
    net.PushNetCall(2, [](const MNet::Payload&) { throw Error("listener failed"); }, 1);
    Request(2, Note("first"));
    Request(2, Note("second"));
    net.SyncNetDataCallback(std::nullopt, 2, 999, {});
    net.SyncNetDataCallback(ToBytes("x"), 2, 200, {});
    EXPECT_THAT(heard, ElementsAre("first:none", "second:x"));
    // The resident throws for both replies and netError once, for the failed one.
    EXPECT_EQ(log.TakeErrors("listener failed"), 3);
    EXPECT_EQ(log.TakeErrors("errCode:999"), 1);
}

// Not a row of the test above: netError needs the table, and a run reads the resource list of one package only.
TEST_F(NetworkManagerTest, AnErrorTableThatCannotBeReadDoesNotCostARequestItsReply) {
    // This package has no tables at all, so looking up the text for 999 fails while the first
    // request is being answered.
    const TestPackage package{TestPackage::SourceFiles{}};
    Request(2, Note("first"));
    Request(2, Note("second"));
    net.SyncNetDataCallback(std::nullopt, 2, 999, {});
    net.SyncNetDataCallback(ToBytes("x"), 2, 200, {});
    EXPECT_THAT(heard, ElementsAre("first:none", "second:x"));
    EXPECT_EQ(log.TakeErrors("There is no table ErrorCode."), 1);
}

}  // namespace
}  // namespace Zarn::Testing
