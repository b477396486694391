/*
 * Runs each fuzz target on the inputs kept in the folder of its name and expects no exception.
 */
#include <filesystem>

#include "Target.h"
#include "platform/base/Files.h"
#include "support/EngineTest.h"
#include "support/Paths.h"

namespace Zarn::Testing {
namespace {

TEST(KeptInputsTest, NoFuzzTargetFailsOnAnInputThatWasKept) {
    for (const auto& [name, target] : Fuzz::Target::All()) {
        // directory_iterator throws where the folder is missing, so a target without one fails the
        // test.
        for (const auto& input : std::filesystem::directory_iterator(SourcePath("fuzz/inputs") / name)) {
            EXPECT_NO_THROW(Fuzz::Target::Run(target, Files::Read(input))) << input.path();
        }
    }
}

}  // namespace
}  // namespace Zarn::Testing
