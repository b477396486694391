/*
 * Drives scene objects, their components, nodes and routines through engine frames of chosen
 * length and compares the outcome with an expected text or value. Probe components write their
 * callbacks into one string shared by the whole file; reading it through Trace() also empties it,
 * so an expectation covers what came since the last reading. Probe and its Link must be registered
 * before a test creates them, which the suite's set-up does. Small coroutines use the same string
 * to record the frame in which a wait ends.
 */
#include <algorithm>
#include <cstdint>
#include <functional>

#include "platform/base/text/Format.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"
#include "platform/scene/loop/AsyncOperation.h"
#include "platform/scene/loop/Time.h"
#include "support/EngineTest.h"

namespace Zarn::Testing {
namespace {

std::string s_trace;

/// Notes its callbacks in the trace, and runs `hook` in the one that `hookAt` names.
class Probe : public Component {
public:
    struct Link {
        Ref<Node> node;
    };

    Ref<Probe> partner;
    std::vector<Link> links;
    int scratch = 0;
    std::string hookAt;
    Action hook;

    static void Describe(TypeBuilder<Probe>& type) {
        type.Base<Component>().Field("partner", &Probe::partner).Field("links", &Probe::links);
        // A transient field is left out of copies: the clone of a probe whose scratch is 9 starts
        // at 0.
        type.Field("scratch", &Probe::scratch).Transient().Method("Note", &Probe::Note);
        type.Method("Ping", [](Probe& self) { self.Note("ping"); });
    }

