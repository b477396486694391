/*
 * Describes a few record types to the reflection system and then uses them through it: converting
 * values, calling methods by name, viewing a list field and mapping JSON. The same field
 * descriptions serve lookup and JSON, so their order decides the written order. Failure cases
 * check the kind of error and often its text, because the text must tell a caller where the input
 * went wrong.
 */
#include "platform/base/maths/Color.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/Views.h"
#include "platform/reflect/json/JsonMapper.h"
#include "support/EngineTest.h"

namespace Zarn::Testing {
namespace {

enum class Rarity { Common, Rare = 5 };

// The virtual destructor makes the type polymorphic, so a pointer to it can reveal the record it
// really holds.
struct Named {
    virtual ~Named() = default;
    std::string name = "unnamed";
};

struct Loot : Named {
    int id = 0;
    float weight = 0;
    Rarity rarity = Rarity::Common;
    std::optional<std::string> note;
    std::vector<std::shared_ptr<Loot>> parts;
    std::map<int, Vector2> spots;

    // Base fields come before these in written JSON, and these follow in the order given here.
    static void Describe(TypeBuilder<Loot>& type) {
        type.Base<Named>()
            .Field("id", &Loot::id)
            .Field("weight", &Loot::weight)
            .Field("rarity", &Loot::rarity)
            .Field("note", &Loot::note)
            .Field("parts", &Loot::parts)
            .Field("spots", &Loot::spots);
        type.Method("Take", [](Loot&, int) { return "int"; }).Method("Take", [](Loot&, float) { return "float"; });
        // The default fills the last parameter, so Take("x") repeats as Take("x", 2).
        type.Method("Take", [](Loot&, const std::string& text, int times) { return text + std::to_string(times); })
            .Defaults(2);
        // The last parameter gathers whatever arguments follow the first.
        type.Method("Count", [](Loot&, bool, const Values& rest) { return rest.size(); }).Variadic();
    }
};

class ReflectTest : public EngineTest {
protected:
    static void SetUpTestSuite() {
        // Registration lasts beyond one run of the suite, so a repeated run must not do it again.
        if (TypeOf<Loot>().isDescribed()) return;
        RegisterEnum<Rarity>("TestRarity", {{"Common", Rarity::Common}, {"Rare", Rarity::Rare}});
        Register<Named>("TestNamed").Field("name", &Named::name);
        Register<Loot>("TestLoot");
    }
};

TEST_F(ReflectTest, ANumberConvertsOnlyWhenItFits) {
    EXPECT_EQ(Value(3.0).As<int>(), 3);
    EXPECT_EQ(Value(5).As<Rarity>(), Rarity::Rare);
    EXPECT_EQ(Value(Values{1, 2.0}).As<std::vector<int>>(), (std::vector{1, 2}));
    EXPECT_EQ(Value("#F00").As<Color>(), (Color{1, 0, 0, 1}));
    // Refused in turn: a fraction, a number beyond 32 bits, text, a truth value and NaN. Nothing
    // is rounded, cut or parsed to make it fit.
    for (const Value& value : Values{3.5, std::int64_t{1} << 40, "3", true, std::nan("")}) {
        EXPECT_THROW(value.As<int>(), InvalidCastError) << value.ToString();
    }
    EXPECT_THROW(Value(-1).As<std::uint64_t>(), InvalidCastError);
    // An empty value is a different error from one of the wrong type.
    EXPECT_THROW(Value().As<int>(), NullReferenceError);
}

TEST_F(ReflectTest, AWholeNumberReadsAsTheNearestDouble) {
    // The unsigned 2^63 must not turn negative through a signed reading. The largest 64-bit number
    // rounds up to 2^64, and 2^53 + 1 lies midway between two doubles and goes to the even one,
    // 2^53.
    const std::pair<Value, double> cases[] = {
        {Value(-3), -3.0},
        {Value(std::numeric_limits<std::int64_t>::min()), -0x1p63},
        {Value(std::numeric_limits<std::uint32_t>::max()), 4294967295.0},
        {Value(std::uint64_t{1} << 63), 0x1p63},
        {Value(std::numeric_limits<std::uint64_t>::max()), 0x1p64},
        {Value((std::uint64_t{1} << 53) + 1), 0x1p53},
    };
    for (const auto& [value, real] : cases) {
        EXPECT_EQ(value.ToReal(), real) << value.ToString();
        EXPECT_EQ(value.As<double>(), real) << value.ToString();
    }
}

TEST_F(ReflectTest, CallsByNamePickTheOverloadAndFillDefaultsAndRests) {
    // Held through its base, so the calls work only if the real type is looked up.
    const Value loot = std::shared_ptr<Named>(std::make_shared<Loot>());
    EXPECT_EQ(loot.Call("Take", Values{std::int64_t{1}}).ToString(), "int");
    // 1.0 would also convert to an int, but the closer overload wins.
    EXPECT_EQ(loot.Call("Take", Values{1.0}).ToString(), "float");
    EXPECT_EQ(loot.Call("Take", Values{"x"}).ToString(), "x2");
    EXPECT_EQ(loot.Call("Count", Values{true}).As<int>(), 0);
    EXPECT_EQ(loot.Call("Count", Values{true, 1, "b", nullptr}).As<int>(), 3);
    // A single list in the place of the rest is taken as the rest itself, hence 2 and not 1.
    EXPECT_EQ(loot.Call("Count", Values{true, Values{1, 2}}).As<int>(), 2);
    // A truth value matches no overload, and the error names the types that were passed.
    EXPECT_THAT([&] { loot.Call("Take", Values{true}); }, Raises<ArgumentError>("Take(Boolean)"));
}

TEST_F(ReflectTest, AListFieldIsALiveViewThatKeepsItsRecordAlive) {
    auto loot = std::make_shared<Loot>();
    // The view works on the record's own vector, not on a copy, as the size below shows.
    const ListView parts(TypeOf<Loot>().FindField("parts")->Get(loot));
    parts.Add(std::make_shared<Loot>());
    EXPECT_EQ(loot->parts.size(), 1u);
    // From here on the view alone keeps the record alive.
    loot.reset();
    EXPECT_EQ(parts.Count(), 1);
    EXPECT_THROW(parts.Get(1), OutOfRangeError);
    EXPECT_THROW(parts.Add(3), InvalidCastError);
}

TEST_F(ReflectTest, TheMapperReadsRecordsAndWritesThemCompactlyInFieldOrder) {
    // The unknown "other" is skipped, a null name leaves the default, and the missing x of the
    // spot stays 0.
    const auto loot = JsonMapper::ToObject<std::shared_ptr<Loot>>(
        R"({"spots": {"7": {"y": 2}}, "other": [1], "id": 3, "name": null, "weight": 0.1, "rarity": "Rare",
            "note": "英\n\u0001\"", "parts": [null]})");
    // The enum is read by name but written as its number. The weight appears as the shortest text
    // for a float, without the digits a double would show.
    EXPECT_EQ(JsonMapper::ToJson(loot), R"({"name":"unnamed","id":3,"weight":0.1,"rarity":5,"note":"英\n\u0001\"",)"
                                        R"("parts":[null],"spots":{"7":{"x":0.0,"y":2.0}}})");
    // A record that contains itself must raise an error instead of recursing without end.
    loot->parts = {loot};
    EXPECT_THROW(JsonMapper::ToJson(loot), JsonError);
    // Breaks the cycle of shared pointers, which would otherwise never be freed.
    loot->parts.clear();
}

