#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <utility>

#include <regex.h>

#include "Figure.h"
#include "platform/base/text/Format.h"
#include "startup/AllTypes.h"

namespace Zarn::Bench {
namespace {

using Platform::Format;

/// Rounds of ours and its baseline, taken in turns. On a shared machine a core slows by up to 1.8 times while the work
/// beside it is busy, and that changes every few tens or hundreds of milliseconds: the shorter a round, the more often
/// both of its sides meet the same speed, and the more rounds, the less the median hangs on those that do not. Each
/// call of a benchmark sets it up afresh, which costs more than its round, so every figure gets `kRounds` and only a
/// figure whose median is not yet pinned down gets more, up to `kMostRounds`.
constexpr int kRounds = 15;
constexpr int kMostRounds = 90;
constexpr double kRoundSeconds = 0.02;
/// A figure's median is pinned down once the range that holds it with 95% confidence spans at most this factor: a
/// median then lies within about 4% of the one a run of many more rounds would give.
constexpr double kPinnedDown = 1.08;

struct Measure {
    double value = 0;
    bool isSeconds = false;

    std::string ToString() const {
        if (!isSeconds) return Format("{0:0.###}", value);
        if (value >= 1e-3) return Format("{0:0.00} ms", value * 1e3);
        return value >= 1e-6 ? Format("{0:0.00} us", value * 1e6) : Format("{0:0.00} ns", value * 1e9);
    }
};

/// What one run of a benchmark measured, and how many iterations make a round of it.
struct Taken {
    Measure measure;
    benchmark::IterationCount iterationsPerRound = 1;
};

/// Reports the first run of each benchmark as usual, and keeps what every run measured.
class RoundReporter : public benchmark::ConsoleReporter {
public:
    RoundReporter() : ConsoleReporter(OO_None) {}

    /// Each figure is a run of its own; the machine is described once.
    bool ReportContext(const Context& context) override {
        return std::exchange(m_hasDescribed, true) || ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        if (!isQuiet) ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) last = TakenOf(run, clock);
        }
    }

    bool isQuiet = false;
    /// The clock of the figure that runs.
    Figure::Clock clock = Figure::Clock::Wall;
    std::optional<Taken> last;

private:
    bool m_hasDescribed = false;

    static Taken TakenOf(const Run& run, Figure::Clock clock) {
        const auto iterations = static_cast<double>(run.iterations);
        // A round is a stretch of the machine's time, whatever clock measures it.
        const double wallSeconds = run.real_accumulated_time / iterations;
        const double seconds = clock == Figure::Clock::Wall ? wallSeconds : run.cpu_accumulated_time / iterations;
        const auto perRound = static_cast<benchmark::IterationCount>(kRoundSeconds / std::max(wallSeconds, 1e-9));
        Taken taken{.iterationsPerRound = std::max<benchmark::IterationCount>(1, perRound)};
        if (run.counters.contains("figure"))
            taken.measure = {run.counters.at("figure"), false};
        else if (run.counters.contains("items_per_second"))
            taken.measure = {1 / run.counters.at("items_per_second"), true};
        else
            taken.measure = {seconds, true};
        return taken;
    }
};

/// What `--benchmark_filter` lets through, in the extended syntax that the library uses.
class Filter {
public:
    explicit Filter(const std::string& pattern) {
        m_isValid = regcomp(&m_compiled, pattern.empty() ? "." : pattern.c_str(), REG_EXTENDED | REG_NOSUB) == 0;
    }
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;
    ~Filter() {
        if (m_isValid) regfree(&m_compiled);
    }

    bool Passes(const std::string& name) const {
        return !m_isValid || regexec(&m_compiled, name.c_str(), 0, nullptr, 0) == 0;
    }

private:
    regex_t m_compiled{};
    bool m_isValid = false;
};

