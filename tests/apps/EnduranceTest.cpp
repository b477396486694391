// CI runs these briefly; `./dev kills` and `./dev soak` run them at length.

#include <csignal>
#include <cstdlib>
#include <random>
#include <thread>

#include <malloc.h>

#include "core/tools/Tools.h"
#include "net/NetworkManager.h"
#include "net/sdk/AbroadSdkHelper.h"
#include "net/sdk/StandInActivity.h"
#include "platform/assets/Resources.h"
#include "platform/base/Files.h"
#include "platform/base/text/Format.h"
#include "platform/base/text/Strings.h"
#include "platform/scene/ObjectStore.h"
#include "script/HotScriptMgr.h"
#include "support/SampleApp.h"
#include "support/UITest.h"

/// Present under the sanitizers, whose allocator the C library does not see.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace Zarn::Testing {
namespace {

// An unset variable gives the fallback; text that is set goes to ParseInt, so a set value of 0
// stays 0.
int Setting(const char* variable, int fallback) {
    const char* text = std::getenv(variable);
    return text ? Strings::ParseInt(text) : fallback;
}

constexpr int kChunks = 8;

/// A release whose script says which release each of its parts is from.
void AddRelease(SampleApp& app, int release) {
    // The release is the seed, so its bytes repeat from run to run and differ from those of
    // another release. Noise hardly compresses, which keeps each chunk near 256 KiB.
    std::mt19937 noise(release);
    for (int chunk = 0; chunk < kChunks; ++chunk) {
        std::string bytes(256 << 10, 0);
        for (char& byte : bytes) byte = static_cast<char>(noise());
        // The mark must come first and be a single digit, for the script reads just the first
        // character of each chunk.
        app.package.Add({{Format("bundles/chunk{0}/chunk{0}.bytes", chunk), std::to_string(release) + bytes}});
    }
    // The script joins its own mark, the table's rank and one mark from each chunk. Release 2
    // therefore logs ten digits, 2222222222. A 1 in the third place would mean that chunk0 is
    // still from release 1.
    app.package.Add({{"tables/L_hero.json", Format(R"({{"records": [{{"id": 1, "rank": {0}}}]}})", release)},
                     {"scripts/HotfixMain.lua", Format(R"(
        class("HotfixMain").ctor = function(self)
          local parts = "{0}" .. ConfigMgr.Inst.L_hero:GetDataByID(1).rank
          for chunk = 0, {1} do parts = parts .. ResourceMgr.Inst:LoadAsset(TextAsset, "chunk" .. chunk).text:sub(1, 1) end
          Log.Info("Parts " .. parts .. ". Probed")
        end)",
                                                       release, kChunks - 1)}});
}

class EnduranceTest : public testing::Test {
protected:
    // Each AddRelease overwrites the same sources, so a release must be packed before the next is
    // written. Release 1 is the installed app, release 3 goes into a folder of its own for
    // MeetAFault to quote, and release 2 is what the server offers.
    void SetUp() override {
        AddRelease(app, 1);
        app.Install();
        AddRelease(app, 3);
        Pack::Order other = app.package.order;
        other.out = app.package / "other";
        other.version = 300;
        Pack::Build(other);
        AddRelease(app, 2);
        app.Publish();
    }

    /// What the content server does wrong for one launch, in turn: a list that fails, or that comes cut inside a
    /// line, as a login page or cut cleanly at a line end; a publish in progress, with the version file copied last
    /// or first; or the version file and the lists of another release than the files, as a server that switches
    /// release during the pass gives them.
    void MeetAFault(int turn) {
        using Reply = FaultyServer::Reply;
        // The list alternates by 2 and the fault by 7, so 14 turns in a row try each fault of a
        // single list on both. Turn 3 shortens ConfigMD5.txt and turn 10 AssetsMD5.txt.
        const char* list = turn % 2 ? "ConfigMD5.txt" : "AssetsMD5.txt";
        const std::string whole = Files::Read(app.package / "release/content" / list);
        const auto other = [&](const char* file) { return Files::Read(app.package / "other/content" / file); };
        switch (turn % 7) {
            case 0: return app.contentServer.AnswerOnce(list, {.status = 404, .ending = Reply::Cut});
            case 1: return app.contentServer.AnswerOnce(list, {.ending = Reply::Cut});
            case 2: return app.contentServer.AnswerOnce(list, {.body = "<html>Log in to this network</html>"});
            // Keeps the first line with its line end, so what arrives is well formed and only the
            // missing rest tells that it was cut.
            case 3: return app.contentServer.AnswerOnce(list, {.body = whole.substr(0, whole.find('\n') + 1)});
            case 4:
                for (int time = 0; time < 2; ++time)
                    app.contentServer.AnswerOnce("HotVersions.txt", {.body = other("HotVersions.txt")});
                return;
            case 5:
                for (int time = 0; time < 2; ++time) app.contentServer.AnswerOnce(list, {.body = other(list)});
                return;
            default:
                // These three agree with one another, so the disagreement lies only between them
                // and the files that the server hands out.
                for (const char* file : {"HotVersions.txt", "AssetsMD5.txt", "ConfigMD5.txt"})
                    app.contentServer.AnswerOnce(file, {.body = other(file)});
        }
    }

