/*
 * Checks the ground layer that other code builds on: callbacks, errors with their stack traces,
 * the log, files, rotations and random numbers. Most cases concern what happens at the edges, such
 * as a receiver that has died, a hook that throws, or a disk that is full. The log tests run on
 * EngineTest, whose log records messages until a test takes them; the others need no engine.
 */
#include <thread>

#include "platform/base/Files.h"
#include "platform/base/Symbols.h"
#include "platform/base/maths/Matrix4x4.h"
#include "platform/base/maths/Random.h"
#include "support/EngineTest.h"
#include "support/Paths.h"

namespace Zarn::Testing {
namespace {

// Being Tracked lets a Ref or a Callback notice that the counter has been destroyed.
struct Counter : Tracked {
    void Add(int amount) { total += amount; }
    void Subtract(int amount) { total -= amount; }
    int total = 0;
};

TEST(CallbackTest, EqualsByFunctionAndReceiverAndIsSkippedOnceTheReceiverIsGone) {
    using Call = Callback<void(int)>;
    auto counter = std::make_unique<Counter>();
    Counter other;
    const Call add{counter.get(), &Counter::Add};
    EXPECT_EQ(add, Call(counter.get(), &Counter::Add));
    EXPECT_NE(add, Call(counter.get(), &Counter::Subtract));
    EXPECT_NE(add, Call(&other, &Counter::Add));

    const Ref<Counter> ref = counter.get();
    counter.reset();
    // Three kinds of nothing differ here. A callback whose receiver has died does nothing when
    // called and then tests false, while a dead Ref and a callback that was never set both throw.
    add(1);
    EXPECT_FALSE(add);
    EXPECT_THROW(ref->Add(1), NullReferenceError);
    EXPECT_THROW(Call()(1), NullReferenceError);
}

TEST(CallbackTest, MayClearTheFieldThatHoldsIt) {
    Callback<std::string()> field;
    // Clearing the field would destroy the running lambda and its captured string, so the call
    // must keep the callable alive until it returns. The 100 characters are too long for the usual
    // inline string buffer, so a read after destruction would hit freed memory.
    field = [&field, captured = std::string(100, 'x')] {
        field = nullptr;
        return captured;
    };
    EXPECT_EQ(field(), std::string(100, 'x'));
}

TEST(ErrorTest, AStackTraceWrittenLaterIsWrittenOnceAtItsFirstReadAndStaysTheOneNotedFirst) {
    int writes = 0;
    Error error("Broken.");
    error.NoteStackTrace([&writes] {
        ++writes;
        return std::string("at Door.lua:3: in method 'Open'");
    });
    // A trace has been noted already, so this one is ignored, even though the first has not been
    // written yet.
    error.NoteStackTrace("at Hall.lua:9: in function 'Enter'");
    const Error copy = error;
    EXPECT_TRUE(copy.HasStackTrace());
    EXPECT_EQ(writes, 0);

    std::string readElsewhere;
    // The copy and the original share one trace. Two threads ask for it at about the same time,
    // yet the writer may run once only, and both must get its text.
    std::thread reader([&] { readElsewhere = copy.StackTrace(); });
    EXPECT_EQ(ErrorText(error), "Error: Broken.\nat Door.lua:3: in method 'Open'");
    reader.join();
    EXPECT_EQ(readElsewhere, error.StackTrace());
    EXPECT_EQ(writes, 1);
}

using LogTest = EngineTest;

TEST_F(LogTest, AHookThatLogsOrThrowsNeitherLoopsNorEscapes) {
    std::vector<std::string> seen;
    Log::messageReceived.Add([&](const std::string& message, const std::string& stack, LogKind) {
        seen.push_back(message);
        EXPECT_FALSE(stack.empty());
        // Neither this message nor the error thrown below reaches the hook again, or seen would
        // hold more than the two warnings. Each throw is logged as an error instead, hence two of
        // them at the end.
        Log::Info("from the hook");
        throw Error("hook failed");
    });
    Log::Warning("first");
    // The log records a message from another thread, but the hook is not called for it. Joining at
    // once fixes its place between the other two.
    std::thread([] { Log::Warning("elsewhere"); }).join();
    Log::Warning("second");
    EXPECT_THAT(seen, ElementsAre("first", "second"));
    EXPECT_THAT(log.Take(LogKind::Warning), ElementsAre("first", "elsewhere", "second"));
    EXPECT_EQ(log.TakeErrors("hook failed"), 2);
}

TEST_F(LogTest, NativeFramesAreNamedAsAReaderWantsThem) {
    // Return types, template arguments, parameters and trailing qualifiers go. The brackets in
    // operator() and operator< belong to the name and must stay.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Zarn::Main::Begin()", "Zarn::Main::Begin"},
        {"Zarn::Platform::Ref<Zarn::Platform::AudioClip> Zarn::ResourceMgr::LoadAsset<Zarn::Platform::AudioClip>("
         "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> > const&)",
         "Zarn::ResourceMgr::LoadAsset"},
        {"Zarn::Platform::Callback<Zarn::Platform::Value (Zarn::Platform::ScriptDomain&)>::operator()("
         "Zarn::Platform::ScriptDomain&) const",
         "Zarn::Platform::Callback::operator()"},
        {"Zarn::Platform::Vector2::operator<(Zarn::Platform::Vector2 const&) const &&",
         "Zarn::Platform::Vector2::operator<"},
        {"Zarn::Cooperator::Cooperator(int)", "Zarn::Cooperator::Cooperator"},
        {"main", "main"},
    };
    for (const auto& [demangled, readable] : cases) EXPECT_EQ(ReadableName(demangled), readable) << demangled;
}

TEST(FilesTest, FailuresNameThePathAndAFullDiskIsOne) {
    const TempFolder folder;
    Files::WriteAtomically(folder / "a/b.txt", "old");
    Files::WriteAtomically(folder / "a/b.txt", "new");
    EXPECT_EQ(Files::Read(folder / "a/b.txt"), "new");
    EXPECT_THAT([&] { Files::Read(folder / "missing"); }, Raises<IoError>("missing"));
    EXPECT_THROW(Files::Delete(folder / "a"), IoError);
    // On Linux, writing to /dev/full fails as if the disk had no room left. Buffered output may
    // show this only when flushed or closed, so Write must check that far.
    EXPECT_THROW(Files::Write("/dev/full", "x"), IoError);
}

TEST(MathsTest, RotationsFollowTheLeftHandedConventions) {
    EXPECT_THAT(Quaternion::Euler({0, 0, 90}) * Vector3::right(), IsNear(Vector3::up()));
    EXPECT_THAT(Quaternion::Euler({0, 90, 0}) * Vector3::forward(), IsNear(Vector3::right()));
    EXPECT_THAT(Quaternion::Euler({20, -30, 140}).eulerAngles(), IsNear(Vector3{20, 330, 140}));
    EXPECT_THAT(Quaternion::LookRotation({0, 2, 0}) * Vector3::forward(), IsNear(Vector3::up()));
    // The shorter way to 270 degrees is 90 backwards, so half of it ends at -45, which reads as
    // 315.
    EXPECT_THAT(Quaternion::Slerp({}, Quaternion::Euler({0, 0, 270}), 0.5f).eulerAngles(), IsNear(Vector3{0, 0, 315}));

    const Matrix4x4 matrix = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler({0, 0, 90}), {2, 2, 2});
    // Scale, rotation and translation apply in that order: (1, 0, 0) becomes (2, 0, 0), then (0,
    // 2, 0), then (1, 4, 3).
    EXPECT_THAT(matrix.MultiplyPoint({1, 0, 0}), IsNear(Vector3{1, 4, 3}));
    EXPECT_THAT(matrix.inverse().MultiplyPoint({1, 4, 3}), IsNear(Vector3{1, 0, 0}));
}

TEST(RandomTest, RepeatsUnderOneSeedAndExcludesAnIntegerRangesEnd) {
    const auto draw = [] {
        // Seeding inside draw starts both runs from the same state, and the fixed seed keeps the
        // outcome the same from run to run.
        Random::Seed(7);
        std::vector<int> numbers(100);
        for (int& number : numbers) number = Random::Range(-1, 2);
        return numbers;
    };
    const std::vector<int> numbers = draw();
    EXPECT_EQ(numbers, draw());
    EXPECT_THAT(std::set<int>(numbers.begin(), numbers.end()), ElementsAre(-1, 0, 1));
}

}  // namespace
}  // namespace Zarn::Testing
