/*
 * Registers each figure's benchmarks while its static object is constructed, and replaces the
 * global new and delete so that allocations can be counted per thread.
 */
#include "Figure.h"

#include <cstdlib>
#include <new>

namespace Zarn::Bench {
namespace {

thread_local std::int64_t s_allocations = 0;

}

// The parameter is moved from, so later uses read the member, which is initialised first. The list
// keeps this address, so a figure must stay where it was built.
Figure::Figure(std::string name, Function ours, Function baseline, double atMost, Clock clock, Pages pages)
    : name(std::move(name)),
      hasBaseline(baseline != nullptr),
      atMost(atMost),
      clock(clock),
      pages(pages),
      oursBenchmark(benchmark::RegisterBenchmark((this->name + "/ours").c_str(), ours)) {
    All().push_back(this);
    if (baseline) baselineBenchmark = benchmark::RegisterBenchmark((this->name + "/baseline").c_str(), baseline);
    for (benchmark::internal::Benchmark* benchmark : {oursBenchmark, baselineBenchmark}) {
        // Rates such as items per second follow the clock chosen here.
        if (benchmark && clock == Clock::Wall) benchmark->UseRealTime();
    }
}

std::vector<const Figure*>& Figure::All() {
    // Local to the function, so that it exists before the first static figure in any file adds
    // itself.
    static std::vector<const Figure*> figures;
    return figures;
}

std::int64_t Allocations() {
    return s_allocations;
}

}  // namespace Zarn::Bench

void* operator new(std::size_t size) {
    ++Zarn::Bench::s_allocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
