#include "net/protocol/Parser.h"
#include "net/socket/NetworkClient.h"
#include "support/EngineTest.h"
#include "support/RawPeer.h"

namespace Zarn::Testing {
namespace {

using namespace std::string_literals;

TEST(RecvBufferTest, DeliversTheSameFramesHoweverTheStreamIsCut) {
    const std::vector<std::string> frames{"\0\0\0\0"s, "\3\0\0\0abc"s, "\0\0\0\0"s,
                                          "\x2C\1\0\0"s + std::string(300, 'x'), "\0\0\0\0"s};
    std::string stream;
    for (const std::string& frame : frames) stream += frame;

    for (std::size_t piece = 1; piece <= stream.size(); ++piece) {
        std::vector<std::string> delivered;
        MNet::RecvBuffer buffer(4);
        buffer.SetRecvOverCallback([&](std::string_view frame) { delivered.emplace_back(frame); });
        for (std::size_t at = 0; at < stream.size(); at += piece) buffer.RecvByte(stream.substr(at, piece));
        ASSERT_EQ(delivered, frames) << "in pieces of " << piece;
    }
}

TEST(ParserTest, EncodesARequestAsTheServersExpectAndDropsUnknownFields) {
    Protos::Main::GmRq request;
    request.set_cmd("hi");
    const Bytes envelope = DB::Parser::ProtoNetData(1009, request, 0);
    EXPECT_EQ(envelope, DB::Parser::ProtoNetData(1009, ToBytes("\n\2hi"), "GmRq", 0));
    EXPECT_EQ(AsText(DB::Parser::MakeHeadData(envelope)),
              "\x25\0\0\0\x08\xF1\x07\x22\x20\n\x18type.googleapis.com/GmRq\x12\4\n\2hi"s);
    EXPECT_EQ(DB::Parser::DataNetProto("\4\0\0\0\x08\x01\x78\x05"s).SerializeAsString(), "\x08\x01");
}

/// A connect that completes with neither an error nor a connection, which a real socket does only by chance.
class VanishingClient : public TcpClient {
public:
    std::shared_ptr<Listener> listener;

    void Connect(const std::string&, int, std::shared_ptr<Listener> given) override { listener = std::move(given); }
    bool IsConnected() const override { return false; }
    void Receive() override {}
    void Send(const Bytes&) override {}
    void SetTimeouts(int, int) override {}
    void Close() override {}
};

class RepeatingClient : public MNet::NetworkClient {
public:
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
    for (std::size_t attempt = 0; attempt < client.attempts.size(); ++attempt)
        client.attempts[attempt]->listener->OnConnectDone({});
    client.attempts[0]->listener->OnConnectDone({111, "refused"});
    client.TimerOutCall();
    client.Close();
    client.SendMessage({});

    EXPECT_EQ(testing::internal::GetCapturedStdout(), "error max\n");
    EXPECT_EQ(client.attempts.size(), 5u);
    EXPECT_THAT(codes, ElementsAre(5, 7));
    EXPECT_THAT(log.Take(LogKind::Log), ElementsAre("重新连接 2次", "重新连接 3次", "重新连接 4次", "重新连接 5次"));
}

TEST_F(SocketTest, APartialFrameDoesNotReachIntoTheNextConnection) {
    RawPeer peer;
    std::atomic<int> lastCode = 0;
    std::atomic<int> lastCommand = 0;
    MNet::NetworkClient client;
    client.SetClientEventCallback(
        [&](MNet::NetEventCode code, const std::string&) { lastCode = static_cast<int>(code); });
    client.SetClientRecvCallback([&](MNet::PayloadView, int cmd, int, const MNet::ErrorParams&) { lastCommand = cmd; });
    client.ConnectServer("localhost", peer.port());
    peer.Accept();
    peer.Write(RawPeer::Reply(1, "cut short").substr(0, 9));
    peer.HangUp();
    ASSERT_TRUE(engine.RunUntil([&] { return lastCode == 5; }));

    client.ConnectServer("localhost", peer.port());
    peer.Accept();
    peer.Write(RawPeer::Reply(2, ""));
    EXPECT_TRUE(engine.RunUntil([&] { return lastCommand == 2; }));
}

}  // namespace
}  // namespace Zarn::Testing
