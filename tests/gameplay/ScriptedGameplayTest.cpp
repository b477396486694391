/*
 * Runs the gameplay components from Lua, where functions, tables and decoded messages cross into
 * C++ and back. Each test loads a short script that stores its results in globals, advances the
 * engine where time is needed, and reads the globals for comparison. The scripts have to run
 * before the objects that name their classes are built.
 */
#include "platform/device/display/Screen.h"
#include "platform/physics/Collider.h"
#include "support/CanvasTest.h"
#include "support/ScriptTest.h"
#include "support/Stage.h"
#include "support/TestPackage.h"

namespace Zarn::Testing {
namespace {

using ScriptedGameplayTest = ScriptTest;

// Trap carries a 3D and a 2D trigger, and each visitor has a collider of one kind, so the expected
// text also shows that the two kinds do not mix.
TEST_F(ScriptedGameplayTest, OverlapsAndClicksReachAScriptComponent) {
    scripts.Run(R"lua(
        heard = ""
        local Trap = class("Trap")
        for _, name in ipairs{"OnContactEnter", "OnContactExit", "OnContactEnter2D", "OnContactExit2D"} do
          Trap[name] = function(self, other) heard = heard .. name .. ":" .. other.name .. " " end
        end
        function Trap:OnPressDown() heard = heard .. "down " end
        function Trap:OnPressUp() heard = heard .. "up" end)lua");
    MakeCamera();
    BuildBelow({}, R"({"name": "Trap", "ILBehaviour": {"m_scriptName": "Trap"},
                       "BoxCollider": {"isTrigger": true}, "CircleCollider2D": {"isTrigger": true}})");
    for (const char* visitor :
         {R"({"name": "Ball", "SphereCollider": {}})", R"({"name": "Card", "BoxCollider2D": {}})"}) {
        // The visitor appears on top of the trap and is moved away after three frames, which
        // causes the enter and then the exit. It stays in the scene, so it has to be well clear of
        // the trap before the next one comes.
        const Ref<Node> node = BuildBelow({}, visitor)->node();
        engine.Frames(3);
        node->set_position({0, 3, 0});
        engine.Frames(3);
    }
    // One click gives a single down and up, although both of the trap's colliders lie under the
    // pointer.
    Hand(engine).Click(Screen::size() / 2);
    EXPECT_EQ(scripts.Get<std::string>("heard"),
              "OnContactEnter:Ball OnContactExit:Ball OnContactEnter2D:Card OnContactExit2D:Card down up");
}

TEST_F(ScriptedGameplayTest, AScriptComponentCallsWhatLuaWouldCall) {
    scripts.Run(R"lua(
        heard = ""
        local Part = class("Part")
        function Part:WriteParam(number, text) heard = heard .. "base.param " end
        function Part:OnFirstFrame() heard = heard .. "base.first " end
        local Lamp = class("Lamp", "Part")
        function Lamp:WriteParam() heard = heard .. "param " end
        function Lamp:OnFirstFrame(extra) heard = heard .. "first " .. tostring(extra) .. " " end)lua");
    BuildBelow({}, R"({"name": "Lamp", "ILBehaviour": {"m_scriptName": "Lamp"}})");
    engine.Frames(2);
    // The method is added to the class after its object was built, and must still be found when
    // the pause arrives.
    scripts.Run(R"lua(
        local Lamp = typeof("Lamp")
        function Lamp:OnPause(paused) heard = heard .. "pause " .. tostring(paused) end)lua");
    engine.SetPaused(true);
    // The overriding functions run without those of the base class, and the first-frame call
    // passes no argument, hence the nil.
    EXPECT_EQ(scripts.Get<std::string>("heard"), "param first nil pause true");
}

TEST_F(ScriptedGameplayTest, AttributesComeFromADecodedMessageFromPairsAndFromDictionaries) {
    const TestPackage package{{{"tables/L_attribute.json", R"({"records": [{"id": 2}, {"id": 1}]})"}}};
    scripts.Load({{"hero.proto", R"(syntax = "proto3"; message Hero { map<int32, float> attributes = 1; })"}});
    // The message gives 2 = 4 and 1 = 1.5 in table order, without the unlisted 7. Since before is
    // a copy, adding 2 to key 1 makes 3.5 in now alone, and the change holds one entry, 2 under
    // key 1. A shared table would leave no difference.
    scripts.Run(R"lua(
        local hero = Proto.Decode("Hero", Proto.Encode("Hero", {attributes = {[1] = 1.5, [2] = 4, [7] = 9}}))
        now = MainAttributeData()
        now:ChangeAttrbute(hero.attributes)
        local before = MainAttributeData(now.attrDic)
        now:AddAttrbute({V2(Int32, Double, 1, 2)})
        change = MainAttributeData.AttrChange(before, now)
        now:SetAttrbute(now.attrDic))lua");
    EXPECT_EQ(scripts.Get<std::vector<double>>(
                  "{now.attrDic.Count, now.attrDic:GetKey(0), now:GetValue(1), change.Count, change[1]}"),
              (std::vector<double>{2, 2, 3.5, 1, 2}));
}

TEST_F(ScriptedGameplayTest, AShakeTakesItsTuningAsArgumentsOrFromItsFields) {
    const Ref<Camera> camera = MakeCamera();
    // Cancelling with nothing to cancel is allowed, and zero shakes in the fields lets DoShake
    // pass without effect. Only the call with arguments moves the camera.
    scripts.Run(R"lua(
        SceneObject("Shaker"):AddComponent(CameraShake)
        CameraShake.CancelShake()
        CameraShake.instance.numberOfShakes = 0
        CameraShake.instance:DoShake()
        CameraShake.Shake(1, Vector3(0, 2, 0), Vector3(0, 0, 0), 1.5, 50, 0, 1, true, function() ended = true end))lua");
    // The shift applies at once, before any frame: 2 in y times the argument 1.5 is 3. Its
    // direction is left open, hence the absolute value.
    EXPECT_NEAR(std::abs(camera->worldToCameraMatrix().MultiplyAffine({}).y), 3, 1e-3);
    engine.Run({.seconds = 0.2});
    EXPECT_TRUE(scripts.Get<bool>("ended and not CameraShake.isShaking"));
}

TEST_F(ScriptedGameplayTest, TweensAndMovesTakeScriptFunctions) {
    scripts.Run(R"lua(
        Tweens.To(function() return 0 end, function(value) fraction = value end, 1, 2):SetEase(Ease.Linear)
        Tweens.ToLong(function() return 0 end, function(value) gold = value end, 1 << 40, 0.5)
        Tweens.To(function() return Color("#000000") end, function(value) tint = value end, Color("#FF0000"), 0.5)
        node = SceneObject("Walker").node
        local move = MoveMgr.Inst:DoMove(node, Vector2(1, 0), 3)
        move.onPosChanged = function(point) return Vector3(point.x, point.y, 7) end
        move:Play())lua");
    // One second is half of the first tween's two, and past the end of the two that take 0.5 s.
    engine.Run({.seconds = 1});
    EXPECT_NEAR(scripts.Get<float>("fraction"), 0.5, 1e-3);
    // This value does not fit in 32 bits, so a narrowing on the way through Lua would show.
    EXPECT_EQ(scripts.Get<std::int64_t>("gold"), 1LL << 40);
    EXPECT_EQ(scripts.Get<Color>("tint"), kRed);
    // The move ends slightly beyond its target, at 1.02, and the z of 7 comes from the script's
    // own position function.
    EXPECT_THAT(scripts.Get<Vector3>("node.position"), IsNear(Vector3{1.02f, 0, 7}));
    // Ways are compared by their coordinates, not by identity: two separate objects are equal, and
    // swapping the coordinates makes them differ.
    EXPECT_TRUE(scripts.Get<bool>(
        "MapConfig.MapWay(1, 2) == MapConfig.MapWay(1, 2) and MapConfig.MapWay(1, 2) ~= MapConfig.MapWay(2, 1)"));
}

}  // namespace
}  // namespace Zarn::Testing
