#include "support/UITest.h"

namespace Zarn::Testing {
namespace {

/// The pages of docs/ that script a game run their examples in a copy of the sample, with the table that they add.
class GuideExamplesTest : public UITest {
protected:
    GuideExamplesTest() {
        package.AddFromSample();
        Start({{"tables/L_bag.json", R"({"records": [{"itemId": 1, "count": 3}, {"itemId": 2, "count": 0}]})"}});
    }
};

TEST_F(GuideExamplesTest, EveryExampleOfTheContentAndCanvasPagesRuns) {
    for (const char* page : {"docs/content.md", "docs/canvas.md"}) {
        SCOPED_TRACE(page);
        scripts.RunExamples(page);
    }
}

}  // namespace
}  // namespace Zarn::Testing
