#include <filesystem>

#include <gmock/gmock.h>

#include "support/Paths.h"
#include "support/Process.h"

namespace Zarn::Testing {
namespace {

// The script alone, in a folder with nothing to build: a command that went on past its usage would fail there, or
// leave a build folder behind.
TEST(DevScriptTest, EveryCommandAnswersHelpWithItsOwnUsageAndBuildsNothing) {
    const TempFolder folder;
    std::filesystem::copy(SourcePath("dev"), folder / "dev");
    std::filesystem::copy(SourcePath("packages.txt"), folder / "packages.txt");
    for (const std::string command : {"run", "test", "build", "bench", "fuzz", "kills", "soak", "lint", "format"}) {
        for (const char* flag : {"--help", "-h"}) {
            SCOPED_TRACE(command + " " + flag);
            Process dev({folder / "dev", command, flag});
            EXPECT_EQ(dev.Wait(), 0) << dev.output();
            const std::string usage = dev.output().substr(0, dev.output().find('\n'));
            EXPECT_THAT(usage, testing::AnyOf("./dev " + command, testing::StartsWith("./dev " + command + " ")));
            EXPECT_EQ(dev.output().find("./dev ", 1), std::string::npos) << "one command's usage, not all of them";
            EXPECT_FALSE(std::filesystem::exists(folder / "build"));
        }
    }
}

}  // namespace
}  // namespace Zarn::Testing
