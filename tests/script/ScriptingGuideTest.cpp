/*
 * Runs the examples in the scripting guide against a local development server, then advances the
 * engine until their network answers appear in the log.
 */
#include "devserver/GameServer.h"
#include "support/ScriptTest.h"
#include "support/TestPackage.h"

namespace Zarn::Testing {
namespace {

using ScriptingGuideTest = ScriptTest;

TEST_F(ScriptingGuideTest, EveryExampleRunsAndTheGameConnectionsRequestsAreAnsweredByTheDevelopmentServer) {
    const TestPackage package{{{"tables/ErrorCode.json", R"({"501": "Need{0}"})"}}};
    // Port 0 lets the system choose a free one, which the examples read from `gamePort`.
    const DevServer::GameServer server(0, {});
    scripts.Set("gamePort", server.port());
    scripts.RunExamples("docs/scripting.md");

    // The example waits five seconds of the clock, which stands still here, so the answers always come first.
    const auto answers = testing::IsSupersetOf({"The server echoed 42", "The debug command was refused"});
    // Collects across polls, as the two answers may arrive in different ones.
    std::vector<std::string> told;
    ASSERT_TRUE(engine.RunUntil([&] {
        for (const std::string& entry : log.Take(LogKind::Log)) told.push_back(entry.substr(0, entry.find('\n')));
        return testing::Matches(answers)(told);
    })) << testing::PrintToString(told);
    EXPECT_THAT(log.Take(LogKind::Warning), testing::Contains("The server refused a request: Need3"));
    EXPECT_EQ(log.TakeErrors("errCode:501"), 1);
}

}  // namespace
}  // namespace Zarn::Testing