    void Note(const std::string& what) {
        // Written before the hook runs, since the hook may throw or destroy this probe, after
        // which name() would fail.
        s_trace += name() + "." + what + " ";
        if (what == hookAt) hook();
    }

private:
    void OnCreate() override { Note("create"); }
    void OnEnabled() override { Note("enabled"); }
    void OnFirstFrame() override { Note("first"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnFrame() override { Note("frame"); }
    void OnLateStep() override { Note("late"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
    void OnPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnQuit() override { Note("quit"); }
};

class SceneTest : public EngineTest {
protected:
    static void SetUpTestSuite() {
        // The suite's set-up runs again under --gtest_repeat, while the types stay registered in
        // the process.
        if (TypeOf<Probe>().isDescribed()) return;
        Register<Probe::Link>("TestLink").ValueType().Field("node", &Probe::Link::node);
        Register<Probe>("TestProbe");
    }
    void SetUp() override { s_trace.clear(); }

    static Ref<Probe> Make(const std::string& name, const Ref<Node>& parent = {}) {
        return SceneObject::Create(name, parent)->AddComponent<Probe>();
    }
    static std::string Trace() { return std::exchange(s_trace, {}); }
};

TEST_F(SceneTest, CallbacksComeInTheirOrderFromCreationToQuit) {
    const Ref<Probe> a = Make("a");
    // 0.05 has room for two physics steps, which come after the first-frame callback and before
    // the ordinary one.
    engine.Frame(0.05);
    EXPECT_EQ(Trace(), "a.create a.enabled a.first a.physics a.physics a.frame a.late ");
    engine.SetPaused(true);
    engine.Frame();
    engine.SetPaused(false);
    a->set_enabled(false);
    engine.Frame();
    a->set_enabled(true);
    engine.Quit();
    EXPECT_EQ(Trace(), "a.pause a.resume a.disabled a.enabled a.quit ");

    // Destroy takes effect at the end of the next frame: until then the reference stays valid and
    // the probe still gets its frame and late callbacks. A length of 0 adds no time for a physics
    // step.
    Object::Destroy(a->sceneObject());
    EXPECT_TRUE(a);
    engine.Frame(0);
    EXPECT_EQ(Trace(), "a.frame a.late a.disabled a.destroyed ");
    EXPECT_THROW(a->name(), NullReferenceError);
}

TEST_F(SceneTest, ActivationFollowsTheParents) {
    const Ref<SceneObject> root = SceneObject::Create("a");
    // Under an inactive root not even OnCreate runs; it is made up for at activation. The order is
    // then that of the hierarchy, a before b, although b's probe was added first.
    root->SetActive(false);
    const Ref<Probe> child = Make("b", root->node());
    root->AddComponent<Probe>();
    EXPECT_EQ(Trace(), "");
    root->SetActive(true);
    EXPECT_EQ(Trace(), "a.create a.enabled b.create b.enabled ");
    root->SetActive(false);
    child->node()->SetParent(nullptr);
    EXPECT_EQ(Trace(), "a.disabled b.disabled b.enabled ");
}

TEST_F(SceneTest, AnyCallbackMayThrowOrDestroyItsParentAndTheFrameGoesOn) {
    for (const char* callback : {"enabled", "first", "physics", "frame", "late", "disabled", "destroyed"}) {
        SCOPED_TRACE(callback);
        const Ref<Probe> parent = Make("parent");
        const Ref<Probe> child = Make("child", parent->node());
        const Ref<Probe> bystander = Make("bystander");
        // Switched off before the hook is set, so that this OnDisabled goes unhooked and switching
        // it on again calls OnEnabled with the hook in place.
        child->set_enabled(false);
        child->hookAt = callback;
        child->hook = [&] {
            // The parent takes the child with it, so the probe is destroyed while its own callback
            // is still running.
            if (parent) Object::DestroyImmediate(parent->sceneObject());
            throw Error("thrown");
        };
        child->set_enabled(true);
        engine.Frame(0.02);
        // In the "disabled" and "destroyed" rounds the child survives the frame, and this is what
        // sets off the hook.
        if (child) Object::DestroyImmediate(child->sceneObject());

        EXPECT_FALSE(parent || child);
        EXPECT_EQ(log.TakeErrors("thrown"), 1);
        EXPECT_THAT(Trace(), testing::AllOf(HasSubstr("bystander.late"), HasSubstr("child.destroyed")));
        Object::DestroyImmediate(bystander);
    }
}

// Script code may enable any component, a node too, which then takes its steps. Destroyed with its object, it must
// leave them: the sanitizers see a step of the freed node.
TEST_F(SceneTest, AnEnabledNodeLeavesTheStepsWithItsObject) {
    const Ref<SceneObject> object = SceneObject::Create("outer");
    const Ref<SceneObject> inner = SceneObject::Create("inner", object->node());
    for (const Ref<SceneObject>& each : {object, inner}) each->node()->set_enabled(true);
    // Frames too short for a physics step: the nodes wait in its list until the objects have been freed.
    engine.Frame(0.001);
    Object::DestroyImmediate(object);
    engine.Frame(0.001);
    // Long enough for physics steps, so the list in which the nodes waited is now walked.
    engine.Frame(0.1);
    EXPECT_FALSE(object || inner);
}

TEST_F(SceneTest, InstantiationRemapsInnerReferencesAndKeepsOuterOnes) {
    const Ref<Probe> outside = Make("outside");
    const Ref<SceneObject> original = SceneObject::CreateTemplate("t");
    const Ref<Probe> top = original->AddComponent<Probe>();
    top->partner = Make("inner", original->node());
    // Comes before the links are filled, so that they refer to the rectangle node.
    top->partner->sceneObject()->RequireRectNode()->set_sizeDelta({3, 4});
    top->links = {{top->partner->node()}, {outside->node()}};
    top->scratch = 9;
    Trace();

    // Given a component, it copies the whole object with its children and returns the matching
    // component of the copy. The suffix goes to the top object's name, not to the inner one's.
    const Ref<Probe> copy = Object::Instantiate(top, outside->node());
    EXPECT_EQ(Trace(), "t(Clone).create t(Clone).enabled inner.create inner.enabled ");
    EXPECT_EQ(copy->partner->node(), outside->node()->Find("t(Clone)/inner"));
    EXPECT_EQ(copy->links.at(0).node.As<RectNode>()->rect().size(), (Vector2{3, 4}));
    EXPECT_EQ(copy->links.at(0).node, copy->partner->node());
    EXPECT_EQ(copy->links.at(1).node, outside->node());
    EXPECT_EQ(top->links.at(0).node, top->partner->node());
    EXPECT_EQ(copy->scratch, 0);
}

TEST_F(SceneTest, ANewSceneReplacesAllButTheKeptRoots) {
    const Ref<Probe> kept = Make("kept");
    const Ref<Probe> old = Make("old");
    kept->sceneObject()->KeepAcrossScenes();
    const Ref<SceneObject> next = SceneObject::CreateTemplate("next");
    next->AddComponent<Probe>();
    Scene::loaded.Add([](const std::string& name) { s_trace += name; });
    Trace();
    Scene::Replace("Battle", {next});
    EXPECT_EQ(Trace(), "old.disabled old.destroyed next.create next.enabled Battle");
    EXPECT_TRUE(kept);
}

/// Fills its payload with a pattern of its own, to show that no other component's memory overlaps it.
template <std::size_t bytes, std::size_t alignment = alignof(void*)>
class Payload : public Component {
public:
    void Fill(unsigned char seed) { std::ranges::fill(m_bytes, seed); }
    bool Holds(unsigned char seed) const {
        return std::ranges::all_of(m_bytes, [seed](unsigned char each) { return each == seed; });
    }
    bool IsAligned() const { return reinterpret_cast<std::uintptr_t>(this) % alignment == 0; }

private:
    alignas(alignment) std::array<unsigned char, bytes> m_bytes{};
};

/// A component that is still there, and whether its memory is still its own.
struct Made {
    Ref<Component> component;
    std::function<bool()> isIntact;
};

template <class T>
void MakeSome(std::vector<Made>& made) {
    for (int index = 0; index < 300; ++index) {
        const auto component = SceneObject::Create("unit")->AddComponent<T>();
        // Wraps at 256: entry 0 gets 1, entry 37 gets 260 - 256 = 4. As 7 is odd, 256 entries in a
        // row have different seeds, so neighbours can be told apart.
        const auto seed = static_cast<unsigned char>(made.size() * 7 + 1);
        component->Fill(seed);
        made.push_back({component, [component, seed] { return component->Holds(seed) && component->IsAligned(); }});
    }
}

TEST_F(SceneTest, ComponentsOfEverySizeAndAlignmentKeepTheirOwnMemory) {
    // Neighbouring 16-byte steps of the sizes that are kept together, one beyond them, and one over-aligned; more than
    // a slab's worth of each, with every other one freed and its place taken again, by any of them.
    std::vector<Made> made;
    for (int round = 0; round < 3; ++round) {
        MakeSome<Payload<8>>(made);
        MakeSome<Payload<24>>(made);
        MakeSome<Payload<40>>(made);
        MakeSome<Payload<4000>>(made);
        MakeSome<Payload<64, 64>>(made);
        // Of the first 1500 this leaves 750; the next rounds thin 2250 to 1125 and 2625 to 1312,
        // which are checked at the end.
        for (std::size_t index = 0; index < made.size(); index += 2)
            Object::DestroyImmediate(made[index].component->sceneObject());
        std::erase_if(made, [](const Made& each) { return !each.component; });
        engine.Frame();  // which frees their memory
    }
    for (const Made& each : made) ASSERT_TRUE(each.isIntact());
}

TEST_F(SceneTest, NodesComposeTheirPlacementAndRefuseCycles) {
    const Ref<Node> parent = SceneObject::Create("parent")->node();
    const Ref<Node> child = SceneObject::Create("child", parent)->node();
    child->set_localPosition({1, 0, 0});
    const auto version = child->worldVersion();
    parent->set_localEulerAngles({0, 0, 90});
    parent->set_localScale({2, 2, 2});
    EXPECT_NE(child->worldVersion(), version);
    // (1, 0, 0) lies at (2, 0, 0) in the parent, is doubled to (4, 0, 0) and turned by 90 degrees
    // about z to (0, 4, 0).
    EXPECT_THAT(child->TransformPoint({1, 0, 0}), IsNear(Vector3{0, 4, 0}));
    EXPECT_THROW(parent->SetParent(child), InvalidOperationError);

    // By default the world placement is kept, so the child's local position becomes (0, 2, 0).
    // With false that local value is kept instead: doubled and turned, it gives (-4, 0, 0).
    child->SetParent(nullptr);
    EXPECT_THAT(child->TransformPoint({1, 0, 0}), IsNear(Vector3{0, 4, 0}));
    child->SetParent(parent, false);
    EXPECT_THAT(child->position(), IsNear(Vector3{-4, 0, 0}));
}

TEST_F(SceneTest, RectanglesFollowTheirParentThroughAnchorsAndPivot) {
    const Ref<RectNode> outer = SceneObject::Create("outer")->RequireRectNode();
    const Ref<RectNode> bar = SceneObject::Create("bar", outer)->RequireRectNode();
    bar->set_anchorMin({0, 1});
    bar->set_anchorMax({1, 1});
    bar->set_pivot({0, 1});
    bar->set_offsetMin({10, -50});
    bar->set_offsetMax({-20, -5});
    // Set last, so the bar has to follow. The parent, centred on its pivot, spans (-200, -100) to
    // (200, 100); the offsets put the bar's corners at (-190, 50) and (180, 95). That is 370 by 45
    // with the top left pivot at (-190, 95), and the rectangle is given relative to that pivot.
    outer->set_sizeDelta({400, 200});
    EXPECT_EQ(bar->rect(), (Rect{0, -45, 370, 45}));
    EXPECT_THAT(bar->localPosition(), IsNear(Vector3{-190, 95, 0}));
    bar->set_localPosition({-200, 100, 0});
    EXPECT_THAT(bar->anchoredPosition(), IsNear(Vector2{0, 0}));
}

TEST_F(SceneTest, MessagesAndDelayedCallsFindMethodsByName) {
    const Ref<Probe> probe = Make("a");
    probe->set_enabled(false);
    Trace();
    EXPECT_TRUE(probe->sceneObject()->SendMessage("Note", {"hello"}));
    EXPECT_TRUE(probe->sceneObject()->SendMessage("Ping", {"ignored"}));
    EXPECT_FALSE(probe->sceneObject()->SendMessage("Missing"));
    EXPECT_EQ(Trace(), "a.hello a.ping ");

    Time::set_timeScale(0.5f);
    // The delay counts in scaled time: at half speed 19 frames of 0.1 make 0.95, and the 20th
    // reaches 1.
    probe->Invoke("Ping", 1);
    engine.Frames(19, 0.1);
    EXPECT_EQ(Trace(), "");
    engine.Frames(1, 0.1);
    EXPECT_EQ(Trace(), "a.ping ");
}

struct ManualOperation : AsyncOperation {
    using AsyncOperation::Complete;
};

Routine FailSoon() {
    co_await NextFrame{};
    throw Error("nested");
}

// The pointer is taken by value because a coroutine copies its parameters into its own state,
// which keeps the operation alive across the waits.
Routine WaitForEverything(std::shared_ptr<ManualOperation> operation) {
    const auto note = [] { s_trace += Format("{0} ", Time::frameCount()); };
    note();
    co_await WaitSeconds{0.03f};
    note();
    co_await WaitPhysicsStep{};
    note();
    co_await operation;
    note();
    co_await FailSoon();
}

TEST_F(SceneTest, ARoutineResumesAfterEachKindOfWaitAndItsErrorIsLogged) {
    const auto operation = std::make_shared<ManualOperation>();
    const RoutineHandle routine =
        SceneObject::Create("a")->AddComponent<Component>()->StartRoutine(WaitForEverything(operation));
    // At 0.01 a frame, the 0.03 seconds end in frame 3 and the next physics step falls in frame 4.
    // Completed between frames 6 and 7, the operation resumes the routine in frame 7, and FailSoon
    // throws in frame 8.
    engine.Frames(6, 0.01);
    operation->Complete();
    engine.Frames(2, 0.01);
    EXPECT_EQ(Trace(), "0 3 4 7 ");
    EXPECT_EQ(log.TakeErrors("nested"), 1);
    EXPECT_FALSE(routine);
}

Routine Repeat(Action step) {
    while (true) {
        step();
        co_await NextFrame{};
    }
}

TEST_F(SceneTest, ARoutineMayEndItselfInEveryWay) {
    const Callback<void(Component&)> endings[] = {
        [](Component& owner) { owner.StopAllRoutines(); },
        [](Component& owner) { owner.sceneObject()->SetActive(false); },
        [](Component& owner) { Object::DestroyImmediate(owner.sceneObject()); },
    };
    for (const auto& end : endings) {
        const Ref<Component> owner = SceneObject::Create("a")->AddComponent<Component>();
        int steps = 0;
        // The first step runs at once and the second in the first frame, where it ends the very
        // routine that is calling it. Had that gone on, four frames would have made 5 steps.
        owner->StartRoutine(Repeat([&] {
            if (++steps == 2) end(*owner);
        }));
        engine.Frames(4);
        EXPECT_EQ(steps, 2);
    }
}

}  // namespace
}  // namespace Zarn::Testing