    /// Gives the launch's log.
    std::string ExpectTheNextLaunchRunsOnlyTheNewRelease() {
        std::string log = app.PlayUntil("Probed");
        EXPECT_THAT(log, HasSubstr("Parts " + std::string(kChunks + 2, '2') + "."));
        // The marks show what ran; this shows what was stored. A file left from release 1 or 3
        // fails, either because release 2 has no file of that name or because the bytes differ.
        for (const auto& file : std::filesystem::directory_iterator(app.package.storage() / "files")) {
            const std::filesystem::path served = app.package / "release/content" / file.path().filename();
            EXPECT_TRUE(Files::Exists(served) && Files::Read(served) == Files::Read(file)) << file.path();
        }
        return log;
    }

    SampleApp app;
};

TEST_F(EnduranceTest, AKillAtAnyMomentOfAnUpdateLeavesNoMixOfReleases) {
    using namespace std::chrono;
    const auto launchIntoUpdate = [&] {
        // With no storage the player has the whole update to fetch again. Otherwise later kills
        // would meet an update that is already done.
        std::filesystem::remove_all(app.package.storage());
        auto player = app.Launch();
        EXPECT_TRUE(player->WaitForOutput("开始热更")) << player->output();
        return player;
    };
    auto player = launchIntoUpdate();
    const auto began = steady_clock::now();
    ASSERT_TRUE(player->WaitForOutput("热更完毕"));
    // One undisturbed update is timed, and the kills are spread evenly over that span. A later
    // update may run faster, so a kill can still come after its end; killsBeforeTheEnd counts
    // those that did not.
    std::uniform_int_distribution<nanoseconds::rep> moments(0, nanoseconds(steady_clock::now() - began).count());
    player.reset();

    std::random_device random;
    int kills = 0;
    int killsBeforeTheEnd = 0;
    // The count runs down because it also picks the fault. The default of 2 tries faults 2 and 1
    // alone; it takes 7 kills to meet all seven, and 14 to meet them with both lists.
    for (int kill = Setting("ZARN_KILLS", 2); kill > 0 && !HasFailure(); --kill) {
        player = launchIntoUpdate();
        std::this_thread::sleep_for(nanoseconds(moments(random)));
        player->Signal(SIGKILL);
        player->Wait();
        ++kills;
        // The output is searched only after Wait, when the killed player can add nothing more to
        // it.
        killsBeforeTheEnd += player->output().find("热更完毕") == std::string::npos;
        // The launch that follows must wait for the server's release, rather than start with a mix.
        MeetAFault(kill);
        const std::string log = ExpectTheNextLaunchRunsOnlyTheNewRelease();
        // The log must also show that the fault was met, as a launch that never noticed it could
        // pass the checks on the files.
        if (kill % 7 == 6) EXPECT_THAT(log, HasSubstr("the update starts over"));
        if (kill % 7 >= 4 && kill % 7 < 6) EXPECT_THAT(log, HasSubstr("files do not agree yet"));
    }
    std::puts(Format("{0} kills, {1} of them before the update had ended.", kills, killsBeforeTheEnd).c_str());
}

TEST_F(EnduranceTest, AQuitAtEachStageOfTheStartEndsCleanly) {
    // Storage is kept between the stages, so each start goes on from what the quit before it left
    // behind.
    for (const char* stage : {"渠道版本", "包内资源", "服务器资源", "开始热更", "chunk3.ab", "script host begins"}) {
        SCOPED_TRACE(stage);
        EXPECT_THAT(app.PlayUntil(stage), testing::Not(HasSubstr("[Exception]")));
    }
    ExpectTheNextLaunchRunsOnlyTheNewRelease();
}

