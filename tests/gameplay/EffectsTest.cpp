/*
 * Checks the visual effects one by one: number text that appears character by character, sorting
 * offsets, delayed and opposite activation, particles in stopped time, and frozen camera images.
 * Most tests build a small object, advance the engine by fixed time steps and compare the state
 * with values worked out by hand. The text tests share one fixture, whose notes string collects a
 * mark for each completion callback, so both its timing and its order can be checked. The image
 * tests read back rendered pixels instead.
 */
#include <numeric>

#include "gameplay/effects/CameraPause.h"
#include "gameplay/effects/Delay.h"
#include "gameplay/effects/RealTimeParticle.h"
#include "gameplay/effects/RenderOrder.h"
#include "gameplay/effects/Shot.h"
#include "gameplay/effects/SyncActive.h"
#include "gameplay/numbers/AnimText.h"
#include "platform/assets/Templates.h"
#include "platform/canvas/graphics/CanvasRawImage.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/loop/Time.h"
#include "support/CanvasTest.h"
#include "support/Stage.h"

namespace Zarn::Testing {
namespace {

// Holds one AnimText built from JSON, with a Number child that carries the text and animator for a
// character. The reader answers any asset request with the same set of two empty states, so
// playing Value or Crit works without real animation files.
class AnimTextTest : public EngineTest {
protected:
    AnimTextTest() {
        const AssetReader reader([](const std::string&, const Type&) {
            return AnimationSet::FromJson(
                Json::Parse(R"({"states": {"Value": {"tracks": []}, "Crit": {"tracks": []}}})"), AssetReader());
        });
        const Ref<SceneObject> object = Templates::Build(Json::Parse(R"({"name": "Damage", "RectNode": {},
            "AnimText": {"interval": 0.25, "hideDelay": 0.5},
            "TweenAnimation": {"endValue": [0, 8, 0], "duration": 0.5, "autoPlay": false},
            "children": [{"name": "Number", "RectNode": {}, "children": [{"name": "Value", "RectNode": {},
                "CanvasText": {"fontSize": 20}, "Animator": {"animations": "digits"}}]}]})"),
                                                         reader);
        object->EnterScene();
        text = object->GetComponent<AnimText>();
    }

    void Show(const std::string& value, char mark) {
        // The mark identifies the call: a show that is replaced or cleared leaves no mark, which
        // the tests rely on to tell them apart.
        text->SetAndShow({}, value, [this, mark] { notes += mark; });
    }
    void Quarters(int count) { engine.Frames(count, 0.25); }
    std::string Shown() const {
        std::string shown;
        // Characters that are still waiting or already hidden are missing from the result, so
        // comparing strings checks the reveal itself.
        for (const auto& each : text->sceneObject()->GetComponentsInChildren<CanvasText>()) shown += each->text();
        return shown;
    }

