/*
 * Tests the general helpers: scene lookup, digests, time conversion, text masking, geometry,
 * config lists and JSON reading. The tests are independent of one another and mostly compare a
 * call with a result worked out by hand. The one that changes the process's time zone removes its
 * setting again at the end.
 */
#include <cstdlib>
#include <ctime>

#include "core/json/Jn.h"
#include "core/json/JsonMapperRegiter.h"
#include "core/singleton/SingletonMonoTransfer.h"
#include "core/tools/Tools.h"
#include "platform/base/Files.h"
#include "platform/reflect/json/JsonMapper.h"
#include "support/EngineTest.h"
#include "support/Paths.h"

namespace Zarn::Testing {
namespace {

using ToolsTest = EngineTest;
using testing::Pair;

Ref<Node> Add(const char* name, const Ref<Node>& parent = {}) {
    return SceneObject::Create(name, parent)->node();
}

TEST_F(ToolsTest, LookupPrefersLaterSiblingsAndOnlyAnActiveHitIsFinal) {
    const Ref<Node> root = Add("Root");
    const Ref<Node> early = Add("Icon", Add("First", root));
    const Ref<Node> late = Add("Icon", Add("Second", root));
    const auto wanted = early->sceneObject()->AddComponent<SingletonMonoTransfer>();
    // Both branches hold an Icon, and the one under the later sibling wins; a path such as
    // First/Icon reaches the other.
    EXPECT_EQ(Tools::FindTransform(root, "Icon"), late);
    EXPECT_EQ(Tools::FindSceneObject(root->sceneObject(), "First/Icon"), early->sceneObject());
    EXPECT_FALSE(Tools::FindTransform(root, "icon"));
    // The lookup settles on the active Icon under Second, which lacks the component, and does not
    // go on to the one that has it.
    EXPECT_FALSE(Tools::FindComponent<SingletonMonoTransfer>(root, "Icon"));
    root->sceneObject()->SetActive(false);
    // With the root switched off no hit is active, so the search continues past Second and finds
    // the component under First.
    EXPECT_EQ(Tools::FindComponent<SingletonMonoTransfer>(root, "Icon"), wanted);
    EXPECT_THROW(Tools::FindTransform(Ref<Node>(), "Icon"), NullReferenceError);

    Tools::SetLayer(root, 5);
    // The last argument keeps the tag to the root itself, whereas the layer above also reaches the
    // descendants.
    Tools::SetTag(root, "Hero", false);
    EXPECT_EQ(late->sceneObject()->layer(), 5);
    EXPECT_EQ(root->sceneObject()->tag(), "Hero");
    EXPECT_NE(late->sceneObject()->tag(), "Hero");
}

TEST_F(ToolsTest, DigestsAreStandardMd5AlsoOfALargeReadOnlyFile) {
    EXPECT_EQ(Tools::GetMD5HashFromString("abc"), "900150983cd24fb0d6963f7d28e17f72");
    const TempFolder folder;
    Files::Write(folder / "big", std::string(1'000'000, 'a'));
    // With read permission alone, opening the file for writing as well would fail for an ordinary
    // user.
    std::filesystem::permissions(folder / "big", std::filesystem::perms::owner_read);
    EXPECT_EQ(Tools::GetMD5HashFromFile(folder / "big"), "7707d6ae4e027c70eea2a935c2296f21");
    EXPECT_EQ(Tools::GetMD5HashFromFile(folder / "missing"), "");

    // A folder can be opened here but not read, so the failure arises while the stream is being
    // hashed. A missing file, by contrast, gives an empty text.
    FileStream unreadable(folder.path(), FileStream::Mode::Read);
    EXPECT_THAT([&] { Tools::GetMD5HashFromStream(unreadable); }, Raises<Error>("GetMD5HashFromFile() fail,error:"));
}

TEST_F(ToolsTest, UnixTimeUsesTheOffsetInForceAtThatDate) {
    // POSIX writes the offset with the sign reversed: CET-1 is one hour ahead of UTC, and summer
    // time is two hours ahead. One in the morning in January and two in July are therefore both
    // midnight UTC. The C library takes up the change through tzset().
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    EXPECT_EQ(Tools::GetUnixTime({2026, 1, 1, 1}), 1'767'225'600);
    EXPECT_EQ(Tools::GetUnixTime({2026, 7, 1, 2}), 1'782'864'000);
    EXPECT_EQ(Tools::StampToDateTime(1'782'864'000).hour(), 2);
    // One o'clock local time is the epoch here; the 2.5 seconds after it are cut to 2, not
    // rounded.
    EXPECT_EQ(Tools::GetUnixTime({1970, 1, 1, 1, 0, 2, 500}), 2);
    // The stamps lie 3600 seconds apart, on either side of the clock going back on 25 October
    // 2026. The date must carry which half past two it is, or one of them would come back an hour
    // off.
    for (const int stamp : {1'792'888'200, 1'792'891'800}) {
        EXPECT_EQ(Tools::GetUnixTime(Tools::StampToDateTime(stamp)), stamp) << "both are half past two";
    }
    // Seconds for 2040 exceed 2,147,483,647, the largest signed 32-bit number.
    EXPECT_THROW(Tools::GetUnixTime({2040, 1, 1}), OverflowError);
    unsetenv("TZ");
    tzset();
}

TEST_F(ToolsTest, MasksAddressesAndTimesCode) {
    // Both prefixes are replaced wherever they stand, and dots become underscores. A text without
    // a web prefix keeps its dots.
    EXPECT_EQ(Tools::ForChangeKeyWord("https://a.b/http://c"), "webAddrs:a_b/webAddr:c");
    EXPECT_EQ(Tools::ForChangeKeyWord("10.0.0.1"), "10.0.0.1");
    // The engine's clock is moved by hand, and 0.0625 has an exact binary form, so 62.5
    // milliseconds can be compared for equality.
    EXPECT_EQ(Tools::PrintCodeCostTime("load", [&] { engine.Advance(0.0625); }), 62.5);
    EXPECT_THAT(log.Take(LogKind::Log), ElementsAre("<color=#698EE9>loadtime:62.5</color>"));
}

TEST_F(ToolsTest, GeometryMatchesWorkedExamples) {
    const Vector3 x = Vector3::right();
    // Angles run counterclockwise from x. The same direction gives 360 and not 0, and so does a
    // zero vector.
    const std::pair<Vector3, float> angles[] = {{{0, 1, 0}, 90}, {{0, -1, 0}, 270}, {x, 360}, {-x, 180}, {{}, 360}};
    for (const auto& [to, degrees] : angles) EXPECT_NEAR(Tools::Angle360(x, to), degrees, 1e-3);
    for (const auto bezier : {Tools::GetBezierPoint, Tools::GetBezier2Point}) {
        // At 0.5 the weights are 1/4, 1/2 and 1/4, giving 1, 2, 1. At 2 they are 1, -4 and 4,
        // which shows that the parameter is not clamped.
        EXPECT_THAT(bezier(0.5f, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}), IsNear(Vector3{1, 2, 1}));
        EXPECT_THAT(bezier(2, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}), IsNear(Vector3{1, -4, 4}));
    }
    // The offset from the centre, {2, 0, 0}, turns to {0, 2, 0}. The axis has length 5, which must
    // not affect the result.
    EXPECT_THAT(Tools::RotateRound({3, 1, 0}, {1, 1, 0}, {0, 0, 5}, 90), IsNear(Vector3{1, 3, 0}));
}

TEST_F(ToolsTest, KeyTabValueListsAreTakenAsTheyStandWhateverTheirLineEnds) {
    for (const char* end : {"\n", "\r\n"}) {
        SCOPED_TRACE(end);
        const auto line = [&](const std::string& text) { return text + end; };
        // The later line for a replaces the first, blank lines are skipped and a third column is
        // dropped. Spaces around 2 are kept, and a carriage return left behind would show up in
        // that value.
        EXPECT_THAT(Tools::SegmentationConfigList(line("a\t1") + line("") + line("b\t 2 ") + line("a\t3\tignored")),
                    ElementsAre(Pair("a", "3"), Pair("b", " 2 ")));
        EXPECT_THROW(Tools::SegmentationConfigList(line("a\t1") + line("no tab")), OutOfRangeError);
    }
    EXPECT_THAT(Tools::SegmentationConfigList(""), IsEmpty());
}

TEST_F(ToolsTest, JsonReadersTreatMissingNullAndEmptyAlike) {
    const Json item = Json::Parse(R"({"empty": "", "null": null, "text": "12", "half": 1.5, "big": 5000000000})");
    for (const char* key : {"missing", "empty", "null"}) {
        EXPECT_EQ(Jn::ToString(item, key), "");
        EXPECT_EQ(Jn::ToInt(item, key), 0);
        EXPECT_FALSE(Jn::ToObject(item, key));
    }
    EXPECT_EQ(Jn::ToInt(item, "text"), 12);
    EXPECT_EQ(Jn::ToFloat(item, "half"), 1.5f);
    EXPECT_EQ(Jn::ToLong(item, "big"), 5'000'000'000);
    // Whole numbers are not made by cutting: 1.5 is refused as malformed, and five billion as too
    // large for an int, though ToLong reads it.
    EXPECT_THROW(Jn::ToInt(item, "half"), FormatError);
    EXPECT_THROW(Jn::ToInt(item, "big"), OverflowError);
    EXPECT_THROW(Jn::ToInt(Json::Parse("[]"), "text"), JsonError);
}

TEST_F(ToolsTest, TheMappersConvertersWidenFloatsAndNameTypes) {
    JsonMapperRegiter::Register();
    // The float nearest to 0.1 is written with the digits it has as a double, and a type is
    // written as its full name.
    EXPECT_EQ(JsonMapper::ToJson(Values{0.1f, Vector2{1, 2}, TypeOf<Node>()}),
              R"([0.10000000149011612,{"x":1.0,"y":2.0},"Zarn.Platform.Node"])");
    // Reading turns a name back into the type; an unknown name gives null instead of an error.
    EXPECT_THAT(JsonMapper::ToObject<std::vector<const Type*>>(R"(["Zarn.Platform.Node", "Nothing"])"),
                ElementsAre(&TypeOf<Node>(), nullptr));
}

}  // namespace
}  // namespace Zarn::Testing
