/*
 * Opens the sample's effects page on a headless screen, presses its buttons in turn and checks
 * that each effect logs a message under its own name. The constructor seeds the random numbers,
 * registers the bundles, starts the engine and only then loads the page's scripts. From there a
 * click alternates with Reports, which plays on and empties the log, so a check sees only what was
 * logged since the previous one.
 */
#include "platform/base/Files.h"
#include "platform/base/maths/Random.h"
#include "support/UITest.h"

namespace Zarn::Testing {
namespace {

/// The sample's effects page, with its real templates and scripts.
class EffectsPageTest : public UITest {
protected:
    EffectsPageTest() {
        Random::Seed(1);
        DrawHeadless(kIsWatched ? 720 : 180, kIsWatched ? 1280 : 320);
        ScriptModule::Files files;
        for (const std::string name : {"UIEffects", "EffectsMap", "EffectsMonster"})
            files["gallery/" + name + ".lua"] = Files::Read(SourcePath("sample/scripts/gallery/" + name + ".lua"));
        package.AddFromSample("bundles/uieffects");
        package.AddFromSample("tables");
        Start();
        scripts.Load(files);
    }

    /// Plays on, and gives what the page has logged.
    std::string Reports(const std::string& name) {
        // The screenshot is taken 0.3 s into the effect; 1.2 s more let it finish before its log
        // entries are collected.
        engine.Frames(4, 0.075);
        Screenshot("effect-" + name);
        engine.Frames(8, 0.15);
        std::string reports;
        for (const std::string& entry : log.Take(LogKind::Log)) reports += entry;
        return reports;
    }

    /// Small is quick; a person who looks at the screenshots wants them whole.
    static inline const bool kIsWatched = std::getenv("ZARN_SCREENSHOTS") != nullptr;
};

TEST_F(EffectsPageTest, EveryEffectPlaysToItsEnd) {
    scripts.Run(R"(UIMgr.Inst:OpenUIByName("UIEffects"))");
    Reports("None");
    for (const std::string effect : {"Formation", "Formation", "Arrow", "Orb", "Boomerang", "Beam", "Slash", "Walk",
                                     "Blast", "Shake", "Critical", "Photo", "Freeze"}) {
        hand.Click(ScreenPointOf(NodeIn("UIEffects", "Buttons/" + effect)));
        EXPECT_THAT(Reports(effect), HasSubstr(effect + ": "));
    }

    // The monster stands in the world, so the camera has to turn its position into a screen point.
    hand.Click(ui.Get2DCameraByLayer(12)->WorldToScreenPoint(NodeIn("EffectsMap", "Monster")->position()).xy());
    EXPECT_THAT(Reports("Tap"), HasSubstr("Tap: 8039 health left"));

    // Reports does not run between these clicks, so Back arrives before the effects have had their
    // usual 1.5 s.
    for (const char* effect : {"Beam", "Walk", "Shake", "Arrow"})
        hand.Click(ScreenPointOf(NodeIn("UIEffects", effect)));
    hand.Click(ScreenPointOf(NodeIn("UIEffects", "Back")));
    Reports("Closed");
    EXPECT_FALSE(SceneObject::Find("EffectsMap"));
}

}  // namespace
}  // namespace Zarn::Testing
