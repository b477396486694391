/*
 * Drives the debug panel with clicks, typing and drags, and reads the result from its texts, from
 * the settings it changes and from what a server receives. The constructor packs an item table and
 * opens the panel; tests that need the command window go on with ConnectAndOpen, which starts
 * local servers, connects and waits for the command list. One test uses a raw peer instead, so
 * that it can write malformed replies itself. The servers' log lines arrive in a list guarded by a
 * mutex, which AwaitRequests polls while the engine runs.
 */
#include "core/scheduling/TimerMgr.h"
#include "devserver/DevServers.h"
#include "net/protocol/MainNet.h"
#include "net/protocol/Protos.h"
#include "platform/canvas/controls/DropDown.h"
#include "platform/device/Preferences.h"
#include "platform/scene/loop/App.h"
#include "platform/scene/loop/Time.h"
#include "support/RawPeer.h"
#include "support/UITest.h"
#include "ui/debug/UIGMTools.h"

namespace Zarn::Testing {
namespace {

const std::string kPanel = "UIGMTools";

class DebugPanelTest : public UITest {
protected:
    // Start has to come first, since it builds the UI root below which the panel opens. The table
    // gives Sword the id 1001, which the command test expects in place of the name.
    DebugPanelTest() {
        Start({{"tables/L_item.json", R"({"records": [{"itemId": 1001, "itemName": "Sword"}]})"}});
        ui.OpenUIByName(kPanel);
    }

    // The ASSERTs need a void return type, and a failing one leaves just this function, not the
    // test that called it. Waiting for a child of DefaultContent means that the command list has
    // arrived before the caller goes on.
    void ConnectAndOpen() {
        const auto note = [this](const std::string& line) {
            const std::lock_guard lock(requestsMutex);
            requests.push_back(line);
        };
        servers.emplace(DevServer::DevServers::Options{
            .content = package.content(), .cipherKey = TestPackage::kCipherKey, .log = note});
        NetworkManager::Inst().ConnectGameServer("127.0.0.1", servers->gamePort());
        ASSERT_TRUE(engine.RunUntil([] { return IsShown(kPanel, "GMWinBtn"); }));
        Click(kPanel, "GMWinBtn");
        ASSERT_TRUE(engine.RunUntil([] { return NodeIn(kPanel, "DefaultContent")->childCount() > 0; }));
    }
    // Copies the list under the lock and returns the copy, which may hold more than count lines.
    // If the wait runs out, the expectation fails and the caller gets what has come so far.
    std::vector<std::string> AwaitRequests(std::size_t count) {
        std::vector<std::string> seen;
        EXPECT_TRUE(engine.RunUntil([&] {
            const std::lock_guard lock(requestsMutex);
            seen = requests;
            return seen.size() >= count;
        }));
        return seen;
    }
    // The first click opens the list, and the second takes the entry by its object name, such as
    // Option1.
    void Choose(const std::string& dropDown, int option) {
        Click(kPanel, dropDown);
        Click(kPanel, "Option" + std::to_string(option));
    }
    static std::string TextOf(std::string_view path) { return In<CanvasText>(kPanel, path)->text(); }
    static std::vector<std::string> DuelLines() {
        std::vector<std::string> lines;
        for (const auto& text : NodeIn(kPanel, "DuelGroup")->sceneObject()->GetComponentsInChildren<CanvasText>())
            lines.push_back(text->text());
        return lines;
    }

