/*
 * Calls objects written in script through the host's C++ interfaces. Object() declares a fresh
 * script class with a host base and returns its instance; Make() converts that to a host pointer,
 * an adaptor that forwards calls to script members found by name. Class and instance stay in the
 * script globals C and o, so a test can patch them until the next Object() call replaces both. The
 * tests cover name lookup, exact result types, errors, lifetime and the table of registered
 * adaptors.
 */
#include <set>

#include "platform/base/text/Format.h"
#include "script/adaptors/Adapter_DataBase.h"
#include "script/adaptors/Adapter_Exception.h"
#include "script/adaptors/Adapter_IAsyncStateMachine.h"
#include "script/adaptors/Adapter_Protobuf1.h"
#include "script/adaptors/Adapter_Stream.h"
#include "script/collections/Adapter_IList.h"
#include "support/ScriptTest.h"

namespace Zarn::Testing {
namespace {

using Generic::Text;
using IntList = Generic::IList<int>;
using IntCollection = Generic::ICollection<int>;
using IntEnumerator = Generic::IEnumerator<int>;
using Prices = Generic::IDictionary<Text, std::int64_t>;

class AdaptorTest : public ScriptTest {
protected:
    /// An object `o` of a new class `C` with that base and those declarations.
    Value Object(const std::string& base, const std::string& declarations) {
        // The declarations run between the creation of the class and that of the object, so a ctor
        // among them takes effect. The counter keeps class names apart; error texts below rely on
        // the first being Class1.
        return scripts.Run(
            Format("C = class('Class{0}', '{1}') {2} o = C() return o", ++m_classes, base, declarations));
    }
    template <class T>
    std::shared_ptr<T> Make(const std::string& base, const std::string& declarations = "") {
        return Object(base, declarations).As<std::shared_ptr<T>>();
    }

private:
    int m_classes = 0;
};

/// One host member with a result of 7 or true, and the names under which it finds its script method.
struct Member {
    std::string base;
    std::string name;
    // Ends in its dot and carries no type arguments. It need not match the base:
    // IDictionaryEnumerator's MoveNext is sought under System.Collections.IEnumerator.
    std::string fallbackPrefix;
    std::string parameters;
    std::string result;
    std::function<Value(const Value&)> call;
};

template <class T, class F>
auto On(F call) {
    // The temporary pointer holds the adaptor until the result has been wrapped. As a Value,
    // results of different types can be compared in the same way.
    return [call](const Value& object) { return Value(call(*object.As<std::shared_ptr<T>>())); };
}

TEST_F(AdaptorTest, EveryFamilyForwardsMethodsByTheSameRules) {
    const std::string generic = "System.Collections.Generic.";
    const Member members[] = {
        {"System.IO.MemoryStream", "Seek", "System.IO.MemoryStream.", ", offset, origin", "7",
         On<MemoryStream>([](auto& it) { return it.Seek(1, SeekOrigin::End); })},
        {"System.Collections.IDictionary", "Contains", "System.Collections.IDictionary.", ", key", "true",
         On<IDictionary>([](auto& it) { return it.Contains("a"); })},
        {"System.Collections.IDictionaryEnumerator", "MoveNext", "System.Collections.IEnumerator.", "", "true",
         On<IDictionaryEnumerator>([](auto& it) { return it.MoveNext(); })},
        {"System.IComparable", "CompareTo", "System.IComparable.", ", other", "7",
         On<Adapter_Protobuf1::Adaptor>([](auto& it) { return it.CompareTo(nullptr); })},
        {generic + "ICollection<Int32>", "Remove", generic + "ICollection.", ", item", "true",
         On<IntCollection>([](auto& it) { return it.Remove(1); })},
        {generic + "IList<Int32>", "IndexOf", generic + "IList.", ", item", "7",
         On<IntList>([](auto& it) { return it.IndexOf(1); })},
        {generic + "IList", "Contains", generic + "IList.", ", item", "true",
         On<IntCollection>([](auto& it) { return it.Contains(1); })},
        {generic + "IEnumerator<Int32>", "MoveNext", "System.Collections.IEnumerator.", "", "true",
         On<IntEnumerator>([](auto& it) { return it.MoveNext(); })},
        {generic + "IDictionary<String, Int64>", "Remove", generic + "IDictionary.", ", key", "true",
         On<Prices>([](auto& it) { return it.Remove(Text("a")); })},
        {generic + "IDictionary<Int32, String>", "Remove", generic + "IDictionary.", ", key", "true",
         On<Generic::IDictionary<int, Text>>([](auto& it) { return it.Remove(7); })},
        {generic + "IDictionary<Int64, Int32>", "Remove", generic + "IDictionary.", ", key", "true",
         On<Generic::IDictionary<std::int64_t, int>>([](auto& it) { return it.Remove(std::int64_t{1} << 40); })},
        {generic + "IDictionary<Any, Float>", "Remove", generic + "IDictionary.", ", key", "true",
         [](const Value& object) {
             // With keys of type Any a script object can itself be the key; On() would not hand it
             // to the call.
             return Value(object.As<std::shared_ptr<Generic::IDictionary<Value, float>>>()->Remove(object));
         }},
    };
    for (const Member& member : members) {
        SCOPED_TRACE(member.base + " " + member.name);
        const auto declaration = [&](const std::string& prefix, const std::string& body) {
            return Format("C['{0}{1}'] = function(self{2}) {3} end ", prefix, member.name, member.parameters, body);
        };
        // Makes a new class on each use, so declarations of one expectation cannot be found by the
        // next.
        const auto call = [&](const std::string& declarations) {
            return member.call(Object(member.base, declarations));
        };
        const Value found = scripts.Run("return " + member.result);
        // The default of the result's type, false for a boolean: what a method gives when the
        // class has it under neither name.
        const Value standard = found.type()->DefaultValue(false);

        EXPECT_EQ(call(declaration(member.fallbackPrefix, "error('not this one')") +
                       declaration("", "return " + member.result)),
                  found);
        EXPECT_EQ(call(declaration(member.fallbackPrefix, "return " + member.result)), found);
        EXPECT_THAT([&] { call(declaration("", "return 'text'")); }, Raises<InvalidCastError>());
        EXPECT_THAT([&] { call(declaration("", "")); }, Raises<NullReferenceError>());
        EXPECT_THAT([&] { call(declaration("", "error(FormatError('own'))")); }, Raises<FormatError>("own"));

        // This prefix is not searched, so the method counts as missing. From here on member.call
        // is used directly: the lambda above would make a new class, and the patch to C would miss
        // this object.
        const Value lacking = Object(member.base, declaration("System.Other.", "return " + member.result));
        EXPECT_EQ(member.call(lacking), standard);
        scripts.Run(declaration("", "return " + member.result));
        EXPECT_EQ(member.call(lacking), found) << "A patch reaches an adaptor made before it.";
    }
}

TEST_F(AdaptorTest, PropertiesAndIndexersMustExistAndGiveTheExactType) {
    const auto list = Make<IntList>("IList");
    // A missing property or indexer throws, where a missing method gives a default.
    EXPECT_THAT([&] { list->Count(); }, Raises<NullReferenceError>("no property Count"));
    EXPECT_THAT([&] { list->set_Item(0, 1); }, Raises<NullReferenceError>("no indexer set_Item"));
    scripts.Run("C.Count = property { get = function() return 1 end } function C:set_Item(at, n) last = at + n end");
    EXPECT_EQ(list->Count(), 1) << "A patch reaches an adaptor made before it.";
    list->set_Item(2, 40);
    EXPECT_EQ(scripts.Get<int>("last"), 42);

    // Script arrays start at 1, so host index 0 gives the plain number 2, which becomes a Float,
    // and index 1 gives the typed int32(2), which is refused even though its value would fit.
    const auto weights =
        Make<Generic::IList<float>>("IList", "function C:get_Item(at) return ({ 2, int32(2) })[at + 1] end");
    EXPECT_EQ(weights->get_Item(0), 2);
    EXPECT_THAT([&] { weights->get_Item(1); }, Raises<InvalidCastError>("Expected Float, got Int32"));

    EXPECT_THAT([&] { Make<IntEnumerator>("IEnumerator")->Current(); }, Raises<NullReferenceError>());
    // Text can be empty, so a missing Current has a value to give; int has none.
    EXPECT_EQ(Make<Generic::IEnumerator<Text>>("IEnumerator")->Current(), std::nullopt);
    EXPECT_THAT([] { Collections::Adapter_IList<int>::Adaptor().Clear(); }, Raises<NullReferenceError>());
}

TEST_F(AdaptorTest, MembersComeFromBasesAndFromTheObjectAsInLua) {
    // Steps gets both members from Walker; the method get_Current serves where no property Current
    // is defined. The counter goes 1, 2, 3, so MoveNext is true twice and the values are 10 and
    // 20.
    scripts.Run(R"(
        local Walker = class("Walker")
        function Walker:MoveNext() self.at = (self.at or 0) + 1 return self.at <= 2 end
        function Walker:get_Current() return self.at * 10 end
        Steps = class("Steps", "Walker", "System.Collections.Generic.IEnumerator<Int32>")
        steps = Steps())");
    const auto steps = scripts.Get<std::shared_ptr<IntEnumerator>>("steps");
    std::vector<int> walked;
    while (steps->MoveNext()) walked.push_back(steps->Current());
    EXPECT_THAT(walked, ElementsAre(10, 20));

    scripts.Run("steps.Dispose = function(self) disposed = self == steps end");
    steps->Dispose();
    EXPECT_TRUE(scripts.Get<bool>("disposed"));
}

TEST_F(AdaptorTest, FailuresNameTheClassAndTheMember) {
    // MoveNext succeeds, then the host reads the missing Current. The engine drives the routine,
    // so the error is logged instead of reaching the test.
    scripts.Run(R"(
        local Steps = class("Steps", "System.Collections.Generic.IEnumerator<Int32>")
        function Steps:MoveNext() return true end
        SceneObject("Host"):AddComponent(Camera):StartRoutine(Steps()))");
    engine.Frame();
    EXPECT_EQ(log.TakeErrors("NullReferenceError: Steps has no property Current that can be read."), 1);

    // Both members exist, so the errors name the member and the expected type; the getter is
    // reported as get_Count although it is written as a property.
    const auto list = Make<IntList>("IList", R"(
        C.Count = property { get = function() end }
        function C:IndexOf(item) return "seven" end)");
    EXPECT_THAT([&] { list->Count(); }, Raises<NullReferenceError>("Class1.get_Count: Expected Int32, got nothing."));
    EXPECT_THAT([&] { list->IndexOf(7); }, Raises<InvalidCastError>("Class1.IndexOf: Expected Int32, got String"));
}

TEST_F(AdaptorTest, TheHostWalksAndChangesAScriptList) {
    // The items are counted in n because one of them is nil, which Lua's length operator does not
    // count reliably. Current is given by its qualified name, MoveNext by the plain one.
    scripts.Run(R"(
        Cursor = class("Cursor", "System.Collections.Generic.IEnumerator<String>")
        function Cursor:ctor(items) self.items, self.at = items, 0 end
        function Cursor:MoveNext() self.at = self.at + 1 return self.at <= self.items.n end
        Cursor["System.Collections.IEnumerator.Current"] = property { get = function(self) return self.items[self.at] end }
        function Cursor:Dispose() disposed = true end)");
    const auto list = Make<Generic::IList<Text>>("System.Collections.Generic.IList<String>", R"(
        function C:ctor() self.items = { n = 0 } end
        function C:Add(item) self.items.n = self.items.n + 1 self.items[self.items.n] = item end
        function C:Insert(at, item) table.insert(self.items, at + 1, item) self.items.n = self.items.n + 1 end
        function C:CopyTo(array, at) array[at] = self.items[1] end
        function C:GetEnumerator() return Cursor(self.items) end)");
    list->Add("b");
    // Host positions start at 0, hence the + 1 in the script's Insert: "a" lands before "b".
    list->Insert(0, "a");
    list->Add(std::nullopt);

    std::vector<Text> walked;
    for (const Text& item : *list) walked.push_back(item);
    EXPECT_THAT(walked, ElementsAre("a", "b", std::nullopt));
    EXPECT_TRUE(scripts.Get<bool>("disposed"));

    // Shared with the script, which writes into this very vector and uses the host's index: 1 is
    // the second place.
    const auto array = std::make_shared<std::vector<Text>>(2, "-");
    list->CopyTo(array, 1);
    EXPECT_THAT(*array, ElementsAre("-", "a"));
}

TEST_F(AdaptorTest, TheHostWalksAndChangesAScriptDictionary) {
    // One script function serves both host forms of Add: a call with a pair brings no second
    // argument, and its value is stored negated to tell the two apart.
    const auto prices = Make<Prices>("System.Collections.Generic.IDictionary", R"(
        function C:ctor() self.entries = {} end
        function C:Add(key, value)
          if value == nil then self.entries[key.Key] = -key.Value else self.entries[key] = value end
        end
        function C:Remove(key) self.entries[key] = nil return true end
        function C:get_Item(key) return self.entries[key] end
        function C:TryGetValue(key, value) return self.entries[key] ~= nil, self.entries[key] end
        function C:GetEnumerator()
          return function() for key, value in pairs(self.entries) do coroutine.yield(DictionaryEntry(key, value)) end end
        end)");
    prices->Add("sword", 1LL << 40);
    prices->Add({"debt", 5});
    prices->Add("shield", 3);
    // Here the script gets the key of the pair alone, unlike in Add: the value 999 is not the
    // stored 3, and "shield" goes all the same.
    EXPECT_TRUE(prices->Remove(Generic::KeyValuePair<Text, std::int64_t>{"shield", 999}));

    std::map<Text, std::int64_t> walked;
    for (const auto& [key, value] : *prices) walked[key] = value;
    EXPECT_THAT(walked, ElementsAre(std::pair("debt", -5), std::pair("sword", 1LL << 40)));
    EXPECT_EQ(prices->get_Item("debt"), -5);
    EXPECT_EQ(prices->GetUntypedEnumerator(), nullptr) << "It looks for IEnumerable.GetEnumerator only.";

    // Starts at a value that neither call leaves behind: success writes -5, and failure resets it
    // to 0 instead of keeping the old price.
    std::int64_t price = 1;
    EXPECT_TRUE(prices->TryGetValue("debt", price));
    EXPECT_EQ(price, -5);
    EXPECT_FALSE(prices->TryGetValue("shield", price));
    EXPECT_EQ(price, 0);
}

TEST_F(AdaptorTest, WhicheverEnumeratorIsAskedForFirstSettlesTheOther) {
    const char* untypedOnly = "C['System.Collections.IEnumerable.GetEnumerator'] = function(self) return print end";
    // Asked first, the untyped lookup finds its method, and the outcome then serves the typed one
    // too, though that has no method of its own.
    const auto untypedFirst = Make<IntCollection>("ICollection<Int32>", untypedOnly);
    EXPECT_NE(untypedFirst->GetUntypedEnumerator(), nullptr);
    EXPECT_NE(untypedFirst->GetEnumerator(), nullptr);

    // Asked first, the typed lookup finds nothing, and that outcome is kept too: the untyped
    // method is there but no longer reached.
    const auto typedFirst = Make<IntCollection>("ICollection<Int32>", untypedOnly);
    EXPECT_EQ(typedFirst->GetEnumerator(), nullptr);
    EXPECT_EQ(typedFirst->GetUntypedEnumerator(), nullptr);
}

TEST_F(AdaptorTest, TheUntypedDictionaryAlsoFindsPlainNames) {
    scripts.Run(R"(
        Entries = class("Entries", "System.Collections.IDictionaryEnumerator")
        function Entries:MoveNext() self.at = (self.at or 0) + 1 return self.at <= 2 end
        Entries.Entry = property { get = function(self) return DictionaryEntry(self.at, "v") end })");
    const auto dictionary = Make<IDictionary>("System.Collections.IDictionary", R"(
        function C:Remove(key) removed = key end
        function C:GetEnumerator() return Entries() end)");
    dictionary->Remove("old");
    EXPECT_EQ(scripts.Get<std::string>("removed"), "old");

    Values keys;
    for (const auto entries = dictionary->GetDictionaryEnumerator(); entries->MoveNext();)
        keys.push_back(entries->Entry().key);
    EXPECT_EQ(keys, (Values{1, 2}));
}

TEST_F(AdaptorTest, AScriptTableIsMappedFromJsonAndPreprocessed) {
    // The declared fields set the types: "7" becomes the Int32 7 and 12 the String "12", while the
    // undeclared tags are carried along as they are. The empty record still becomes a Row, with id
    // 0.
    const auto table = scripts
                           .Run(R"(
        local Row = class("Row")
        Row.id, Row.name = field(Int32), field(String)
        local Table = class("Table", "DataBase")
        Table.records = field { Row }
        function Table:Preprocessing()
          self.byId = {}
          for _, row in ipairs(self.records) do self.byId[row.id] = row end
        end
        t = JsonMapper.ToObject(Table, '{"records": [{"id": "7", "name": 12, "tags": ["a", {"b": 2}]}, {}]}')
        return t)")
                           .As<std::shared_ptr<DataBase>>();
    table->Preprocessing();

    EXPECT_EQ(scripts.Get<std::string>("JsonMapper.ToJson(t.byId[7])"), R"({"id":7,"name":"12","tags":["a",{"b":2}]})");
    EXPECT_TRUE(scripts.Get<bool>("is(t.byId[0], 'Row')"));
    EXPECT_THAT([&] { table->content(); }, Raises<NullReferenceError>());
}

TEST_F(AdaptorTest, TheHostReadsAScriptStream) {
    // Backed by a host stream filled with "hello world". Writing one byte of "-J-" from offset 1
    // puts J over the h, and reading 5 bytes to offset 1 turns seven dots into ".Jello.".
    const auto stream = Make<MemoryStream>("System.IO.MemoryStream", R"(
        function C:ctor() self.inner = MemoryStream("hello world") end
        C.Position = property { get = function(self) return self.inner.Position end,
                                set = function(self, at) self.inner.Position = at end }
        function C:Read(buffer, offset, count) return self.inner:Read(buffer, offset, count) end
        function C:Write(bytes, offset, count) self.inner:Write(bytes:upper(), offset, count) end)");
    stream->Write(ToBytes("-j-"), 1, 1);
    stream->set_Position(0);
    const auto buffer = std::make_shared<ByteBuffer>(ToBytes("......."));

    EXPECT_EQ(stream->Read(buffer, 1, 5), 5);
    EXPECT_EQ(AsText(buffer->bytes), ".Jello.");
    EXPECT_EQ(stream->Position(), 5);
    // 3 + 5 exceeds the buffer's 7 bytes, and the error keeps its type on the way out through the
    // script.
    EXPECT_THAT([&] { stream->Read(buffer, 3, 5); }, Raises<OutOfRangeError>());
    // The script defines no ToArray, so the result is the empty default and not the inner stream's
    // content.
    EXPECT_THAT(stream->ToArray(), IsEmpty());
}

TEST_F(AdaptorTest, TheHostCatchesAScriptException) {
    Object("System.Exception", R"(
        C.Message = property { get = function() return "no gold" end }
        C.InnerException = property { get = function() return Exception("cause") end })");
    try {
        scripts.Run("\nerror(C())");
        FAIL();
    } catch (const Exception& caught) {
        // The thrown object is in no script variable, so it is the caught exception that must keep
        // it through this.
        scripts.domain().CollectGarbage();
        EXPECT_EQ(caught.Message(), "no gold");
        EXPECT_THAT(ErrorText(caught), testing::AllOf(HasSubstr("Class1: no gold"), HasSubstr("test.lua:2")));
        // Called on the base, it does not consult the script; the adaptor's own version reads the
        // script's property, hence the cast.
        EXPECT_EQ(caught.InnerException(), nullptr);
        EXPECT_EQ(dynamic_cast<const Adapter_Exception::Adaptor&>(caught).InnerException()->Message(), "cause");
    }
}

TEST_F(AdaptorTest, TheHostDrivesAScriptStateMachineToItsEnd) {
    // The script gets its own object back for the adaptor passed in, so the comparison holds and
    // state starts at 0. Were it another object, state would be false and the first MoveNext would
    // fail adding to it.
    const auto machine = Make<IAsyncStateMachine>("System.Runtime.CompilerServices.IAsyncStateMachine", R"(
        C["System.Runtime.CompilerServices.IAsyncStateMachine.MoveNext"] = function(self) self.state = self.state + 1 end
        function C:SetStateMachine(machine) self.state = machine == self and 0 end)");
    machine->SetStateMachine(machine);
    for (int step = 0; step < 3; ++step) machine->MoveNext();
    EXPECT_EQ(scripts.Get<int>("o.state"), 3);
}

TEST_F(AdaptorTest, MessagesTravelInScriptCollectionsAsTheirAdaptors) {
    using Message = std::shared_ptr<Adapter_Protobuf1::Adaptor>;
    scripts.Run(R"(
        Hello = class("Hello", "System.IEquatable", "System.Collections.Generic.IEnumerable<Byte>")
        function Hello:ctor(n) self.n = n end
        function Hello:Equals(other) return self.n == other.n end
        function Hello:GetEnumerator() return function() coroutine.yield(self.n) end end)");
    // Neighbouring positions share a number: 2 and 3 give Hello(1), while 4 gives Hello(2) and 8
    // gives Hello(4), whose enumerator yields that 4 as its first byte.
    const auto list = Make<Generic::IList<Message>>("IList", "function C:get_Item(at) return Hello(at // 2) end");

    EXPECT_TRUE(list->get_Item(2)->Equals(list->get_Item(3)->WrappedScriptObject()));
    EXPECT_FALSE(list->get_Item(2)->Equals(list->get_Item(4)->WrappedScriptObject()));
    EXPECT_EQ(*list->get_Item(8)->begin(), 4);
}

TEST_F(AdaptorTest, AnAdaptorIsKeptForItsObjectAndBothGoWhenNobodyHoldsThem) {
    // Of two methods under one name, the later definition is the one that runs.
    auto disposable = Make<IDisposable>("System.IDisposable", R"(
        function C:Dispose(why) error("not this one") end
        function C:Dispose() calls = (calls or 0) + 1 end)");
    // Kept for its address alone. The global o still holds the script object, so after the
    // collection the same adaptor must come back.
    const IDisposable* first = disposable.get();
    disposable = nullptr;
    scripts.domain().CollectGarbage();
    disposable = scripts.Get<std::shared_ptr<IDisposable>>("o");
    EXPECT_EQ(disposable.get(), first);

    // The weak table does not hold the object, so from here on the host's pointer is what keeps
    // it. Once that is dropped, the entry must be gone after a collection.
    scripts.Run("watch = setmetatable({ o }, { __mode = 'v' }) o = nil");
    scripts.domain().CollectGarbage();
    disposable->Dispose();
    EXPECT_EQ(scripts.Get<int>("calls"), 1);

    disposable = nullptr;
    scripts.domain().CollectGarbage();
    EXPECT_TRUE(scripts.Get<bool>("watch[1] == nil"));
}

TEST_F(AdaptorTest, ATypeWithoutARecordIsAClearError) {
    EXPECT_THAT([&] { Make<Generic::IList<bool>>("IList<Boolean>"); },
                Raises<InvalidCastError>("no adaptor is registered"));
    // An Int64 list is not taken for an Int32 one; the items' types must match exactly. The failed
    // attempt before this used up Class1.
    EXPECT_THAT([&] { Make<IntList>("IList<Int64>"); }, Raises<InvalidCastError>("Expected IList<Int32>, got Class2"));
}

TEST_F(AdaptorTest, AllRecordsAreRegisteredInTheirOrder) {
    const auto records = scripts.domain().crossBindingAdaptors();
    ASSERT_EQ(records.size(), 130);
    const std::pair<int, const char*> samples[] = {
        {0, "Adapter_Stream"},
        {9, "Adapter_DataBase"},
        {10, "Adapter_IList<Int32>"},
        {26, "Adapter_IEnumerator<Adapter_Protobuf1.Adaptor>"},
        {34, "Adapter_IDictionary<Int32,Int32>"},
        {71, "Adapter_ICollection<KeyValuePair<String,Any>>"},
        {129, "Adapter_ICollection<KeyValuePair<UInt64,UInt64>>"},
    };
    for (const auto& [position, name] : samples)
        EXPECT_EQ(records[position]->AdaptorObjectType().name(), name + std::string(".Adaptor"));

    const std::set<std::string> givenAsBaseType{"Adapter_IEnumerable", "Adapter_IDisposable",
                                                "Adapter_IAsyncStateMachine"};
    for (const auto& record : records) {
        const std::string& name = record->AdaptorObjectType().name();
        SCOPED_TRACE(name);
        const Type* single = record->AdaptedBaseType();
        const std::vector<const Type*> listed = record->AdaptedInterfaces();
        // Cut at the first dot, a generic name still has its opening bracket and so never equals
        // one of the three.
        EXPECT_EQ(single != nullptr, givenAsBaseType.contains(name.substr(0, name.find('.'))));
        EXPECT_EQ(listed.empty(), single != nullptr);
        if (&record != &records[6]) EXPECT_LE(listed.size(), 1) << "Only the messages' record lists three.";
        for (const Type* adapted : single ? std::vector{single} : listed)
            EXPECT_TRUE(record->AdaptorObjectType().IsA(*adapted)) << adapted->name();
        // Cut at the last dot, since type arguments may contain dots too:
        // Adapter_IEnumerator<Adapter_Protobuf1.Adaptor>.Adaptor leaves
        // IEnumerator<Adapter_Protobuf1.Adaptor> once the prefix is removed, which must be the
        // name of the adapted interface.
        const std::string_view family = "Adapter_", generic = std::string_view(name).substr(0, name.rfind('.'));
        if (generic.ends_with('>')) EXPECT_EQ(listed.at(0)->name(), generic.substr(family.size()));
    }
}

}  // namespace
}  // namespace Zarn::Testing