std::string ExactPattern(const std::string& name) {
    std::string pattern = "^";
    for (const char c : name) {
        if (std::string_view(R"(.[]{}()\*+?^$|)").find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
    }
    // As the library names a benchmark with fixed iterations that uses real time.
    return pattern + "(/iterations:[0-9]+)?(/real_time)?$";
}

double Quantile(std::vector<double> values, double at) {
    std::ranges::sort(values);
    const double position = at * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
}

/// Three figures after the point, and four below a tenth, so that a small ratio shows how far two runs are apart.
std::string RatioText(double ratio) {
    return Format(ratio < 0.1 ? "{0:0.000#}" : "{0:0.00#}", ratio);
}

/// Whether the median of `ratios` is known to within `kPinnedDown`. Which rounds bound a median with 95% confidence
/// follows from their count alone, whatever the distribution of the rounds (the binomial one, in its normal form).
bool IsPinnedDown(std::vector<double> ratios) {
    if (ratios.size() < static_cast<std::size_t>(kRounds)) return false;
    std::ranges::sort(ratios);
    const auto count = static_cast<double>(ratios.size());
    const double reach = 1.96 * std::sqrt(count) / 2;
    const auto low = static_cast<std::size_t>(std::max(0.0, std::floor(count / 2 - reach) - 1));
    const auto high = std::min(ratios.size() - 1, static_cast<std::size_t>(std::ceil(count / 2 + reach) - 1));
    return ratios[high] <= ratios[low] * kPinnedDown;
}

struct Row {
    Measure ours;
    Measure baseline;
    std::vector<double> ratios;  ///< One for each round; empty without a baseline.
};

/// Times every figure in rounds that are spread over the whole run: the first round of each figure, then the second
/// of each, and so on. The load of a shared machine changes over tens of seconds, and a memory-bound figure slows under
/// it more than its baseline does; so a figure whose rounds all fell in one busy or one quiet second would give another
/// ratio from run to run. Spread like this, each figure's median meets the run's usual load. The rounds that a figure
/// gets beyond the first `kRounds` come after those of every figure.
class Table {
public:
    explicit Table(RoundReporter& reporter) : m_reporter(reporter) {}

    /// A first run of each side, which warms it up and sets how many iterations make a round.
    void Calibrate(const Figure& figure) {
        const std::optional<Taken> ours = Run(figure, "/ours");
        if (!ours) return;
        if (!figure.hasBaseline) {
            m_rows[&figure] = {.ours = ours->measure};
            return;
        }
        const std::optional<Taken> baseline = Run(figure, "/baseline");
        if (!baseline) return;

        // Fixed iterations from here on, so that each round is one short call of each function.
        figure.oursBenchmark->Iterations(ours->iterationsPerRound);
        figure.baselineBenchmark->Iterations(baseline->iterationsPerRound);
        m_timed.push_back({.figure = &figure, .isSeconds = ours->measure.isSeconds});
    }

    /// One round of every calibrated figure that has a baseline: of all of them for the first `kRounds`, and then of
    /// those whose median is not yet pinned down. False when no figure took part.
    bool Round(int round) {
        m_reporter.isQuiet = true;
        bool anyTookPart = false;
        for (Timed& timed : m_timed) {
            if (timed.hasFailed || (round >= kRounds && IsPinnedDown(timed.Ratios()))) continue;
            anyTookPart = true;
            // Turn about, so that neither always runs on a warmer machine.
            const bool oursFirst = round % 2 == 0;
            const Figure& figure = *timed.figure;
            const std::optional<Taken> first = Run(figure, oursFirst ? "/ours" : "/baseline");
            const std::optional<Taken> second = Run(figure, oursFirst ? "/baseline" : "/ours");
            if (!first || !second) {
                timed.hasFailed = true;
                continue;
            }
            timed.ours.push_back((oursFirst ? first : second)->measure.value);
            timed.baseline.push_back((oursFirst ? second : first)->measure.value);
        }
        m_reporter.isQuiet = false;
        return anyTookPart;
    }

    void Print() {
        for (const Timed& timed : m_timed) {
            if (timed.ours.empty()) continue;
            m_rows[timed.figure] = {.ours = {Quantile(timed.ours, 0.5), timed.isSeconds},
                                    .baseline = {Quantile(timed.baseline, 0.5), timed.isSeconds},
                                    .ratios = timed.Ratios()};
        }
        std::puts("\n| Figure | Ours | Baseline | Ratio | Middle half of the rounds | Rounds | Target | |");
        std::puts("|---|--:|--:|--:|--:|--:|--:|---|");
        for (const Figure* figure : Figure::All()) {
            const auto row = m_rows.find(figure);
            if (row == m_rows.end()) continue;
            const Row& it = row->second;
            const bool hasRatio = !it.ratios.empty();
            const double result = hasRatio ? Quantile(it.ratios, 0.5) : it.ours.value;
            const std::string spread =
                hasRatio ? RatioText(Quantile(it.ratios, 0.25)) + " to " + RatioText(Quantile(it.ratios, 0.75)) : "";
            const std::string rounds = hasRatio ? Format("{0}", it.ratios.size()) : "";
            std::puts(Format("| {0,-56} | {1,10} | {2,10} | {3,6} | {4,14} | {5,6} | <= {6,-4} | {7,-6} |",
                             figure->name, it.ours.ToString(), hasRatio ? it.baseline.ToString() : "",
                             hasRatio ? RatioText(result) : "", spread, rounds, figure->atMost,
                             result <= figure->atMost ? "met" : "MISSED")
                          .c_str());
        }
    }

private:
    /// What the rounds of a figure with a baseline measured so far.
    struct Timed {
        const Figure* figure;
        bool isSeconds;
        bool hasFailed = false;
        std::vector<double> ours;
        std::vector<double> baseline;

        std::vector<double> Ratios() const {
            std::vector<double> ratios;
            for (std::size_t at = 0; at < ours.size(); ++at) ratios.push_back(ours[at] / baseline[at]);
            return ratios;
        }
    };

    std::optional<Taken> Run(const Figure& figure, const std::string& side) {
        const std::string name = figure.name + side;
        m_reporter.clock = figure.clock;
        m_reporter.last.reset();
        benchmark::RunSpecifiedBenchmarks(&m_reporter, ExactPattern(name));
        return m_reporter.last;
    }

    RoundReporter& m_reporter;
    std::map<const Figure*, Row> m_rows;
    std::vector<Timed> m_timed;
};

}  // namespace
}  // namespace Zarn::Bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    Zarn::RegisterAllTypes();

    using namespace Zarn::Bench;
    const Filter filter(benchmark::GetBenchmarkFilter());
    RoundReporter reporter;
    Table table(reporter);
    for (const Figure* figure : Figure::All()) {
        if (filter.Passes(figure->name + "/ours") || filter.Passes(figure->name + "/baseline"))
            table.Calibrate(*figure);
    }
    for (int round = 0; round < kMostRounds;) {
        if (!table.Round(round++)) break;
    }
    table.Print();
}
