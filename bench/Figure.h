#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace Zarn::Bench {

/// One row of the table that `./dev bench` ends with. Define it as a static object beside its benchmarks.
///
/// A benchmark's figure is its time per iteration, or per item when it calls `SetItemsProcessed`. One that measures
/// something else (allocations, draw calls, frames) sets `state.counters["figure"]`. Ours and its baseline run in
/// alternating short rounds, so that a burst of load on a shared machine lands on both; the ratio is the median of the
/// rounds'. A benchmark function may therefore be called many times: keep its set-up inside it.
struct Figure {
    using Function = void (*)(benchmark::State&);

    /// `ours` should cost at most `atMost` times what `baseline` does.
    Figure(std::string name, Function ours, Function baseline, double atMost);
    /// The figure of `ours` should itself be at most `atMost`.
    Figure(std::string name, Function ours, double atMost) : Figure(std::move(name), ours, nullptr, atMost) {}

    static std::vector<const Figure*>& All();

    std::string name;
    bool hasBaseline;
    double atMost;
    benchmark::internal::Benchmark* oursBenchmark;
    benchmark::internal::Benchmark* baselineBenchmark = nullptr;
};

/// How many times this thread has allocated through `new`.
std::int64_t Allocations();

}  // namespace Zarn::Bench
