/*
 * Runs hash sets, dictionaries and lists over script objects whose equality, hash and order are
 * missing, broken or meddlesome. The fixture shares one set and one dictionary between C++ and
 * script code, as `s` and `d`. A typical row redefines a method of Key, runs a line of script
 * against the containers, and compares the result or the error. Agree then checks that the hash
 * table and the separately kept key order still match, and Reset restores the methods and
 * containers before the next row.
 */
#include "core/collections/ILDictionary.h"
#include "core/collections/ILHashSet.h"
#include "platform/base/text/Format.h"
#include "platform/runtime/ScriptError.h"
#include "platform/runtime/ScriptObject.h"
#include "support/ScriptTest.h"

namespace Zarn::Testing {
namespace {

// Script classes whose equality, hash code and order go wrong in the ways that game code gets them wrong. `same(c)`
// says whether a container's count, key order and lookups describe one content.
constexpr const char* kClasses = R"lua(
    Key = class("Key")
    Loose = class("Loose")
    Point = class("Point")
    Other = class("Other")
)lua";

// Run again by Reset, so a definition here overwrites what a test put in its place. `fill` visits
// n * 7 % count, which for 5 gives 2, 4, 1, 3, 0; a count divisible by 7 would repeat keys. It
// tries Add with one argument first and falls back to indexed assignment, so lists, sets and
// dictionaries can all be filled by it. `ns` joins the keys' numbers in container order, through
// whichever getter it is given.
constexpr const char* kMethods = R"lua(
    function Key:ctor(n) self.n = n end
    function Key:Equals(other) return self.n == other.n end
    function Key:GetHashCode() return self.n end
    function Key:CompareTo(other) return self.n - other.n end
    function Key:ToString() return "Key" .. self.n end

    -- No Equals.
    function Loose:ctor(n) self.n = n end
    function Loose:GetHashCode() return self.n end

    function Point:ctor(x) self.x = x end
    function Point.__eq(a, b) return a.x == b.x end
    function Point.__lt(a, b) return a.x < b.x end

    -- The keys 0 to count - 1, not in order.
    function fill(c, count)
      for n = 1, count do
        local key = Key(n * 7 % count)
        if not pcall(function() c:Add(key) end) then c[key] = n end
      end
      return c
    end
    function ns(c, get)
      local t = {}
      for i = 0, c.Count - 1 do t[#t + 1] = c[get](c, i).n end
      return table.concat(t, ",")
    end
)lua";

/// `s` and `d` are host containers of any keys, as script code makes them.
class ScriptKeysTest : public ScriptTest {
protected:
    // The classes are declared once and their methods many times: Reset refills the same class
    // objects and does not create new ones.
    ScriptKeysTest() {
        scripts.Load({{"Classes.lua", kClasses}});
        Reset();
    }

    /// Declares the classes again as they were, and makes new containers.
    void Reset() {
        scripts.Run(kMethods);
        set = std::make_shared<ILHashSet<Value>>();
        dictionary = std::make_shared<ILDictionary<Value, int>>();
        // The globals are replaced together with the C++ pointers, so that both sides keep looking
        // at the same two containers.
        scripts.Set("s", set);
        scripts.Set("d", dictionary);
    }

    /// Whether the hash table and the key order hold the very same objects, each once.
    static bool Agree(const auto& table, const auto& order) {
        // Compares identity and not equality. Asking the values themselves would run the script
        // methods that the tests have just broken.
        const auto same = [](const Value& a, const Value& b) {
            return a.type() == b.type() && a.TryGet<ScriptObject>() == b.TryGet<ScriptObject>();
        };
        // The loop below walks the key order, so it would not by itself notice a surplus entry in
        // the table.
        if (std::ssize(table) != order.Count()) return false;
        for (int i = 0; i < order.Count(); ++i) {
            const auto isIt = [&](const auto& entry) {
                // Dictionary entries are pairs and set entries are bare values; the choice is made
                // at compile time from whether the entry has a `first`.
                if constexpr (requires { entry.first; })
                    return same(entry.first, order[i]);
                else
                    return same(entry, order[i]);
            };
            // A linear count, because a hash look-up would miss a key whose number changed after
            // it was stored.
            if (std::ranges::count_if(table, isIt) != 1) return false;
        }
        return true;
    }
    // Both containers are checked whichever one a row used; an untouched pair is empty and agrees.
    bool Agree() const {
        return Agree(set->hashSet, *set->KeyList()) && Agree(dictionary->dic, *dictionary->KeyList());
    }

