#include <cstdio>
#include <map>

#include "Figure.h"
#include "platform/base/text/Format.h"
#include "startup/AllTypes.h"

namespace Zarn::Bench {
namespace {

using Platform::Format;

struct Measure {
    double value = 0;
    bool isSeconds = false;

    std::string ToString() const {
        if (!isSeconds) return Format("{0:0.###}", value);
        if (value >= 1e-3) return Format("{0:0.00} ms", value * 1e3);
        return value >= 1e-6 ? Format("{0:0.00} us", value * 1e6) : Format("{0:0.00} ns", value * 1e9);
    }
};

/// Reports as usual, and keeps each benchmark's figure for the closing table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    TableReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_measures[run.run_name.function_name] = MeasureOf(run);
        }
    }

    void PrintTable() const {
        std::puts("\n| Figure | Ours | Baseline | Ratio | Target | |\n|---|--:|--:|--:|--:|---|");
        for (const Figure* figure : Figure::All()) {
            const auto ours = m_measures.find(figure->name + "/ours");
            const auto baseline = m_measures.find(figure->name + "/baseline");
            if (ours == m_measures.end() || (figure->hasBaseline && baseline == m_measures.end())) continue;

            const double result = ours->second.value / (figure->hasBaseline ? baseline->second.value : 1);
            std::puts(Format("| {0,-56} | {1,10} | {2,10} | {3,6} | <= {4,-4} | {5,-6} |", figure->name,
                             ours->second.ToString(), figure->hasBaseline ? baseline->second.ToString() : "",
                             figure->hasBaseline ? Format("{0:0.00#}", result) : "", figure->atMost,
                             result <= figure->atMost ? "met" : "MISSED")
                          .c_str());
        }
    }

private:
    static Measure MeasureOf(const Run& run) {
        if (run.counters.contains("figure")) return {run.counters.at("figure"), false};
        if (run.counters.contains("items_per_second")) return {1 / run.counters.at("items_per_second"), true};
        return {run.real_accumulated_time / static_cast<double>(run.iterations), true};
    }

    std::map<std::string, Measure> m_measures;
};

}  // namespace
}  // namespace Zarn::Bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    Zarn::RegisterAllTypes();

    Zarn::Bench::TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable();
}
