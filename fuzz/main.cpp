/*
 * Runs one fuzz target on the inputs that libFuzzer supplies. The initializer runs first: it picks
 * the target, which the run and the mutator then read from `s_target`, and registers the types
 * once for all inputs. New inputs come from the target's own writer, if it has one, mixed with
 * plain byte mutations.
 */
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Target.h"
#include "startup/AllTypes.h"

using Zarn::Fuzz::Target;

namespace {

const Target* s_target = nullptr;

}  // namespace

// libFuzzer owns the command line, so the target is named in the environment.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("ZARN_FUZZ_TARGET");
    if (!name || !Target::All().contains(name)) {
        std::fputs("ZARN_FUZZ_TARGET must name a folder of fuzz/inputs.\n", stderr);
        std::exit(2);
    }
    s_target = &Target::All().at(name);
    Zarn::RegisterAllTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Target::RunKept(*s_target, {reinterpret_cast<const char*>(data), size});
    return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t capacity);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t capacity,
                                               unsigned seed) {
    // One seed in four still gets the plain mutation, so inputs that the writer would not produce
    // keep coming.
    if (!s_target->writer || seed % 4 == 0) return LLVMFuzzerMutate(data, size, capacity);
    const std::string more = s_target->writer(seed).substr(0, capacity);
    // The written text is appended if it fits and otherwise replaces the input: with a capacity of
    // 100, 80 bytes and 30 new ones are too many, so only the 30 remain.
    const std::size_t kept = size + more.size() <= capacity ? size : 0;
    std::ranges::copy(more, data + kept);
    return kept + more.size();
}
