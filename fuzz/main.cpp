#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Target.h"
#include "core/startup/AllTypes.h"

using Zarn::Fuzz::Target;

namespace {

Target::Function s_target = nullptr;

}

// libFuzzer owns the command line, so the target is named in the environment.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("ZARN_FUZZ_TARGET");
    if (!name || !Target::All().contains(name)) {
        std::fputs("ZARN_FUZZ_TARGET must name a folder of fuzz/inputs.\n", stderr);
        std::exit(2);
    }
    s_target = Target::All().at(name);
    Zarn::RegisterAllTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Target::Run(s_target, {reinterpret_cast<const char*>(data), size});
    return 0;
}
