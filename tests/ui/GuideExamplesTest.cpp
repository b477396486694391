/*
 * Holds the guide pages against the program in two ways. The fixture runs the examples of three
 * pages in a copy of the sample, extended by a few tables. The other test reads the component
 * table of the canvas page as plain text and looks up its names among the registered types, so
 * that a renamed or removed member makes it fail.
 */
#include <cstdlib>
#include <regex>

#include "platform/base/Files.h"
#include "platform/base/text/Strings.h"
#include "platform/reflect/Members.h"
#include "platform/reflect/TypeRegistry.h"
#include "support/Paths.h"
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
        // Start packs the sample's files together with these tables, so AddFromSample has to come
        // before it.
        Start({{"tables/L_bag.json", R"({"records": [{"itemId": 1, "count": 3}, {"itemId": 2, "count": 0}]})"},
               {"tables/ErrorCode.json", R"({"501": "金币不足，还差{0}"})"},
               {"tables/ContentText.json", R"({"shop.title": "商店"})"}});
    }
};

TEST_F(GuideExamplesTest, EveryExampleOfTheContentCanvasAndEffectsPagesRuns) {
    // The pages share one fixture, so what the examples of one page leave open or set is still
    // there for the next. The trace names the page in a failure.
    for (const std::string page : {"canvas", "content", "effects"}) {
        SCOPED_TRACE(page);
        scripts.RunExamples("docs/" + page + ".md");
        Screenshot("guide-" + page);
    }
}

// Looks among fields and methods alike, by name alone; parameters are not compared.
bool HasMember(const Type& type, std::string_view name) {
    const auto named = [&](const auto* member) { return member->name == name; };
    return std::ranges::any_of(type.fields(), named) || std::ranges::any_of(type.methods(), named);
}

// A row names members that every component of it has; `Type.member` names one of another type.
TEST(CanvasGuideTest, EveryMemberThatTheScriptTableNamesIsThere) {
    const std::string page = Files::Read(SourcePath("docs/canvas.md"));
    const std::string_view heading = "| Component | What script code uses |\n|---|---|\n";
    const auto start = page.find(heading);
    ASSERT_NE(start, std::string::npos);
    // Matches a whole quoted name with an optional member and an optional argument list.
    // `Type.member(x)` yields Type and ".member", from which names drops the dot; the arguments
    // are ignored.
    const std::regex quoted("`([A-Za-z_][A-Za-z0-9_]*)(\\.[A-Za-z_][A-Za-z0-9_]*)?(\\([^`]*\\))?`");
    const auto names = [&](const std::string& text) {
        std::vector<std::pair<std::string, std::string>> found;
        for (std::sregex_iterator at(text.begin(), text.end(), quoted), end; at != end; ++at)
            found.emplace_back((*at)[1], (*at)[2].length() ? std::string((*at)[2]).substr(1) : "");
        return found;
    };
    int checked = 0;
    // The rows reach from the end of the heading to the first blank line. With the heading at 100,
    // 50 characters long, and the blank line at 400, that is 400 - 100 - 50 = 250 characters from
    // 150 on.
    const std::string table = page.substr(start + heading.size(), page.find("\n\n", start) - start - heading.size());
    for (const std::string_view line : Strings::Split(table, '\n')) {
        const std::vector<std::string_view> cells = Strings::Split(line, '|');
        // A row such as "| A | B |" splits into four cells, the outer two empty, so the names
        // stand in cells 1 and 2.
        ASSERT_EQ(cells.size(), 4u) << line;
        for (const auto& [component, unused] : names(std::string(cells[1]))) {
            const Type* type = TypeRegistry::Find(component);
            ASSERT_TRUE(type) << component;
            for (const auto& [name, member] : names(std::string(cells[2]))) {
                // A name with a member is looked up on the type it names. A bare name that is
                // itself a type passes as it is, and any other must be a member of the row's
                // component.
                if (!member.empty()) {
                    const Type* other = TypeRegistry::Find(name);
                    EXPECT_TRUE(other && HasMember(*other, member)) << line << ": " << name << "." << member;
                } else if (!TypeRegistry::Find(name)) {
                    EXPECT_TRUE(HasMember(*type, name)) << component << " has no member " << name;
                }
                ++checked;
            }
        }
    }
    // Catches a table that was read as nearly empty, which would otherwise pass. A row with two
    // components and three names counts as six.
    EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace Zarn::Testing
