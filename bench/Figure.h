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
/// rounds'. A benchmark function may therefore be called many times: keep its set-up inside it, and warm up there
/// whatever its first timed iteration would otherwise do once (grow a list, fault in fresh memory).
struct Figure {
    using Function = void (*)(benchmark::State&);

    /// The clock that times both sides. Work done on the benchmark's own thread is timed on that thread's CPU clock:
    /// on a busy machine the thread waits now and then while another one runs, and the wall clock would count that
    /// wait on whichever side it fell. Work that waits for other threads, files or sockets is timed on the wall clock.
    enum class Clock { Thread, Wall };
    /// The pages of the heap while the figure runs. The bench keeps its heap on huge pages; a figure whose speed hangs
    /// on which of its blocks the kernel gives huge pages, and so changes from process to process, runs on small ones,
    /// as a player's heap does.
    enum class Pages { Huge, Small };

    /// `ours` should cost at most `atMost` times what `baseline` does.
    Figure(std::string name, Function ours, Function baseline, double atMost, Clock clock = Clock::Thread,
           Pages pages = Pages::Huge);
    /// The figure of `ours` should itself be at most `atMost`.
    Figure(std::string name, Function ours, double atMost, Clock clock = Clock::Thread)
        : Figure(std::move(name), ours, nullptr, atMost, clock) {}

    static std::vector<const Figure*>& All();

    std::string name;
    bool hasBaseline;
    double atMost;
    Clock clock;
    Pages pages;
    benchmark::internal::Benchmark* oursBenchmark;
    benchmark::internal::Benchmark* baselineBenchmark = nullptr;
};

/// How many times this thread has allocated through `new`.
std::int64_t Allocations();

}  // namespace Zarn::Bench
