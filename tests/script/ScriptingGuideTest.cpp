#include "platform/base/Files.h"
#include "support/Paths.h"
#include "support/ScriptTest.h"

namespace Zarn::Testing {
namespace {

using ScriptingGuideTest = ScriptTest;

TEST_F(ScriptingGuideTest, EveryExampleRuns) {
    constexpr std::string_view kOpening = "```lua\n";
    const std::string guide = Files::Read(SourcePath("docs/scripting.md"));
    ASSERT_THAT(guide, HasSubstr(kOpening));

    for (auto at = guide.find(kOpening); at != std::string::npos; at = guide.find(kOpening, at)) {
        at += kOpening.size();
        const std::string example = guide.substr(at, guide.find("```", at) - at);
        EXPECT_NO_THROW(scripts.Run(example)) << example;
        engine.Run({.seconds = 1.5});
    }
}

}  // namespace
}  // namespace Zarn::Testing
