#include "support/ScriptTest.h"

namespace Zarn::Testing {
namespace {

using ScriptingGuideTest = ScriptTest;

TEST_F(ScriptingGuideTest, EveryExampleRuns) {
    scripts.RunExamples("docs/scripting.md");
}

}  // namespace
}  // namespace Zarn::Testing
