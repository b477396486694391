/*
 * Runs particle emission and immediate-mode GUI drawing through the engine and checks what comes
 * out: particle counts and vertex positions for one, pixel counts for the other. Within a test
 * each step starts from the state the step before it left.
 */
#include "platform/render/ImmediateGui.h"
#include "platform/render/world/ParticleSystem.h"
#include "support/PixelTest.h"
#include "support/Stage.h"

namespace Zarn::Testing {
namespace {

using ParticleTest = EngineTest;

TEST_F(ParticleTest, EmitsFromItsBoxAtItsRateHoweverLongTheStep) {
    const auto system = Place<ParticleSystem>();
    system->rate = 100;
    system->shapePosition = {3, 0, 0};
    system->shapeScale = {2, 0, 0};
    system->startSize = system->endSize = 0;
    engine.Run({.seconds = 0.5});
    EXPECT_NEAR(system->particleCount(), 50, 1);

    system->Simulate(1e6f, false, false);
    EXPECT_NEAR(system->particleCount(), 100, 1);
    EXPECT_FALSE(system->isPlaying());
    // The box is centred on x = 3 and 2 wide, so particles lie between 2 and 4; zero size puts a
    // particle's vertices on its centre.
    const auto [left, right] =
        std::ranges::minmax(system->geometry().vertices, {}, [](const Vertex& each) { return each.position.x; });
    EXPECT_NEAR(left.position.x, 2.2f, 0.2f);
    EXPECT_NEAR(right.position.x, 3.8f, 0.2f);

    system->Play();
    system->Stop();
    engine.Run({.seconds = 1.1});
    EXPECT_EQ(system->particleCount(), 0);
}

using ImmediateGuiTest = PixelTest;

TEST_F(ImmediateGuiTest, GroupsPlaceAndCutWhatIsDrawnForOneFrame) {
    ImmediateGui::BeginGroup({50, 50, 20, 20});
    ImmediateGui::Box({10, 10, 100, 100}, kRed);
    ImmediateGui::EndGroup();
    ImmediateGui::BeginArea({0, 100, 200, 100});
    ImmediateGui::LayoutLabel("■");
    EXPECT_THROW(ImmediateGui::EndGroup(), InvalidOperationError);
    engine.Frame();
    // The box starts at 50 + 10 = 60 and the group ends at 70, so 10 x 10 pixels stay red.
    EXPECT_EQ(CountPixels(kRed), 100);
    EXPECT_THAT(PixelAt(65, 65), LooksLike(kRed));
    EXPECT_GT(CountPixels(Color::white()), 50);
    engine.Frame();
    EXPECT_EQ(CountPixels(Color::black()), 200 * 200);
}

}  // namespace
}  // namespace Zarn::Testing
