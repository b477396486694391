#include "devserver/GameServer.h"
#include "support/ScriptTest.h"
#include "support/TestPackage.h"

namespace Zarn::Testing {
namespace {

using ScriptSessionTest = ScriptTest;

TEST_F(ScriptSessionTest, ScriptCodeTalksToTheLocalGameServer) {
    const TestPackage package{{{"tables/ErrorCode.json", R"({"501": "Need{0}"})"}}};
    const DevServer::GameServer server(0, {});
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
    EXPECT_EQ(scripts.Get<std::string>("table.concat(heard, ' ')"), "1 42 Need3501 nil");
    EXPECT_EQ(log.TakeErrors("errCode:501"), 1);
}

}  // namespace
}  // namespace Zarn::Testing
