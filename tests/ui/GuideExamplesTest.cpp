#include <cstdlib>

#include "support/UITest.h"

namespace Zarn::Testing {
namespace {

/// The pages of docs/ that script a game run their examples in a copy of the sample, with the table that they add.
class GuideExamplesTest : public UITest {
protected:
    GuideExamplesTest() {
        // As in the gallery's test, drawing is left to those who want to look.
        if (std::getenv("ZARN_SCREENSHOTS")) DrawHeadless();
        package.AddFromSample();
        Start({{"tables/L_bag.json", R"({"records": [{"itemId": 1, "count": 3}, {"itemId": 2, "count": 0}]})"}});
    }
};

TEST_F(GuideExamplesTest, EveryExampleOfTheContentAndCanvasPagesRuns) {
    for (const std::string page : {"canvas", "content"}) {
        SCOPED_TRACE(page);
        scripts.RunExamples("docs/" + page + ".md");
        Screenshot("guide-" + page);
    }
}

}  // namespace
}  // namespace Zarn::Testing