    std::shared_ptr<ILHashSet<Value>> set;
    std::shared_ptr<ILDictionary<Value, int>> dictionary;
};

TEST_F(ScriptKeysTest, AnAnswerOfTheWrongKindIsAnErrorThatNamesTheClassAndMember) {
    struct Case {
        const char* method;
        const char* use;
        const char* message;
    };
    // The bad hashes are an object, a fraction, a number beyond Int32 and a numeric string, which
    // is refused even though Lua's arithmetic would convert it. The rows go through different
    // doors: the shared containers, a set of any keys and a set typed to Key. The first row fixes
    // the wording of the message, the others just the class and member that it names.
    for (const auto& [method, use, message] : std::initializer_list<Case>{
             {"function Key:GetHashCode() return self end", "s:Add(Key(1))",
              "Key.GetHashCode: Expected Int32, got Key"},
             {"function Key:GetHashCode() return 1.5 end", "ILHashSet(Any):Add(Key(1))", "Key.GetHashCode:"},
             {"function Key:GetHashCode() return 2^40 end", "d[Key(1)] = 1", "Key.GetHashCode:"},
             {"function Key:GetHashCode() return '7' end", "ILHashSet(Key):Add(Key(1))", "Key.GetHashCode:"},
             {"function Key:CompareTo(other) return self end", "fill(List(Any), 3):Sort()", "Key.CompareTo:"},
             {"function Key:CompareTo(other) return 'after' end", "fill(d, 3):SortKeys()", "Key.CompareTo:"},
         }) {
        SCOPED_TRACE(method);
        scripts.Run(method);
        EXPECT_THAT([&] { scripts.Run(use); }, Raises<InvalidCastError>(message));
        // The first row adds to `s`, and its hash fails before the set has taken the key. The
        // other rows leave `s` alone.
        EXPECT_EQ(set->Count(), 0);
        Reset();
    }
}

TEST_F(ScriptKeysTest, AnEqualityIsLuasTruthAndStartsNothingMore) {
    // Answers with an object or nil where a boolean might be expected. Both must count as Lua
    // counts them: the repeated Key(1) is refused, Key(2) is found, and the count stays at 2.
    scripts.Run("function Key:Equals(other) return other.n == self.n and self or nil end");
    EXPECT_EQ(scripts
                  .Run("s:Add(Key(1)) s:Add(Key(2)) "
                       "return tostring(s:TryAdd(Key(1))) .. tostring(s:Contains(Key(2))) .. s.Count")
                  .ToString(),
              "falsetrue2");
}

TEST_F(ScriptKeysTest, SortingWithAnOrderThatIsNoneKeepsEveryElementOnce) {
    // These are an order that puts each element before the other, one that never calls two keys
    // equal, one that changes its mind between calls, and one that answers NaN.
    for (const char* order :
         {"return -1", "return self.n > other.n and 1 or -1", "return math.random(-1, 1)", "return 0 / 0"}) {
        SCOPED_TRACE(order);
        scripts.Run(std::string("function Key:CompareTo(other) ") + order + " end");
        for (const auto& [container, sort, get] :
             {std::tuple("d", "SortKeys", "GetKey"), std::tuple("ILDictionary(Any, Int32)", "SortKeys", "GetKey"),
              std::tuple("List(Any)", "Sort", "get_Item")}) {
            SCOPED_TRACE(container);
            // The fill puts in the 40 different numbers 0 to 39. Finding each number again while
            // the count is still 40 leaves no room for a lost or doubled key. The resulting order
            // is not checked, as these comparisons define none.
            EXPECT_TRUE(scripts.Get<bool>(std::string("(function() local c = fill(") + container + ", 40) c:" + sort +
                                          "() local seen = {} for i = 0, 39 do seen[c:" + get +
                                          "(i).n] = true end for n = 0, 39 do if not seen[n] then return false end "
                                          "end return c.Count == 40 end)()"));
            EXPECT_TRUE(Agree());
            // `d` outlives its row, unlike the containers that the other two rows create. It has
            // to be empty for the next fill to start afresh, and for the final fill of 5 to list 5
            // keys.
            dictionary->Clear();
        }
    }
    // An order that never answers 0 is still one where the keys differ.
    scripts.Run("function Key:CompareTo(other) return self.n > other.n and 1 or -1 end");
    // Both containers start as 2, 4, 1, 3, 0, so the sorted result is not just the order of
    // insertion.
    EXPECT_EQ(scripts
                  .Run("local l = fill(List(Any), 5) fill(d, 5) l:Sort() d:SortKeys() "
                       "return ns(l, 'get_Item') .. ' ' .. ns(d, 'GetKey')")
                  .ToString(),
              "0,1,2,3,4 0,1,2,3,4");
}

TEST_F(ScriptKeysTest, AnErrorInTheMiddleOfASortLeavesTheOrderAsItWas) {
    // With 20 keys the 30th comparison falls after the sort has begun and before it is finished,
    // so an implementation that moved elements in place would leave a half-sorted order behind.
    scripts.Run(
        "calls = 0 function Key:CompareTo(other) calls = calls + 1 "
        "if calls == 30 then error('no order today') end return self.n - other.n end");
    for (const auto& [container, sort, get] :
         {std::tuple("d", "SortKeys", "GetKey"), std::tuple("List(Any)", "Sort", "get_Item")}) {
        SCOPED_TRACE(container);
        // The counter must go back to 0 for each container. Left at 30 by the first sort, it would
        // go past the number that raises and the second sort would succeed. `c` and `before` are
        // globals because the later Run calls read them.
        scripts.Run(std::string("calls = 0 c = fill(") + container + ", 20) before = ns(c, '" + get + "')");
        EXPECT_THAT([&] { scripts.Run(std::string("c:") + sort + "()"); }, Raises<ScriptError>("no order today"));
        EXPECT_TRUE(scripts.Get<bool>(std::string("ns(c, '") + get + "') == before"));
        EXPECT_TRUE(Agree());
    }
}

TEST_F(ScriptKeysTest, ASetOrDictionaryAsksEachQuestionOneWay) {
    struct Case {
        // Run first, with its results kept in globals such as `a` for the second script to use.
        // `expected` is several answers joined without separators: "true00" is a successful
        // Remove, a count of 0 and a key list of 0.
        const char* setUp;
        const char* change;
        const char* expected;
    };
    // The key handed in is asked, not the stored one. Key(1) therefore removes a stored Loose(1),
    // whose hash is also 1, while adding Loose(1) beside Key(1) succeeds because Loose knows no
    // equality. A stored key stays filed under its old hash: once `a` changes from 1 to 2,
    // Remove(Key(2)) takes the other object, although a search in key order would meet `a` first.
    // RemoveAt(0) must still get rid of a key whose number is now 5.
    for (const auto& [setUp, change, expected] : std::initializer_list<Case>{
             // Key has Equals and Loose has none, so the two answers differ with the side that is asked.
             {"s:Add(Loose(1))", "return tostring(s:Remove(Key(1))) .. s.Count .. s.KeyList.Count", "true00"},
             {"d[Loose(1)] = 1", "return tostring(d:Remove(Key(1))) .. d.Count .. d.KeyList.Count", "true00"},
             {"s:Add(Key(1)) s:Add(Loose(1))", "return tostring(s:Contains(Key(1))) .. s.Count", "true2"},
             {"d:Add(Key(1), 1) d:Add(Loose(1), 2)",
              "d[Key(1)] = 3 d:Remove(Key(1)) return d.Count .. tostring(d:Remove(Key(1))) .. d.Count", "1true0"},
             // A key that changed after it went in.
             {"a = Key(1) s:Add(a) s:Add(Key(2)) a.n = 2",
              "return tostring(s:Remove(Key(2))) .. s.Count .. tostring(s:GetValue(0) == a)", "true1true"},
             {"a = Key(1) d[a] = 1 d[Key(2)] = 2 a.n = 2",
              "return tostring(d:Remove(Key(2))) .. d.Count .. tostring(d:GetKey(0) == a)", "true1true"},
             {"a = Key(1) s:Add(a) s:Add(Key(2)) a.n = 5",
              "return tostring(s:RemoveAt(0)) .. s.Count .. s:GetValue(0).n", "true12"},
             // An equality that raises.
             {"s:Add(Key(1)) function Key:Equals(other) error('no') end",
              "return pcall(s.Add, s, Key(1)) and 1 or s.Count", "1"},
         }) {
        SCOPED_TRACE(setUp);
        scripts.Run(setUp);
        EXPECT_EQ(scripts.Run(change).ToString(), expected);
        EXPECT_TRUE(Agree());
        Reset();
    }
}

TEST_F(ScriptKeysTest, ScriptCodeThatChangesTheContainerItIsAskedAboutChangesNothing) {
    // Each snippet runs inside Equals and CompareTo while the container is waiting for their
    // answer. `c` is the global that the using script sets, which is how one snippet can aim at
    // either container.
    for (const char* meddle :
         {"c:Clear()", "c:Remove(Key(2))", "if c == s then s:RemoveAt(0) else d:Remove(d:GetKey(0)) end",
          "if c == d then d[Key(99)] = 1 else s:Add(Key(99)) end",
          "if c == d then d:SortKeys() else s:TryAdd(Key(98)) end",
          "if c == d then d:Insert(0, Key(98), 0) else s:Clear() end"}) {
        SCOPED_TRACE(meddle);
        // The fills come first in the chunk, while Equals is still harmless. With the new methods
        // in place they would run into the meddling themselves.
        scripts.Run(std::string("fill(s, 4) fill(d, 4) function Key:Equals(other) ") + meddle +
                    " return self.n == other.n end function Key:CompareTo(other) " + meddle +
                    " return self.n - other.n end");
        // Each line gives a key equal to a stored one, or sorts, so that one of the two methods is
        // really called. Plain questions such as Contains are covered as well as changes: a
        // look-up is disturbed just as much when its table moves.
        for (const char* use :
             {"c = s c:Remove(Key(1))", "c = d c:Remove(Key(1))", "c = s c:Contains(Key(3))", "c = s c:TryAdd(Key(3))",
              "c = d c:SortKeys()", "c = d c[Key(3)] = 5", "c = d c:Add(Key(3), 5)", "c = d c:ContainsKey(Key(3))"}) {
            EXPECT_THAT([&] { scripts.Run(use); }, Raises<Error>("cannot change")) << use;
            EXPECT_TRUE(Agree()) << use;
            // The refusal leaves the four keys in place, which is also why one fill serves all the
            // lines of this loop.
            EXPECT_EQ(set->Count(), 4) << use;
            EXPECT_EQ(dictionary->Count(), 4) << use;
        }
        Reset();
    }
}

TEST_F(ScriptKeysTest, CallsBackIntoTheShellEndInAnErrorAtABoundedDepth) {
    // Each method calls back into a container operation that leads to the same method again. Some
    // rows return to the same container and others make a new one at each level, so a guard on a
    // single container would not stop them all. Without a limit on depth the native stack would
    // run out and end the test process.
    for (const char* recursion : {
             "function Key:Equals(other) return s:Contains(Key(other.n)) end s:Add(Key(1)) s:Contains(Key(1))",
             "function Key:GetHashCode() ILHashSet(Any):Add(Key(self.n)) return 1 end s:Add(Key(1))",
             "function Key:CompareTo(other) c:Sort() return 0 end c = fill(List(Any), 3) c:Sort()",
             "function Key:CompareTo(other) List(Any, { self, other }):Sort() return 0 end fill(List(Any), 3):Sort()",
             "function Key:CompareTo(other) local e = ILDictionary(Any, Int32) e[self] = 1 e[other] = 2 e:SortKeys() "
             "return 0 end fill(d, 3):SortKeys()",
             "function Key:ToString() s:Add(self) return '' end s:Add(Key(1)) s:Add(Key(1))",
         }) {
        SCOPED_TRACE(recursion);
        // Asks for the base class, so a row may end in any kind of error that derives from it.
        EXPECT_THROW(scripts.Run(recursion), Error);
        EXPECT_TRUE(Agree());
        Reset();
    }
}

TEST_F(ScriptKeysTest, WithoutEqualsAndCompareToTheShellAsksLuasOperators) {
    // After the sort the list is 1, 2, 3, so Point(2) is at index 1 and the ends are 1 and 3,
    // which gives "113". The set finds an equal Point and refuses to add it again; Key(1) equals
    // none of the points.
    EXPECT_EQ(scripts
                  .Run("local l = List(Any, { Point(3), Point(1), Point(2) }) l:Sort() "
                       "local s = ILHashSet(Any) s:Add(Point(1)) "
                       "return l:IndexOf(Point(2)) .. l[0].x .. l[2].x .. tostring(s:Contains(Point(1))) .. "
                       "tostring(s:TryAdd(Point(1))) .. tostring(l:Contains(Key(1)))")
                  .ToString(),
              "113truefalsefalse");
    const Value one = scripts.Run("return Point(1)");
    const Value another = scripts.Run("return Point(1)");
    const Value two = scripts.Run("return Point(2)");
    EXPECT_TRUE(one.Equals(another));
    EXPECT_FALSE(one.Equals(two));
    // Point defines no GetHashCode, yet equal points need equal hashes, or the set above could not
    // find a second Point(1).
    EXPECT_EQ(one.Hash(), another.Hash());
    EXPECT_LT(one.Compare(two), 0);
    EXPECT_GT(two.Compare(one), 0);
    // `__lt` can only say "less" or "not less". Equality in the order follows from neither point
    // being less than the other.
    EXPECT_EQ(one.Compare(another), 0);

    // An error raised by the operator reaches the caller with its own text, whereas a class with
    // no operator at all, as in the next check, gets the shell's message naming both operands.
    scripts.Run("function Point.__lt(a, b) error('no order here') end");
    EXPECT_THAT([&] { scripts.Run("List(Any, { Point(3), Point(1) }):Sort()"); }, Raises<ScriptError>("no order here"));
    EXPECT_THAT([&] { scripts.Run("List(Any, { Other(), Other() }):Sort()"); },
                Raises<InvalidOperationError>("no order between (Other, Other)"));
}

TEST_F(ScriptKeysTest, EqualsHashAndOrderStoredOnTheObjectsCount) {
    // The functions are fields of the object itself, and its class Other has none. Each call makes
    // new functions, so two such objects can be equal without sharing any.
    scripts.Run(R"(
        function own(n)
          local o = Other()
          o.n = n
          o.Equals = function(self, other) return self.n == other.n end
          o.GetHashCode = function(self) return self.n end
          o.CompareTo = function(self, other) return self.n - other.n end
          return o
        end)");
    EXPECT_EQ(
        scripts
            .Run("local l = List(Any, { own(3), own(1), own(2) }) l:Sort() local s = ILHashSet(Any) s:Add(own(4)) "
                 "return l[0].n .. l[2].n .. l:IndexOf(own(2)) .. tostring(l:Contains(own(3))) .. "
                 "tostring(s:Contains(own(4)))")
            .ToString(),
        "131truetrue");
}

TEST_F(ScriptKeysTest, EitherOperandsEqualityAndOrderCountAsInLua) {
    // Point has `__eq` and `__lt`; Other has neither, so Lua asks Point's whichever side it is on.
    scripts.Run("function bare(x) local o = Other() o.x = x return o end");
    // Establishes what Lua itself answers for mixed operands. The rest of the test has no
    // yardstick if this fails, so it stops here.
    ASSERT_TRUE(scripts.Get<bool>("bare(2) == Point(2) and Point(2) == bare(2) and bare(1) < Point(2)"));
    // The sort gives 1, 2, 3. Then each kind is sought in a list of the other, with the match at
    // index 1 both times, and lastly Point(5) is found through bare(5).
    EXPECT_EQ(scripts
                  .Run("local l = List(Any, { bare(3), Point(1), Point(2) }) l:Sort() "
                       "return l[0].x .. l[1].x .. l[2].x .. List(Any, { bare(1), bare(2) }):IndexOf(Point(2)) .. "
                       "List(Any, { Point(1), Point(2) }):IndexOf(bare(2)) .. "
                       "tostring(List(Any, { bare(5) }):Contains(Point(5)))")
                  .ToString(),
              "12311true");
    const Value bare = scripts.Run("return bare(1)");
    const Value point = scripts.Run("return Point(2)");
    EXPECT_LT(bare.Compare(point), 0);
    EXPECT_GT(point.Compare(bare), 0);
    EXPECT_TRUE(bare.Equals(scripts.Run("return Point(1)")));
}

TEST_F(ScriptKeysTest, AContainerOfAScriptClassRefusesAnObjectOfAnother) {
    EXPECT_THAT([&] { scripts.Run("ILHashSet(Key):Add(Other())"); },
                Raises<InvalidCastError>("Expected Key, got Other"));
    EXPECT_THAT([&] { scripts.Run("ILDictionary(Key, Int32)[Point(1)] = 1"); },
                Raises<InvalidCastError>("Expected Key, got Point"));
    // Covers the different ways into a list: Add, the initial table, assignment by index and
    // Insert. A value that is no script object is described by its kind instead of by a class
    // name.
    for (const auto& [code, given] : std::initializer_list<std::pair<const char*, const char*>>{
             {"List(Key):Add(Other())", "Other"},
             {"List(Key, { Key(1), Point(1) })", "Point"},
             {"List(Key, { 5 })", "Int32"},
             {"local l = List(Key, { Key(1) }) l[0] = Other()", "Other"},
             {"List(Key):Insert(0, 's')", "String"},
             {"List(Key):Add({})", "a plain table or function"},
         }) {
        EXPECT_THAT([&] { scripts.Run(code); }, Raises<InvalidCastError>(Format("Expected Key, got {0}.", given)))
            << code;
    }
    // A derived class and nil both pass as Key, in a set as in a list, so the count reaches 2.
    scripts.Run("Special = class('Special', Key) set = ILHashSet(Key) set:Add(Special(1)) set:Add(nil)");
    EXPECT_EQ(scripts.Get<int>("set.Count"), 2);
    EXPECT_EQ(scripts.Run("local l = List(Key, { Special(1) }) l:Add(nil) l[1] = Key(2) return l.Count").ToString(),
              "2");

    // Hides the fixture's member of the same name: this one is the typed set that the script above
    // stored in its global. Calling it by member name from C++ must meet the same check as a call
    // from script code.
    const Value set = scripts.Run("return set");
    EXPECT_THAT([&] { set.Call("Add", Values{scripts.Run("return Other()")}); },
                Raises<InvalidCastError>("Expected Key, got Other"));
}

}  // namespace
}  // namespace Zarn::Testing