/// What a restless player does in one round, which ends as it began. Each yield lets some frames pass.
constexpr const char* kSoakScript = R"(
    local Session = require("Session")
    local function Pass(frames) for _ = 1, frames do coroutine.yield() end end
    local function Await(done) repeat coroutine.yield() until done() end

    local function Round()
      local ui = UIMgr.Inst
      NetworkManager.Inst:Close()
      ui:DeleteUIByName("UIHome")
      Session.Login(error)
      Await(function() return ui:CheckUIOpen("UIHome") end)

      local answers = 0
      Session.Echo("soak", function() answers = answers + 1 end)
      Session.Buy(1, function() answers = answers + 1 end, error)
      Await(function() return answers == 2 end)
      for _ = 1, 3 do ui:GetHotUIHandle("UIHome"):OnLanguageClicked() Pass(2) end

      ui:AsynOpenUIByName("UIGallery")
      Await(function() return ui:CheckUIOpen("UIGallery") end)
      Pass(10)
      ui:DeleteUIByName("UIGallery")

      ui:OpenUIByName("UIEffects")
      local effects = ui:GetHotUIHandle("UIEffects")
      for _, effect in ipairs { "Arrow", "Orb", "Boomerang", "Beam", "Formation", "Slash", "Walk", "Blast", "Shake",
                                "Critical", "Freeze", "Freeze", "Photo" } do
        effects[effect](effects)
        Pass(3)
      end
      Pass(80)
      ui:DeleteUIByName("UIEffects")
      Pass(10)
    end

    local Soak = class("Soak")
    -- True when a round has ended.
    function Soak:Step()
      self.round = self.round or coroutine.wrap(function() Round() return true end)
      if not self.round() then return false end
      self.round = nil
      return true
    end
)";

class SoakTest : public UITest {
protected:
    struct Census {
        std::size_t objects;
        std::size_t scriptBytes;
        std::size_t heapBytes;
    };

    // The script must be added before the install that packs it. The assertion in here only leaves
    // this method, so the caller wraps the call in ASSERT_NO_FATAL_FAILURE.
    void StartSample() {
        app.package.Add({{"scripts/Soak.lua", kSoakScript}});
        app.Install();
        app.package.Install();
        StandInActivity::Install();
        AbroadSdkHelper::InstallAtFirstScene();
        Resources::LoadScene("Main");
        ASSERT_TRUE(engine.RunUntil([&] { return ui.CheckUIOpen("UILogin"); }, 0.0005));
        log.TakeErrors("/files/HotVersions.txt");
        // The frames run far ahead of the real servers.
        NetworkManager::Inst().maxWaitTime = 1e5;
        m_player = Tools::CreateHotObject("Soak");
    }

    Census PlayRound() {
        // Soak:Step resumes the round's coroutine once and gives true when it has ended, so one
        // call is one frame of play. The frame stepped while paused below is not counted.
        const auto step = [&] {
            ++frames;
            return HotScriptMgr::Appdomain()->Invoke("Soak", "Step", m_player).As<bool>();
        };
        EXPECT_TRUE(engine.RunUntil(step, 1.0 / 30));
        engine.SetPaused(true);
        engine.Frame(5);
        engine.SetPaused(false);

        log.Take(LogKind::Log);
        EXPECT_THAT(log.Take(LogKind::Warning), IsEmpty());
        // Collected before the objects and the heap are counted, so that what only dead script
        // values still hold does not look like growth.
        const std::size_t scriptBytes = HotScriptMgr::Appdomain()->CollectGarbage();
        // Without a sanitizer the weak function has a null address, and the C library's own count
        // is used.
        return {
            engine.objects().liveCount(), scriptBytes,
            __sanitizer_get_current_allocated_bytes ? __sanitizer_get_current_allocated_bytes() : mallinfo2().uordblks};
    }

    SampleApp app;
    int frames = 0;

private:
    // Carries the unfinished round from one Step to the next.
    Value m_player;
};

TEST_F(SoakTest, TheSampleStaysFlatOnceItIsWarm) {
    constexpr int kWarmUpRounds = 3;
    constexpr std::size_t kScriptSlack = 64 << 10;
    constexpr std::size_t kHeapSlack = 1 << 20;
    ASSERT_NO_FATAL_FAILURE(StartSample());
    Census warm{};
    // Each round overwrites the one before, so the third alone is the baseline; caches filled in
    // the first two do not count as growth.
    for (int round = 0; round < kWarmUpRounds; ++round) warm = PlayRound();

    // One measured round is always played. With ZARN_SOAK_FRAMES unset the loop below ends at
    // once, which makes four rounds in all.
    Census last = PlayRound();
    while (frames < Setting("ZARN_SOAK_FRAMES", 0) && !HasFailure()) last = PlayRound();
    std::puts(Format("After {0} frames: {1} -> {2} objects, {3} -> {4} script bytes, {5} -> {6} heap bytes.", frames,
                     warm.objects, last.objects, warm.scriptBytes, last.scriptBytes, warm.heapBytes, last.heapBytes)
                  .c_str());
    // Objects get no slack, while bytes may waver. A heap leak of 100 KiB a round passes ten
    // rounds after the baseline, at 1000 KiB, and fails at the eleventh, at 1100 against 1024, so
    // small leaks need a long run.
    EXPECT_LE(last.objects, warm.objects);
    EXPECT_LE(last.scriptBytes, warm.scriptBytes + kScriptSlack);
    EXPECT_LE(last.heapBytes, warm.heapBytes + kHeapSlack);
}

}  // namespace
}  // namespace Zarn::Testing
