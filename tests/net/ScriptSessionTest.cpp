/*
 * Runs Lua scripts against local servers, which takes in the whole way from a script's call over
 * the network and back into its callback. Run returns before the replies have come, so a script
 * leaves its results in globals, and the test steps the engine until they are filled and then
 * reads them. The servers report their requests through a log callback, which shares a string with
 * the test under a mutex.
 */
#include <mutex>

#include "core/SeverData.h"
#include "devserver/DevServers.h"
#include "devserver/GameServer.h"
#include "net/sdk/AbroadSdkHelper.h"
#include "net/sdk/StandInActivity.h"
#include "platform/device/Package.h"
#include "platform/scene/Scene.h"
#include "support/ScriptTest.h"
#include "support/TestPackage.h"

namespace Zarn::Testing {
namespace {

using ScriptSessionTest = ScriptTest;

TEST_F(ScriptSessionTest, ScriptCodeTalksToTheLocalGameServer) {
    const TestPackage package{{{"tables/ErrorCode.json", R"({"501": "Need{0}"})"}}};
    const DevServer::GameServer server(0, {});
    // The port is known once the server exists, and it must be set before the script runs, because
    // the script reads it to connect.
    scripts.Set("port", server.port());
    scripts.Run(R"(
        heard = {}
        local net = NetworkManager.Inst
        local function hear(what) heard[#heard + 1] = tostring(what) end
        net.netError = function(text, code) hear(text .. code) end
        net.setNetMask = function() end
        net.endSend = function(state) assert(state == NetworkManager.NetworkState.good) end
        net:PushNetCall(MainNet.GetRoleRs, function(bytes) hear(Proto.Decode("ThreeInt", bytes).v2) end, 1)
        net.onConnectStateChanged:Add(function(code)
            hear(code)
            net:SendNetData(MainNet.GetRoleRq, "ThreeInt", Proto.Encode("ThreeInt", { v2 = 42 }), MainNet.GetRoleRs)
            net:SendNetData(1009, "GmRq", Proto.Encode("GmRq", { cmd = "@cmd fail 501 3" }), 1010, hear)
        end)
        net:ConnectGameServer("127.0.0.1", port)
    )");
    ASSERT_TRUE(engine.RunUntil([&] { return scripts.Get<int>("#heard") == 4; }));
    // The connection gives 1, the echoed role 42, the failed command its text "Need3" directly
    // followed by 501, and its callback gets nil in place of a payload. Both requests are sent
    // from the connect listener, so nothing is sent too early.
    EXPECT_EQ(scripts.Get<std::string>("table.concat(heard, ' ')"), "1 42 Need3501 nil");
    EXPECT_EQ(log.TakeErrors("errCode:501"), 1);
}

TEST_F(ScriptSessionTest, ScriptCodeBuysThroughOrderChargeAndConsumeAgainstTheLocalServers) {
    // Declared before the servers, whose log callback uses both, so that they outlive them.
    std::mutex mutex;
    std::string requests;
    Package::settings.cipherKey = TestPackage::kCipherKey;
    const DevServer::DevServers servers({.cipherKey = TestPackage::kCipherKey, .log = [&](const std::string& line) {
                                             const std::lock_guard lock(mutex);
                                             requests += line + "\n";
                                         }});
    SeverData::NetBaseUrl = servers.loginUrl();
    Activity::Install(std::make_unique<StandInActivity>());
    AbroadSdkHelper::InstallAtFirstScene();
    // The helper is installed by this scene change; Pay2 needs it.
    Scene::Replace("First", {});
    scripts.Run(R"(
        outcome = nil
        SDKHelper.Inst:Pay2('{"roleId": 77, "productId": 12}', function() outcome = "paid" end,
                            function(text) outcome = "failed: " .. text end))");
    ASSERT_TRUE(engine.RunUntil([&] { return scripts.Get<bool>("outcome ~= nil"); }));
    EXPECT_EQ(scripts.Get<std::string>("outcome"), "paid");
    {
        // Held for this block alone: the servers' log callback takes the same lock when the engine
        // runs on.
        const std::lock_guard lock(mutex);
        // The group with the line break lets the pattern span lines, so it checks that the order
        // came before the charge.
        EXPECT_THAT(requests, testing::ContainsRegex("google/order(.|\n)*google/charge"));
        // Emptied here, so that the last comparison speaks for the mistaken requests alone.
        requests.clear();
    }

    // A request that cannot be read ends in the failure callback, as a refused one does, and asks nobody.
    const std::pair<const char*, const char*> mistakes[]{
        {R"({"roleId": 77, "productId": 1.5})", R"(SDKHelper.Pay2, productId: "1.5" is not a 32-bit integer.)"},
        {R"({"roleId": 0.5, "productId": 12})", R"(SDKHelper.Pay2, roleId: "0.5" is not a 64-bit integer.)"},
        {"product 12", "SDKHelper.Pay2: the request is not JSON"},
    };
    for (const auto& [request, failure] : mistakes) {
        SCOPED_TRACE(request);
        scripts.Set("request", std::string(request));
        scripts.Run(R"(
            outcome = nil
            SDKHelper.Inst:Pay2(request, function() outcome = "paid" end, function(text) outcome = text end))");
        // Read without running a frame: the failure callback is called within Pay2 itself.
        EXPECT_THAT(scripts.Get<std::string>("outcome"), testing::StartsWith(failure));
        EXPECT_EQ(log.TakeErrors("SDKHelper.Pay2"), 1);
    }
    // Gives a request that was sent by mistake the chance to reach the log.
    engine.Frames(3);
    const std::lock_guard lock(mutex);
    EXPECT_EQ(requests, "");
}

}  // namespace
}  // namespace Zarn::Testing
