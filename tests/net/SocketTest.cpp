/*
 * Checks the layers below the network manager: cutting a stream into frames, the bytes of a
 * message, and how the client connects, retries and fails. A frame is a length of four bytes,
 * lowest first and not counting itself, followed by the body. Two tests put a scripted connection
 * in place of the real one through MakeTcpClient and call its completions by hand, so that rare
 * outcomes can be repeated; the last test uses real sockets.
 */
#include "net/protocol/Parser.h"
#include "net/socket/NetworkClient.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "support/EngineTest.h"
#include "support/RawPeer.h"

namespace Zarn::Testing {
namespace {

using namespace std::string_literals;

TEST(RecvBufferTest, DeliversTheSameFramesHoweverTheStreamIsCut) {
    // The s suffix keeps the zero bytes inside the literals. 0x2C and 1 make 44 + 256 = 300, the
    // length of the long body; the empty frames stand at the start, in the middle and at the end.
    const std::vector<std::string> frames{"\0\0\0\0"s, "\3\0\0\0abc"s, "\0\0\0\0"s,
                                          "\x2C\1\0\0"s + std::string(300, 'x'), "\0\0\0\0"s};
    std::string stream;
    for (const std::string& frame : frames) stream += frame;

    // From single bytes up to the whole stream of 323 bytes in one piece.
    for (std::size_t piece = 1; piece <= stream.size(); ++piece) {
        std::vector<std::string> delivered;
        MNet::RecvBuffer buffer(4);
        // The frame is a view, so it is copied here and not kept beyond the call.
        buffer.SetRecvOverCallback([&](std::string_view frame) { delivered.emplace_back(frame); });
        for (std::size_t at = 0; at < stream.size(); at += piece) buffer.RecvByte(stream.substr(at, piece));
        ASSERT_EQ(delivered, frames) << "in pieces of " << piece;
    }
}

TEST(ParserTest, EncodesARequestAsTheServersExpectAndDropsUnknownFields) {
    Protos::Main::GmRq request;
    request.set_cmd("hi");
    const Bytes envelope = DB::Parser::ProtoNetData(1009, request, 0);
    // Both overloads must agree: the bytes given here are the serialized form of the message
    // above.
    EXPECT_EQ(envelope, DB::Parser::ProtoNetData(1009, ToBytes("\n\2hi"), "GmRq", 0));
    // The length 0x25 is 37: three bytes for the command, two for the head of the payload field
    // and 32 for its content. The command 1009 is the varint F1 07, which is 113 + 7 * 128. The
    // last argument, 0, leaves no bytes.
    EXPECT_EQ(AsText(DB::Parser::MakeHeadData(envelope)),
              "\x25\0\0\0\x08\xF1\x07\x22\x20\n\x18type.googleapis.com/GmRq\x12\4\n\2hi"s);
    // Field 1 survives; the two bytes after it belong to field 15, which the message does not
    // know.
    EXPECT_EQ(DB::Parser::DataNetProto("\4\0\0\0\x08\x01\x78\x05"s).SerializeAsString(), "\x08\x01");
}

/// A connection whose completions the test makes. Unless told otherwise it is never connected: a connect that completes
/// with neither an error nor a connection, which a real socket does only by chance.
class VanishingClient : public TcpClient {
public:
    // Kept so that the test can report completions, even for an attempt that the client has
    // already given up.
    std::shared_ptr<Listener> listener;
    bool connected = false;

