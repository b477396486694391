/*
 * Measures the client's network path against a peer in the same process. One pair of benchmarks
 * receives the same prepared stream of a million replies, once through NetworkManager and its
 * handler, once through a bare socket with a minimal parser. The peer writes from its own thread
 * while the benchmark's thread receives. A third benchmark counts how many engine frames pass
 * before a reply that has had time to arrive reaches its callback.
 */
#include <cstring>
#include <thread>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include "Figure.h"
#include "devserver/GameServer.h"
#include "net/NetworkManager.h"
#include "net/protocol/Parser.h"
#include "support/LogWatch.h"
#include "support/RawPeer.h"
#include "support/SteppedEngine.h"

namespace Zarn::Bench {
namespace {

using benchmark::State;
using namespace Testing;

constexpr int kReplies = 1'000'000;
constexpr int kCommand = 2;

/// Each payload is 100 bytes, and starts with its number.
const std::string& ReplyStream() {
    // Built on the first call and kept, so both sides send identical bytes. The benchmarks call
    // this function once before their timed loops, otherwise the first iteration would pay for
    // building over 100 MB.
    static const std::string stream = [] {
        std::string frames;
        std::string payload(100, 'x');
        for (int number = 0; number < kReplies; ++number) {
            std::memcpy(payload.data(), &number, sizeof number);
            frames += RawPeer::Reply(kCommand, payload);
        }
        return frames;
    }();
    return stream;
}

// The thread refers to the peer, which must outlive it. The returned jthread joins when it is
// destroyed, so at the end of an iteration the writer has finished before the next one accepts.
std::jthread Flood(RawPeer& peer) {
    return std::jthread([&peer] {
        peer.Accept();
        peer.Write(ReplyStream());
    });
}

void RepliesToAHandler(State& state) {
    LogWatch log;
    SteppedEngine engine;
    RawPeer peer;
    int received = 0;
    bool inOrder = true;
    NetworkManager& net = NetworkManager::Inst();
    net.PushNetCall(
        kCommand,
        [&](const MNet::Payload& data) {
            // The number at the start of the payload must equal the count of replies so far. A
            // single mismatch leaves the flag false for good, so a lost, repeated or swapped reply
            // is noticed.
            inOrder &= std::memcmp(data->data(), &received, sizeof received) == 0;
            ++received;
        },
        NetworkManager::kResident);
    ReplyStream();

    for (auto _ : state) {
        // Reset before the server thread starts, since each stream numbers its replies from 0
        // again.
        received = 0;
        const std::jthread server = Flood(peer);
        net.ConnectGameServer("127.0.0.1", peer.port());
        if (!engine.RunUntil([&] { return received == kReplies; }) || !inOrder)
            state.SkipWithError("replies were lost or out of order");
    }
    state.SetItemsProcessed(state.iterations() * kReplies);
}

void BareReadAndParse(State& state) {
    RawPeer peer;
    asio::io_context io;
    ReplyStream();
    for (auto _ : state) {
        const std::jthread server = Flood(peer);
        asio::ip::tcp::socket socket(io);
        socket.connect({asio::ip::address_v4::loopback(), static_cast<asio::ip::port_type>(peer.port())});
        std::array<char, 8192> block;
        std::string pending;
        for (int received = 0; received < kReplies;) {
            pending.append(block.data(), socket.read_some(asio::buffer(block)));
            std::size_t at = 0;
            // Each frame is a four-byte length followed by that many bytes. If a message takes 110
            // bytes, a frame takes 114, so a full read of 8,192 bytes gives 71 whole frames and
            // leaves 98 bytes over.
            for (std::int32_t length = 0; pending.size() - at >= sizeof length;
                 at += sizeof length + length, ++received) {
                std::memcpy(&length, &pending[at], sizeof length);
                // Leaving here skips the loop's increment, so the position stays at the start of
                // the incomplete frame and the count is unchanged.
                if (pending.size() - at < sizeof length + length) break;
                benchmark::DoNotOptimize(Protos::Msg().ParseFromArray(&pending[at + sizeof length], length));
            }
            // Moves the incomplete frame to the front, where the next read continues it.
            pending.erase(0, at);
        }
    }
    state.SetItemsProcessed(state.iterations() * kReplies);
}

/// Between the request and the frames lies enough real time for the reply to arrive.
void FramesAfterArrival(State& state) {
    LogWatch log;
    SteppedEngine engine;
    const DevServer::GameServer server(0, {});
    NetworkManager& net = NetworkManager::Inst();
    net.ConnectGameServer("127.0.0.1", server.port());
    if (!engine.RunUntil([&] { return net.gameNetState() == NetworkManager::GameNetState::GNS_Connect; }))
        return state.SkipWithError("no connection");
    int worst = 0;
    for (auto _ : state) {
        bool answered = false;
        net.SendNetData(1, "Test", {}, 2, [&](const MNet::Payload&) { answered = true; });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        int frames = 0;
        while (!answered) {
            engine.Frame(0);
            ++frames;
        }
        // The slowest reply decides, so one late callback is not averaged away. The limit of 1
        // asks for the callback within the first frame stepped after the wait.
        worst = std::max(worst, frames);
    }
    state.counters["figure"] = worst;
}

const Figure kFigures[] = {
    {"net: a reply of 100 bytes, of a million", RepliesToAHandler, BareReadAndParse, 2, Figure::Clock::Wall},
    {"net: frames from a reply's arrival to its callback", FramesAfterArrival, 1, Figure::Clock::Wall},
};

}  // namespace
}  // namespace Zarn::Bench
