/*
 * Tests the ordered collections, the reflected names of generic types, the key sort and two object
 * pools. Collections are checked by position as well as by key, because arrival order is part of
 * their contract. The Keys helper copies a live view into a vector so that its contents can be
 * matched. In the pool tests, the order of release, acquire and clear decides which record comes
 * back.
 */
#include <thread>

#include "core/collections/ILDictionary.h"
#include "core/collections/ILHashSet.h"
#include "core/collections/SortTools.h"
#include "core/collections/Tuples.h"
#include "core/pools/MonoPool.h"
#include "core/pools/ReferencePool.h"
#include "platform/reflect/interfaces/Generic.h"
#include "support/EngineTest.h"

namespace Zarn::Testing {
namespace {

using CollectionsTest = EngineTest;

template <class T>
std::vector<T> Keys(const std::shared_ptr<ReadOnlyList<T>>& view) {
    return {view->begin(), view->end()};
}

TEST_F(CollectionsTest, TheDictionaryKeepsArrivalOrderBehindALiveView) {
    ILDictionary<int, double> numbers;
    // The value includes the count before the write, so it shows which write won: key 1 is stored
    // as 1 + 1 * 0.1 = 1.1, then overwritten in place as 1 + 3 * 0.1 = 1.3.
    for (const int key : {3, 1, 2, 1}) numbers.set_Item(key, key + numbers.Count() * 0.1);
    numbers.Insert(0, 9, 9);
    const auto view = numbers.KeyList();
    EXPECT_THAT(Keys(view), ElementsAre(9, 3, 1, 2));
    EXPECT_DOUBLE_EQ(numbers.GetValue(2), 1.3);

    numbers.SortKeys();
    EXPECT_FALSE(numbers.Remove(5));
    // A removal that finds nothing leaves the same key list object in use, while a successful one
    // makes KeyList return another. The older view still reads the current keys.
    EXPECT_EQ(numbers.KeyList(), view);
    EXPECT_TRUE(numbers.Remove(2));
    EXPECT_NE(numbers.KeyList(), view);
    EXPECT_THAT(Keys(view), ElementsAre(1, 3, 9));
    // Three entries remain, at positions 0 to 2. Writing to position 3 adds nothing, and reading
    // it gives zero.
    numbers.SetValue(3, 1);
    EXPECT_EQ(numbers.GetValue(3), 0);
}

TEST_F(CollectionsTest, AFailedOperationChangesNothing) {
    ILDictionary<Value, Value> things;
    things.Add("b", nullptr);
    things.Add(1, 1);
    EXPECT_THAT([&] { things.get_Item(5); }, Raises<Error>("找不到key:5"));
    // With two entries, Insert accepts positions 0 to 2, so 3 is out of range below, while the
    // failure at 0 comes from the key.
    EXPECT_THROW(things.Insert(0, 1.0, 2), ArgumentError);
    EXPECT_THROW(things.Insert(3, 2, 2), OutOfRangeError);
    EXPECT_THROW(things.set_Item(nullptr, 2), ArgumentNullError);
    EXPECT_THROW(things.GetValue(-1), OutOfRangeError);
    EXPECT_THROW(things.GetKey(2), OutOfRangeError);
    // A text and a number have no order between them, so these keys cannot be sorted and must stay
    // as they arrived.
    EXPECT_THROW(things.SortKeys(), InvalidOperationError);
    EXPECT_EQ(Keys(things.KeyList()), (Values{"b", 1}));
    EXPECT_EQ(things.NonNullCount(), 1);
}

TEST_F(CollectionsTest, TheSetRefusesDuplicatesAndHoldsNull) {
    ILHashSet<Value> set;
    for (const Value& member : Values{7, nullptr, "x"}) set.Add(member);
    EXPECT_THAT([&] { set.Add(7); }, Raises<Error>("元素7已存在"));
    EXPECT_FALSE(set.TryAdd(nullptr));
    // Null is a full member but is left out of this count: 7 and "x" make 2.
    EXPECT_EQ(set.NonNullCount(), 2);
    EXPECT_FALSE(set.RemoveAt(3));
    // Removal closes the gap, so "x" moves from position 2 to 1.
    EXPECT_TRUE(set.RemoveAt(0));
    EXPECT_FALSE(set.Contains(7));
    EXPECT_EQ(set.GetValue(1).ToString(), "x");
}

TEST_F(CollectionsTest, TextsThatMayBeNullMakeAnInstanceOfTheirOwn) {
    // Each registers a view of its texts beside itself, under a name that must differ.
    EXPECT_EQ(TypeOf<ILHashSet<std::optional<std::string>>>().name(), "ILHashSet<String?>");
    EXPECT_EQ((TypeOf<ILDictionary<std::string, int>>().name()), "ILDictionary<String,Int32>");
}

TEST_F(CollectionsTest, EveryGenericFamilyNamesItsInstancesByOneRule) {
    using Generic::Text;
    for (const auto& [name, expected] : std::initializer_list<std::pair<std::string, std::string>>{
             {TypeOf<V2<Value, std::uint32_t>>().name(), "V2<Any,UInt32>"},
             {TypeOf<ReadOnlyList<Text>>().name(), "ReadOnlyList<String?>"},
             {TypeOf<Generic::IList<Text>>().name(), "IList<String>"},
             {(TypeOf<Generic::IDictionary<Text, float>>().name()), "IDictionary<String,Float>"},
             {TypeOf<Generic::ICollection<Generic::KeyValuePair<std::int64_t, Value>>>().name(),
              "ICollection<KeyValuePair<Int64,Any>>"},
         }) {
        EXPECT_EQ(name, expected);
    }
}

TEST_F(CollectionsTest, ACopiedPairSharesWhatItRefersTo) {
    const auto inner = std::make_shared<V3<int, int, float>>();
    const Value pair = TypeOf<V2<std::uint32_t, Value>>().Create(Values{1, inner});
    const Value copy = pair.Call("Copy");
    // The copy is a separate object and does not equal its source, yet its v2 refers to the very
    // same inner object.
    EXPECT_FALSE(copy.Equals(pair));
    EXPECT_TRUE(copy.type()->FindField("v2")->Get(copy).Equals(inner));
}

TEST_F(CollectionsTest, SortsByKeyPartsWithTheShorterKeyFirst) {
    using SortTools::SortNode;
    std::vector<SortNode> nodes;
    for (const SortNode::Key& key : std::vector<SortNode::Key>{{1, 5}, {2, 9}, {2}, {-1}, {1, 3}, {}}) {
        // The size is read before the node is added, so ids run from 0 in the order of the keys
        // above.
        nodes.emplace_back(nodes.size(), std::make_shared<SortNode::Key>(key));
    }
    const auto ids = [&] {
        std::string text;
        for (const SortNode& node : nodes) text += std::to_string(node.onlyId());
        return text;
    };
    // Keys compare part by part, and a key that begins another goes first: {}, {-1}, {1, 3}, {1,
    // 5}, {2}, {2, 9} are ids 5, 3, 4, 0, 2, 1.
    SortTools::SortTools::SortUp(nodes);
    EXPECT_EQ(ids(), "534021");
    // Descending order turns round the parts but not the lengths: {2} still precedes {2, 9} and
    // the empty key still leads.
    SortTools::SortTools::SortDown(nodes);
    EXPECT_EQ(ids(), "521043");
    nodes.emplace_back();
    EXPECT_THROW(SortTools::SortTools::SortUp(nodes), NullReferenceError);
}

struct Ticket : IReference {
    // Runs on release; without the reset the next holder would see the previous number.
    void Clear() override { number = 0; }
    int number = 0;
};

TEST_F(CollectionsTest, ThePoolHandsOutTheOldestClearedRecordAndReportsMisuse) {
    const std::vector tickets{ReferencePool::Acquire<Ticket>(), ReferencePool::Acquire<Ticket>()};
    tickets[0]->number = 4;
    ReferencePool::ReleaseAll(tickets);
    EXPECT_THAT([&] { ReferencePool::Release(tickets[1]); }, Raises<Error>("The reference has been released."));
    EXPECT_EQ(ReferencePool::Acquire<Ticket>(), tickets[0]);
    EXPECT_EQ(tickets[0]->number, 0);

    ReferencePool::ClearAll();
    EXPECT_EQ(ReferencePool::Count(), 0);
    // Clearing forgets the parked tickets[1], so a new record is made, and the old one may be
    // released once more.
    EXPECT_NE(ReferencePool::Acquire<Ticket>(), tickets[1]);
    EXPECT_NO_THROW(ReferencePool::Release(tickets[1]));

    EXPECT_THAT([] { ReferencePool::Release(nullptr); }, Raises<Error>("Reference is invalid."));
    const std::pair<const Type*, const char*> cases[] = {
        {nullptr, "Reference type is invalid."},
        {&TypeOf<IReference>(), "Reference type is not a non-abstract class type."},
        {&TypeOf<Node>(), "Reference type 'Zarn.Platform.Node' is invalid."}};
    for (const auto& [type, text] : cases) EXPECT_THAT([&] { ReferencePool::Acquire(type); }, Raises<Error>(text));
}

TEST_F(CollectionsTest, ThePoolNeverGivesOneRecordToTwoThreads) {
    const auto churn = [] {
        for (int round = 0; round < 2000; ++round) {
            const auto ticket = ReferencePool::Acquire<Ticket>();
            // A sole holder counts from 0 to 1; a record shared by both threads could show 2.
            ASSERT_EQ(++ticket->number, 1);
            ReferencePool::Release(ticket);
        }
    };
    // A jthread joins when it goes out of scope, so the test cannot end before the second thread
    // does.
    const std::jthread other(churn);
    churn();
}

TEST_F(CollectionsTest, ParkedComponentsComeBackInOrderAndADestroyedOneAsNone) {
    auto& pool = MonoPoolMgr<Node>::Inst();
    const Ref<Node> a = SceneObject::Create("a")->node();
    const Ref<Node> b = SceneObject::Create("b")->node();
    pool.PutObj(a, false);
    pool.PutObj(b);
    EXPECT_FALSE(a->parent() || a->sceneObject()->activeSelf());
    Object::DestroyImmediate(a->sceneObject());
    // The destroyed component keeps its place in the queue: the first take gives none for it, the
    // second gives b, and the third finds the pool empty.
    EXPECT_FALSE(pool.TakeObj());
    EXPECT_EQ(pool.TakeObj(), b);
    EXPECT_TRUE(b->sceneObject()->activeSelf());
    EXPECT_EQ(b->parent(), pool.hostNode());
    EXPECT_FALSE(pool.TakeObj());
}

}  // namespace
}  // namespace Zarn::Testing
