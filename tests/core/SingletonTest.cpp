/*
 * Tests the singleton life cycle, the host that gathers singletons, the component that relays
 * engine callbacks, and the observer bus. Steps leave short marks in one shared text, so a single
 * comparison checks both which steps ran and in what order. Trace() empties that text as it reads
 * it, so later comparisons see just what came after. The Manager template gives a separate
 * singleton type for each letter.
 */
#include "core/GameAction.h"
#include "core/NotifyObserver.h"
#include "core/singleton/DontDestroy.h"
#include "core/singleton/GameSingletonGroup.h"
#include "core/singleton/SingletonMonoTransfer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/loop/Time.h"
#include "support/EngineTest.h"

namespace Zarn::Testing {
namespace {

std::string s_trace;

template <char letter>
class Manager : public SingletonMono<Manager<letter>> {
public:
    Action inFrame;

private:
    // The dot is made a string first, because adding a character to a plain literal would move the
    // pointer instead of joining text.
    void Note(const char* step) { s_trace += letter + std::string(".") + step + " "; }
    // Inst() must already return this object during its own creation; otherwise the trace would
    // show a second instance.
    void OnCreate() override { Note(&Manager::Inst() == this ? "create" : "second instance"); }
    void OnEnabled() override { Note("enabled"); }
    void OnDisabled() override { Note("disabled"); }
    void OnFirstFrame() override { Note("first"); }
    void OnQuit() override { Note("quit"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnFrame() override {
        Note("frame");
        if (inFrame) inFrame();
    }
};

using A = Manager<'a'>;
using B = Manager<'b'>;
using C = Manager<'c'>;

class SingletonTest : public EngineTest {
protected:
    void SetUp() override { s_trace.clear(); }
    static std::string Trace() { return std::exchange(s_trace, {}); }
};

TEST_F(SingletonTest, StartsNewestFirstAndSurvivesAFailingStep) {
    A::Inst();
    // B creates C in the middle of the frame phase and then fails. A must still get its frame, and
    // on the second frame Inst() finds the existing C.
    B::Inst().inFrame = [] {
        C::Inst();
        throw Error("step failed");
    };
    EXPECT_EQ(Trace(), "a.create a.enabled b.create b.enabled ");
    engine.Frame();
    // First steps run newest first, b before a. C arrived too late for this round, so its first
    // step comes in the next frame and its frame step goes after those of b and a.
    EXPECT_EQ(Trace(), "b.first a.first b.frame c.create c.enabled a.frame ");
    Scene::Replace("Other", {});
    engine.Frame();
    EXPECT_EQ(Trace(), "c.first b.frame a.frame c.frame ");
    EXPECT_EQ(log.TakeErrors("step failed"), 2);
}

TEST_F(SingletonTest, OnlyStartedSingletonsGetTheClosingStepsEnabledOrNot) {
    A::Inst();
    // Disabled before its first frame, B never starts, and so it gets neither the quit nor the
    // destroyed step.
    B::Inst().set_enabled(false);
    engine.Frame();
    Trace();
    // Disabling twice reports once. A did start, so it still gets both closing steps while
    // disabled.
    A::Inst().set_enabled(false);
    A::Inst().set_enabled(false);
    engine.Frame();
    engine.Quit();
    Object::DestroyImmediate(A::hostObject());
    EXPECT_EQ(Trace(), "a.disabled a.quit a.destroyed ");
}

TEST_F(SingletonTest, TheHostListsNamesAndRaisesPause) {
    GameAction::Inst();
    A::Inst().set_name("Renamed");
    const auto host = SceneObject::Find("Game-Singleton-Group-Main")->GetComponent<GameSingletonGroup>();
    // The list shows the name set later, not the one A was created with.
    EXPECT_THAT(host->m_allSingleonName, ElementsAre("Zarn.GameAction", "Renamed"));

    std::vector<bool> pauses;
    GameSingletonGroup::onApplicationPause.Add([&](bool paused) { pauses.push_back(paused); });
    engine.SetPaused(true);
    engine.SetPaused(false);
    EXPECT_THAT(pauses, ElementsAre(true, false));
}

TEST_F(SingletonTest, ATimeScaleChangeIsRaisedOnce) {
    int changes = 0;
    GameAction::onTimeScaleChange.Add([&] { ++changes; });
    GameAction::Inst().Init();
    engine.Frames(2);
    EXPECT_EQ(changes, 0);
    // The change is still noticed at a scale of 0, and the second frame does not report the same
    // change again.
    Time::set_timeScale(0);
    engine.Frames(2);
    EXPECT_EQ(changes, 1);
}

TEST_F(SingletonTest, AKeptObjectRelaysTheEnginesCallbacks) {
    const auto note = [](const char* step) { return [step] { s_trace += step; }; };
    const Ref<SceneObject> object = SceneObject::Create("Relay");
    const Ref<DontDestroy> keeper = object->AddComponent<DontDestroy>();
    object->AddComponent<SingletonMonoTransfer>()
        ->SetPhysicsStep(note("P"))
        .SetFrame(note("F"))
        .SetLateStep(note("L"))
        .SetOnPause([](bool) { s_trace += "Z"; })
        .SetOnQuit(note("Q"))
        .SetOnDestroyed(note("D"));
    Scene::Replace("Other", {});
    engine.Frame(0.02);
    // The keeper component is gone after a frame, but the object it sat on has survived the change
    // of scene.
    EXPECT_FALSE(keeper);
    engine.SetPaused(true);
    engine.Quit();
    Object::DestroyImmediate(object);
    EXPECT_EQ(Trace(), "PFLZQD");
}

TEST_F(SingletonTest, TheBusHoldsAListenerOnceAndCallsTheListAsItStood) {
    NotifyObserver& bus = NotifyObserver::Inst();
    const NotifyObserver::Listener a = [](const Values& data) { s_trace += "a" + data.at(0).ToString(); };
    const NotifyObserver::Listener b = [&](const Values&) {
        s_trace += "b";
        bus.unregisterObserver("key", a);
    };
    // Registering a again moves it behind b instead of adding it twice, so the order becomes b, a.
    for (const auto& listener : {a, b, a}) bus.registerObserver("key", listener);
    bus.Notify("key", {7});
    bus.Notify("key", {8});
    bus.Notify("KEY");
    // In the first call b removes a, yet a7 still follows because the list is called as it stood.
    // The second call reaches b alone, and "KEY" has no listeners since case counts.
    EXPECT_EQ(Trace(), "ba7b");

    bus.cleanObserver("key");
    // The exception leaves Notify and stops the round, so b is not reached, and after the cleaning
    // a further call finds nobody.
    bus.registerObserver("key", [&](const Values&) {
        bus.cleanAllObserver();
        throw FormatError();
    });
    bus.registerObserver("key", b);
    EXPECT_THROW(bus.Notify("key"), FormatError);
    bus.Notify("key");
    EXPECT_EQ(Trace(), "");
}

}  // namespace
}  // namespace Zarn::Testing