TEST_F(ReflectTest, BadJsonIsAnErrorThatSaysWhere) {
    // Syntax errors give a line and column, here the second comma; conversion errors give the path
    // to the value. The number out of range is reported at byte 16, counted from 0, just behind
    // it. The long row of brackets must be refused by depth before it can exhaust the stack.
    const std::pair<std::string, const char*> cases[] = {
        {"{\n\"id\": 1,,}", "line 2, column 9"},
        {"", "line 1"},
        {R"({"weight": 1e999})", "byte 16"},
        {R"({"parts": [{}, {"id": "x"}]})", "parts[1].id: Expected Int32"},
        {R"({"parts": {}})", "parts: Expected an array"},
        {R"({"parts":)" + std::string(100'000, '['), "deeper than 256 below $.parts[0]"},
    };
    for (const auto& [text, where] : cases)
        EXPECT_THAT([&] { JsonMapper::ToObject<Loot>(text); }, Raises<JsonError>(where));
    // Exactly 256 levels are still accepted.
    EXPECT_NO_THROW(Json::Parse(std::string(256, '[') + std::string(256, ']')));
}

TEST_F(ReflectTest, NothingButWhiteSpaceMayFollowTheValue) {
    using namespace std::string_literals;
    // The s suffix keeps the NUL and what follows it in the string; a plain literal would be cut
    // there.
    const std::pair<std::string, const char*> refused[] = {
        {"123\0"s, "byte 3: a NUL byte follows the value"},
        {"{} \0 {}"s, "byte 3: a NUL byte follows the value"},
        {"[1] 2", "expected end of input"},
        {"\"a\" x", "expected end of input"},
    };
    for (const auto& [text, reason] : refused) EXPECT_THAT([&] { Json::Parse(text); }, Raises<JsonError>(reason));
    EXPECT_EQ(Json::Parse(" 123 \r\n\t").AsInteger(), 123);
}

TEST_F(ReflectTest, ALaterImporterReplacesAnEarlierOne) {
    // The plus turns each lambda into a function pointer, whose signature tells which types it
    // converts between.
    JsonMapper::RegisterImporter(+[](const std::string&) { return 1; });
    JsonMapper::RegisterImporter(+[](const std::string& text) { return static_cast<int>(text.size()); });
    // The length 4 comes from the second importer; the first would have given 1.
    EXPECT_EQ(JsonMapper::ToObject<Loot>(R"({"id": "four"})").id, 4);
}

}  // namespace
}  // namespace Zarn::Testing