    Ref<AnimText> text;
    std::string notes;
};

TEST_F(AnimTextTest, RevealsCentredCharactersThenHidesThroughItsTween) {
    AnimText::CrtiTagScale = 2;
    Show("C一二", 'h');
    EXPECT_EQ(Shown(), "C");
    const Ref<Node> tag = text->node()->GetChild(1)->Find("Value");
    // With the tag w wide at scale 2 and two characters of 20, the row is 2w + 40 wide and half of
    // it is w + 20. The tag's centre lies w from the left edge, at -(w + 20) + w = -20. The last
    // character's centre lies 10 inside the right edge, at half - 10.
    const float half = tag->GetComponent<CanvasText>()->preferredWidth() + 20;
    EXPECT_THAT(tag->position(), IsNear(Vector3{-20, 9, 0}));
    EXPECT_EQ(tag->GetComponent<Animator>()->GetStateInfo().name, "Crit");
    EXPECT_NEAR(text->node()->GetChild(3)->localPosition().x, half - 10, 1e-3);

    Quarters(4);
    EXPECT_EQ(Shown(), "C一二");
    EXPECT_EQ(notes, "");
    Quarters(1);
    EXPECT_EQ(Shown() + notes, "h");

    Show("7", 'i');
    EXPECT_EQ(text->node()->localPosition().y, 0) << "The tween is rewound.";
    // Number itself plus one object for each of the three characters shown before; the single
    // character of this show adds none.
    EXPECT_EQ(text->node()->childCount(), 4) << "The objects are used again.";
    Quarters(4);
    EXPECT_EQ(notes, "hi");
}

TEST_F(AnimTextTest, EachCharacterStandsHalfItsAdvanceAndHalfItsPredecessorsFromTheLast) {
    const std::string digits = "1234567890";
    std::vector<float> advances;
    for (const char digit : digits)
        advances.push_back(TextLayout::PreferredSize(std::string(1, digit), {.fontSize = 20}).x);
    // If all advances were whole numbers, rounded positions would pass as well and the comparison
    // below would prove nothing.
    ASSERT_TRUE(std::ranges::any_of(advances, [](float advance) { return advance != std::floor(advance); }));

    Show(digits, 'd');
    // The row is centred on zero, so the first centre is half an advance in from the left edge.
    // Advances of 10 and 12 give 5 - 11 = -6, and the next centre is -6 + (12 + 10) / 2 = 5.
    float x = advances[0] * 0.5f - std::accumulate(advances.begin(), advances.end(), 0.0f) * 0.5f;
    for (std::size_t index = 0; index < digits.size(); ++index) {
        if (index > 0) x += (advances[index] + advances[index - 1]) * 0.5f;
        EXPECT_NEAR(text->node()->GetChild(static_cast<int>(index) + 1)->localPosition().x, x, 1e-3) << index;
    }
    text->Clear();
}

TEST_F(AnimTextTest, RevealsOnGameTimeUnlessToldToUseRealTime) {
    // At half speed a quarter second is 0.125 s of game time, short of the 0.25 s interval, while
    // real time reaches it. Two quarters likewise make 0.25 s against 0.5 s for the hide delay.
    Time::set_timeScale(0.5f);
    for (const bool isTimeScale : {true, false}) {
        SCOPED_TRACE(isTimeScale);
        text->isTimeScale = isTimeScale;
        text->type = AnimText::Type::Separate;
        Show("12", 'x');
        Quarters(1);
        EXPECT_EQ(Shown(), isTimeScale ? "1" : "12") << "The second character comes after the interval.";
        text->type = AnimText::Type::Merge;
        Show("12", 'x');
        Quarters(2);
        EXPECT_EQ(Shown(), isTimeScale ? "12" : "") << "The merged text hides after the hide delay.";
    }
}

TEST_F(AnimTextTest, OnlyHidingAndDisablingReport) {
    Show("123", 'x');
    // Replaces the first show, and Clear then drops this one, so neither callback runs.
    Show("45", 'x');
    text->Clear();
    Quarters(9);
    // An empty text has nothing to hide, so its callback stays pending for all nine quarters until
    // the component is disabled below.
    Show("", 'e');
    Quarters(9);
    EXPECT_EQ(Shown() + notes, "");
    text->set_enabled(false);
    text->set_enabled(true);

    text->type = AnimText::Type::Merge;
    Show("C99", 'm');
    Quarters(1);
    EXPECT_EQ(Shown(), "C99");
    Quarters(1);
    EXPECT_EQ(Shown() + notes, "em");
    Place<AnimText>()->SetAndShow({}, "1", [] { FAIL() << "Without a Number it is inert."; });
}

using EffectsTest = EngineTest;

TEST_F(EffectsTest, RenderOrderOffsetsOnceAndRestores) {
    const Ref<Node> root = SceneObject::Create("Root")->node();
    const auto first = Place<SpriteRenderer>({}, root);
    first->sortingOrder = 3;
    first->sceneObject()->SetActive(false);
    const auto order = root->sceneObject()->AddComponent<RenderOrder>();
    const auto later = Place<SpriteRenderer>({}, root);
    const auto orders = [&] { return std::pair(first->sortingOrder, later->sortingOrder); };
    // The default start order of 50 is added to the renderer's own 3, even though its object is
    // inactive. The renderer placed afterwards is not touched until Refresh.
    EXPECT_EQ(orders(), std::pair(53, 0));
    order->SetRenderOrder(10);
    EXPECT_EQ(orders(), std::pair(10, 0));
    order->m_startOrder = 20;
    order->Refresh();
    // Refresh starts from the original orders, 20 + 3 and 20 + 0. Had it built on the 10 set
    // before, repeated calls would pile up.
    EXPECT_EQ(orders(), std::pair(23, 20));
    Object::DestroyImmediate(order);
    EXPECT_EQ(orders(), std::pair(3, 0));
}

TEST_F(EffectsTest, ADelayedObjectAndItsOppositeTakeTurns) {
    const auto sync = Place<SyncActive>();
    const auto opposite = SceneObject::Create("Opposite");
    // The null entry must be skipped without stopping the objects after it.
    sync->sceneObjects = {nullptr, opposite};
    sync->isReverse = true;
    const Ref<SceneObject> object = sync->sceneObject();
    object->AddComponent<Delay>();
    // The default delay ends between 0.9 and 1.1 s. The second round shows that activating the
    // object again starts the delay afresh.
    for (int round = 0; round < 2; ++round) {
        engine.Run({.seconds = 0.9});
        EXPECT_TRUE(!object->activeSelf() && opposite->activeSelf());
        engine.Run({.seconds = 0.2});
        EXPECT_TRUE(object->activeSelf() && !opposite->activeSelf());
        object->SetActive(false);
        object->SetActive(true);
    }
}

TEST_F(EffectsTest, ParticlesRunOnRealTimeOnlyWhileGameTimeStands) {
    const auto particles = Place<ParticleSystem>();
    particles->rate = 100;
    particles->sceneObject()->AddComponent<RealTimeParticle>();
    // At a rate of 100, 0.3 s at half speed gives 15. With time stopped, real time adds 30, making
    // 45. At full speed game time adds 30, making 75; running on both clocks would add 60.
    for (const auto [scale, count] : {std::pair(0.5f, 15), std::pair(0.0f, 45), std::pair(1.0f, 75)}) {
        Time::set_timeScale(scale);
        engine.Run({.seconds = 0.3});
        EXPECT_NEAR(particles->particleCount(), count, 1);
    }
}

using ImageEffectsTest = PixelTest;

TEST_F(ImageEffectsTest, APausedCameraKeepsItsLastImageInATextureOrOnTheScreen) {
    const auto camera = MakeCamera();
    const auto pause = camera->sceneObject()->AddComponent<CameraPause>();
    // The empty reference makes the camera draw to the screen, which Capture then reads.
    for (const Ref<RenderTexture>& output : {RenderTexture::Create(8, 8), Ref<RenderTexture>()}) {
        camera->targetTexture = output;
        const auto shown = [&](bool isPause, Color drawn) {
            pause->isPause = isPause;
            camera->backgroundColor = drawn;
            engine.Frames(2);
            return Graphics::Capture(output)->image().GetPixel(4, 4);
        };
        EXPECT_THAT(shown(false, kRed), LooksLike(kRed));
        EXPECT_THAT(shown(true, kGreen), LooksLike(kRed));
        EXPECT_THAT(shown(false, kBlue), LooksLike(kBlue));
    }
}

TEST_F(ImageEffectsTest, AShotHoldsTheScreenAsItWas) {
    MakeCamera();
    PlaceSprite(MakeSquare(), kGreen, {0, 3, 0});
    // The screen needs a rendered image before Shot is added, since its texture is read below
    // without another frame.
    engine.Frame();
    const auto image = Place<CanvasRawImage>();
    image->sceneObject()->AddComponent<Shot>();
    EXPECT_THAT(image->texture()->image().GetPixel(100, 160), LooksLike(kGreen));
}

}  // namespace
}  // namespace Zarn::Testing