    void Connect(const std::string&, int, std::shared_ptr<Listener> given) override { listener = std::move(given); }
    bool IsConnected() const override { return connected; }
    void Receive() override {}
    void Send(const Bytes&) override {}
    void SetTimeouts(int, int) override {}
    void Close() override {}
};

class RepeatingClient : public MNet::NetworkClient {
public:
    // Shares ownership with the client, so an old attempt stays alive after the client has moved
    // on to the next.
    std::vector<std::shared_ptr<VanishingClient>> attempts;

private:
    std::shared_ptr<TcpClient> MakeTcpClient() override {
        return attempts.emplace_back(std::make_shared<VanishingClient>());
    }
};

using SocketTest = EngineTest;

TEST_F(SocketTest, AConnectWithoutAConnectionIsTriedFiveTimesAndOldAttemptsStaySilent) {
    std::vector<int> codes;
    RepeatingClient client;
    client.SetClientEventCallback(
        [&](MNet::NetEventCode code, const std::string&) { codes.push_back(static_cast<int>(code)); });
    client.ConnectServer("game", 1);
    testing::internal::CaptureStdout();
    // The size is read anew in each pass, because a completion without a connection makes the
    // client add another attempt. The loop ends when it stops doing so.
    for (std::size_t attempt = 0; attempt < client.attempts.size(); ++attempt)
        client.attempts[attempt]->listener->OnConnectDone({});
    // A late refusal of the first attempt, which must bring neither a code nor a line of output.
    client.attempts[0]->listener->OnConnectDone({111, "refused"});
    client.TimerOutCall();
    client.Close();
    client.SendMessage({});

    EXPECT_EQ(testing::internal::GetCapturedStdout(), "error max\n");
    EXPECT_EQ(client.attempts.size(), 5u);
    // The five attempts together give a single 5, not one each.
    EXPECT_THAT(codes, ElementsAre(5, 7));
    EXPECT_THAT(log.Take(LogKind::Log), ElementsAre("重新连接 2次", "重新连接 3次", "重新连接 4次", "重新连接 5次"));
}

TEST_F(SocketTest, EachEventPrintsItsOwnLineAndPassesOnOnlyItsConnectionCode) {
    std::vector<std::string> heard;
    RepeatingClient client;
    client.SetClientEventCallback([&](MNet::NetEventCode code, const std::string& eer) {
        // The text is appended to the code, so a bare "5" shows that the reason was not passed on.
        heard.push_back(Format("{0}{1}", static_cast<int>(code), eer));
    });
    client.SetClientRecvCallback([&](MNet::PayloadView data, int cmd, int code, const MNet::ErrorParams& param) {
        std::string words;
        for (const std::string& word : param.value_or(std::vector<std::string>{})) words += " " + word;
        heard.push_back(Format("{0} {1} {2}{3}", data ? "data" : "none", cmd, code, words));
    });
    testing::internal::CaptureStdout();
    client.ConnectServer("game", 1);
    client.attempts[0]->listener->OnConnectDone({111, "refused"});
    // A refused connect is final; only one that ends with neither an error nor a connection is
    // tried again.
    EXPECT_EQ(client.attempts.size(), 1u);
    client.ConnectServer("game", 1);
    VanishingClient& connection = *client.attempts[1];
    // Set before the completion is reported, or the client would take this connect for a vanished
    // one and retry. The reference stays valid when attempts grows, as it names the client and not
    // the list's element.
    connection.connected = true;
    connection.listener->OnConnectDone({});
    connection.listener->OnReceived(RawPeer::Failure(1010, 501, {"3", "x"}), {});
    connection.listener->OnReceived("\2\0\0\0\xFF\xFF"s, {});
    connection.listener->OnSent({32, "broken pipe"});
    connection.listener->OnReceived({}, {104, "reset"});
    // This attempt never completes, so the message that follows finds no connection.
    client.ConnectServer("game", 1);
    client.SendMessage({});

    const std::string console = testing::internal::GetCapturedStdout();
    // The last, empty element comes from the line break that ends the output.
    EXPECT_THAT(Strings::Split(console, '\n'),
                ElementsAre("【Netwrok - ConnectServer】Error: refused", "[Net Error] Code(1010):501",
                            "【Netwrok - ConnectServer】Error : FormatError: The frame does not hold a Msg.",
                            "【Netwrok - ConnectServer】Error : broken pipe",
                            "【Netwrok - ConnectServer】Error : reset", "error 断开", ""));
    EXPECT_THAT(heard, ElementsAre("5", "1", "none 1010 501 3 x", "5", "5"));
}

TEST_F(SocketTest, APartialFrameDoesNotReachIntoTheNextConnection) {
    RawPeer peer;
    // Atomic, because the client may call back on another thread while the test reads; declared
    // before the client, so they outlive it.
    std::atomic<int> lastCode = 0;
    std::atomic<int> lastCommand = 0;
    MNet::NetworkClient client;
    client.SetClientEventCallback(
        [&](MNet::NetEventCode code, const std::string&) { lastCode = static_cast<int>(code); });
    client.SetClientRecvCallback([&](MNet::PayloadView, int cmd, int, const MNet::ErrorParams&) { lastCommand = cmd; });
    client.ConnectServer("localhost", peer.port());
    peer.Accept();
    // Nine bytes: the header and five bytes of the body.
    peer.Write(RawPeer::Reply(1, "cut short").substr(0, 9));
    peer.HangUp();
    ASSERT_TRUE(engine.RunUntil([&] { return lastCode == 5; }));

    client.ConnectServer("localhost", peer.port());
    peer.Accept();
    // Were the nine old bytes still in the buffer, this frame would be taken for the rest of the
    // old body and command 2 would never arrive.
    peer.Write(RawPeer::Reply(2, ""));
    EXPECT_TRUE(engine.RunUntil([&] { return lastCommand == 2; }));
}

}  // namespace
}  // namespace Zarn::Testing