    std::mutex requestsMutex;
    std::vector<std::string> requests;
    // Declared last and so destroyed first: the log callback uses the mutex and the list above
    // through this, and both must outlive the servers.
    std::optional<DevServer::DevServers> servers;
};

TEST_F(DebugPanelTest, ShowsItsReadoutsAndOpensOnlyWhileConnected) {
    TimerMgr::Inst().PushLoopTimer(100, [] {});
    NetworkManager::Inst().netDelay(12);
    engine.Frames(120);
    EXPECT_EQ(TextOf("FPS"), "16.7 ms (60 fps)");
    EXPECT_EQ(TextOf("TM"), "TM[Once:0][Loop:1]");
    EXPECT_EQ(TextOf("Delay"), "12ms");
    EXPECT_FALSE(IsShown(kPanel, "GMWinBtn"));

    ConnectAndOpen();
    Click(kPanel, "CloseBtn");
    // The state is set by hand, without dropping the connection. The window was closed just
    // before, so a hidden Panel shows that the click did not open it again.
    NetworkManager::Inst().m_pGameNetState = NetworkManager::GameNetState::GNS_Reconnect;
    Click(kPanel, "GMWinBtn");
    EXPECT_FALSE(IsShown(kPanel, "Panel"));
}

TEST_F(DebugPanelTest, ALineWithoutALabelEndsTheCommandListAndTheNextOpeningAsksAgain) {
    RawPeer peer;
    NetworkManager::Inst().ConnectGameServer("127.0.0.1", peer.port());
    peer.Accept();
    ASSERT_TRUE(engine.RunUntil([] { return IsShown(kPanel, "GMWinBtn"); }));
    const Ref<Node> buttons = NodeIn(kPanel, "DefaultContent");
    // Writes a list reply straight to the connection, so Accept must have run before. A row is
    // command, description and label, parted by tabs.
    const auto answer = [&](const std::string& lines) {
        Protos::Main::GmListRs list;
        list.set_gmlist(lines);
        peer.Write(RawPeer::Reply(GmCommand::kListReply, list.SerializeAsString()));
    };
    const auto labels = [&] {
        std::vector<std::string> shown;
        for (const auto& label : buttons->sceneObject()->GetComponentsInChildren<CanvasText>())
            shown.push_back(label->text());
        return shown;
    };

    Click(kPanel, "GMWinBtn");
    // Behind the good first row come an empty line and one with two fields instead of three.
    // Exactly one error may be logged, and the complete row at the end must not appear, as the
    // list stops where the error arises.
    answer("add item Sword 1\tGives an item\tAdd item\n\nbroken\tline\nlast\tx\tLast\n");
    ASSERT_TRUE(engine.RunUntil([&] { return buttons->childCount() > 0; }));
    EXPECT_EQ(log.TakeErrors("OutOfRangeError"), 1);
    EXPECT_THAT(labels(), ElementsAre("Add item"));

    Click(kPanel, "CloseBtn");
    Click(kPanel, "GMWinBtn");
    answer("one\t\tOne\ntwo\t\tTwo");
    // Waits for two labels rather than for a child, because the button of the first list could
    // satisfy the earlier condition at once. "Add item" must be gone, so the new list replaces the
    // old one.
    ASSERT_TRUE(engine.RunUntil([&] { return labels().size() == 2; }));
    EXPECT_THAT(labels(), ElementsAre("One", "Two"));
}

// The name Sword is already replaced in the input field, not just in the request. Between the two
// commands the window is closed and opened again, yet 1011 appears once: a list that arrived whole
// is not asked for a second time.
TEST_F(DebugPanelTest, SendsListedAndSlotCommandsWithItemNamesReplaced) {
    DrawHeadless(360, 640);
    ConnectAndOpen();
    hand.Click(ScreenPointOf(NodeIn(kPanel, "DefaultContent")->GetChild(0)));
    Click(kPanel, "DefaultPanel/SendBtn");
    EXPECT_EQ(In<InputField>(kPanel, "DefaultPanel/InputField")->text(), "add item 1001 1");
    Screenshot("debug-default");

    Click(kPanel, "CloseBtn");
    Click(kPanel, "GMWinBtn");
    Choose("PanelDropdown", 1);
    Click(kPanel, "Slot3/SendBtn");
    Screenshot("debug-custom");
    EXPECT_THAT(AwaitRequests(3), ElementsAre("GAME 1011 200", "GAME 1009 @cmd add item 1001 1 200",
                                              "GAME 1009 @cmd add attr 1302,80 200"));
}

TEST_F(DebugPanelTest, AppliesItsSwitchesAndRemembersThemWithThePageAndTheSlots) {
    ConnectAndOpen();
    Choose("FrameRateDropdown", 1);
    Choose("FiexdRateDropdown", 2);
    Click(kPanel, "PosShowToggle");
    EXPECT_EQ(App::targetFrameRate, 45);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.0f / 30);
    EXPECT_EQ(Preferences::GetInt("SHOW_GROUND_POS"), 1);

    Choose("PanelDropdown", 1);
    Click(kPanel, "Slot5/InputField");
    // Return ends the editing, and the frame after DeleteUIByName lets the deletion finish, so
    // that the panel opened next is a new one that has to restore its page and slot text.
    hand.Type("heal");
    hand.Hit(Key::Return);
    ui.DeleteUIByName(kPanel);
    engine.Frame();
    ui.OpenUIByName(kPanel);
    EXPECT_EQ(TextOf("PanelDropdown/Label"), "自定义页面");
    EXPECT_EQ(In<InputField>(kPanel, "Slot5/InputField")->text(), "heal");
}

// "early" is pushed before the duel page is chosen and must still come first. After 0.9 s nothing
// is drawn; 0.2 s later some lines are, but between 21 and 39 texts for 201 pushed lines.
TEST_F(DebugPanelTest, DrawsTheDuelLogInBatchesAndSurvivesItsEmptying) {
    ConnectAndOpen();
    UIGMTools::instance->PushDuelLog("early");
    engine.Run({.seconds = 1.2});
    Choose("PanelDropdown", 3);
    scripts.Run("for line = 1, 200 do UIGMTools.instance:PushDuelLog('hit') end");
    engine.Run({.seconds = 0.9});
    EXPECT_THAT(DuelLines(), IsEmpty());
    engine.Run({.seconds = 0.2});
    ASSERT_THAT(DuelLines(), testing::SizeIs(testing::AllOf(testing::Gt(20), testing::Lt(40))));
    EXPECT_EQ(DuelLines().front(), "0 - early");
    DrawHeadless(360, 640);
    Click(kPanel, "PanelDropdown");
    Screenshot("debug-duel");
    Click(kPanel, "Option3");

    // The drag scrolls a list that was just emptied, which must neither fail nor bring lines back.
    Click(kPanel, "CleanButton");
    const Vector2 middle = ScreenPointOf(NodeIn(kPanel, "Duel"));
    hand.Drag(middle, middle + Vector2{0, 300});
    EXPECT_THAT(DuelLines(), IsEmpty());

    // PushDuelLog must accept calls from other threads. The thread is joined before the engine
    // runs on, and the number 0 shows that cleaning also restarts the count.
    std::thread([panel = UIGMTools::instance] { panel->PushDuelLog("late"); }).join();
    engine.Run({.seconds = 3});
    EXPECT_THAT(DuelLines(), ElementsAre("0 - late"));
}

}  // namespace

}  // namespace Zarn::Testing
