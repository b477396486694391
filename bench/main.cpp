#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <regex.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Figure.h"
#include "platform/base/text/Format.h"
#include "startup/AllTypes.h"
#include "support/Paths.h"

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
/// Each round of each figure runs in a process of its own, which runs nothing else. Some figures take another speed
/// in each process, by where its memory happens to lie after what ran before in it, and all the rounds of one process
/// agree: the visibility of cells read 1.19 in every round of three runs and 2.73 in a fourth, both of its sides a
/// third apart; the call of a bound method 0.96 to 0.98, and once 0.81. In a process of its own each figure meets the
/// same memory each time, whatever else the bench measures.
///
/// The flag that hands a process its round: the file that says which, beside which it writes what the round measured.
constexpr std::string_view kRoundFlag = "--round_in=";
/// A figure's median is pinned down once the range that holds it with 95% confidence spans at most this factor: a
/// median then lies within about 4% of the one a run of many more rounds would give.
constexpr double kPinnedDown = 1.08;
/// No round starts later than this after the bench began, so that a run on a busy machine ends: at a load of 20 to 60
/// on 15 cores, rounds until every median was pinned down took 48 minutes. A figure whose median is not pinned down by
/// then is reported as unsettled, with the range that holds its median, unless that range lies on one side of its
/// target.
constexpr std::chrono::minutes kLastRoundStarts{15};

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

    /// Each figure is a run of its own; the machine is described once, and not by the processes of rounds.
    bool ReportContext(const Context& context) override {
        return isQuiet || std::exchange(m_hasDescribed, true) || ConsoleReporter::ReportContext(context);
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

/// Three figures after the point, four below a tenth and five below a hundredth, so that a small ratio shows how far
/// two runs are apart.
std::string RatioText(double ratio) {
    if (ratio < 0.01) return Format("{0:0.0000#}", ratio);
    return Format(ratio < 0.1 ? "{0:0.000#}" : "{0:0.00#}", ratio);
}

/// The rounds that bound the median of `ratios` with 95% confidence, which follow from their count alone, whatever
/// the distribution of the rounds (the binomial one, in its normal form).
std::pair<double, double> MedianRange(std::vector<double> ratios) {
    std::ranges::sort(ratios);
    const auto count = static_cast<double>(ratios.size());
    const double reach = 1.96 * std::sqrt(count) / 2;
    const auto low = static_cast<std::size_t>(std::max(0.0, std::floor(count / 2 - reach) - 1));
    const auto high = std::min(ratios.size() - 1, static_cast<std::size_t>(std::ceil(count / 2 + reach) - 1));
    return {ratios[low], ratios[high]};
}

/// Whether the median of `ratios` is known to within `kPinnedDown`.
bool IsPinnedDown(const std::vector<double>& ratios) {
    if (ratios.size() < static_cast<std::size_t>(kRounds)) return false;
    const auto [low, high] = MedianRange(ratios);
    return high <= low * kPinnedDown;
}

/// What the last column says of a figure: met or missed, or for a ratio whose median is not pinned down, where it lies.
/// A median that is not pinned down but lies on one side of the target whatever it is still meets or misses it.
std::string Verdict(const Figure& figure, const std::vector<double>& ratios, double result) {
    if (!ratios.empty() && !IsPinnedDown(ratios)) {
        const auto [low, high] = MedianRange(ratios);
        if (high <= figure.atMost) return "met";
        if (low > figure.atMost) return "MISSED";
        return "unsettled, its median " + RatioText(low) + " to " + RatioText(high);
    }
    return result <= figure.atMost ? "met" : "MISSED";
}

struct Row {
    Measure ours;
    Measure baseline;
    std::vector<double> ratios;  ///< One for each round; empty without a baseline.
};

/// Turns huge pages off for this process while it lives.
class SmallPages {
public:
    SmallPages() { prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0); }
    SmallPages(const SmallPages&) = delete;
    SmallPages& operator=(const SmallPages&) = delete;
    ~SmallPages() { prctl(PR_SET_THP_DISABLE, 0, 0, 0, 0); }
};

/// One run of a side of `figure`, "/ours" or "/baseline".
std::optional<Taken> RunSide(RoundReporter& reporter, const Figure& figure, const std::string& side) {
    reporter.clock = figure.clock;
    reporter.last.reset();
    std::optional<SmallPages> pages;
    if (figure.pages == Figure::Pages::Small) pages.emplace();
    benchmark::RunSpecifiedBenchmarks(&reporter, ExactPattern(figure.name + side));
    return reporter.last;
}

/// What one round of a figure measured: ours, then its baseline.
std::optional<std::pair<double, double>> RunRound(RoundReporter& reporter, const Figure& figure, int round) {
    // Turn about, so that neither always runs on a warmer machine.
    const bool oursFirst = round % 2 == 0;
    const std::optional<Taken> first = RunSide(reporter, figure, oursFirst ? "/ours" : "/baseline");
    const std::optional<Taken> second = RunSide(reporter, figure, oursFirst ? "/baseline" : "/ours");
    if (!first || !second) return std::nullopt;
    const double ours = (oursFirst ? first : second)->measure.value;
    const double baseline = (oursFirst ? second : first)->measure.value;
    return std::pair{ours, baseline};
}

/// The side of `kRoundFlag` in the process of a round. The plan is one line: the round, the figure by its place among
/// all figures, and the iterations of its two sides. The process warms each side up once, runs the round and writes
/// ours and the baseline, or "failed".
int RunPlannedRound(const std::string& plan) {
    int round = 0;
    std::size_t place = 0;
    benchmark::IterationCount ours = 0;
    benchmark::IterationCount baseline = 0;
    if (!(std::ifstream(plan) >> round >> place >> ours >> baseline) || place >= Figure::All().size()) return 2;
    const Figure& figure = *Figure::All()[place];
    figure.oursBenchmark->Iterations(ours);
    figure.baselineBenchmark->Iterations(baseline);

    RoundReporter reporter;
    reporter.isQuiet = true;
    std::ofstream out(plan + ".out");
    out.precision(17);
    // The round before warms each side up in this process, in the other order, and is not kept.
    const auto measured = RunRound(reporter, figure, round - 1) ? RunRound(reporter, figure, round) : std::nullopt;
    if (measured)
        out << measured->first << ' ' << measured->second << '\n';
    else
        out << "failed\n";
    out.flush();
    return out ? 0 : 1;
}

/// Starts this program on `plan` and waits for it. Its exit code, or 128 and the signal that ended it.
int RunPlanElsewhere(const std::string& plan) {
    std::string program = "/proc/self/exe";
    std::string flag = std::string(kRoundFlag) + plan;
    char* arguments[] = {program.data(), flag.data(), nullptr};
    // What the library prints of the runs is for this process to print.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int error = posix_spawn(&child, program.c_str(), &files, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&files);
    if (error != 0) return 127;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return 127;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// Times every figure in rounds that are spread over the whole run: the first round of each figure, then the second
/// of each, and so on, each in a process of its own. The load of a shared machine changes over tens of
/// seconds, and a memory-bound figure slows under it more than its baseline does; so a figure whose rounds all fell in
/// one busy or one quiet second would give another ratio from run to run. Spread like this, each figure's median meets
/// the run's usual load. The rounds that a figure gets beyond the first `kRounds` come after those of every figure.
class Table {
public:
    Table(RoundReporter& reporter, std::chrono::steady_clock::time_point lastRoundStarts)
        : m_reporter(reporter), m_lastRoundStarts(lastRoundStarts) {}

    /// A first run of each side, which warms it up and sets how many iterations make a round.
    void Calibrate(const Figure& figure) {
        const std::optional<Taken> ours = RunSide(m_reporter, figure, "/ours");
        if (!ours) return;
        if (!figure.hasBaseline) {
            m_rows[&figure] = {.ours = ours->measure};
            return;
        }
        const std::optional<Taken> baseline = RunSide(m_reporter, figure, "/baseline");
        if (!baseline) return;
        m_timed.push_back({.figure = &figure,
                           .isSeconds = ours->measure.isSeconds,
                           .oursIterations = ours->iterationsPerRound,
                           .baselineIterations = baseline->iterationsPerRound});
    }

    /// Round `round` of every calibrated figure that has a baseline: of all of them for the first `kRounds`, and then
    /// of those whose median is not yet pinned down. False when no figure took part, or the time for rounds is over.
    bool Round(int round) {
        bool anyTookPart = false;
        for (Timed& timed : m_timed) {
            if (timed.hasFailed || (round >= kRounds && IsPinnedDown(timed.Ratios()))) continue;
            if (std::chrono::steady_clock::now() >= m_lastRoundStarts) {
                m_isOutOfTime = true;
                return false;
            }
            anyTookPart = true;
            RoundElsewhere(timed, round);
        }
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
                             Verdict(*figure, it.ratios, result))
                          .c_str());
        }
        if (m_isOutOfTime)
            std::puts(Format("\nNo round started after the first {0} minutes.", kLastRoundStarts.count()).c_str());
    }

private:
    /// What the rounds of a figure with a baseline measured so far.
    struct Timed {
        const Figure* figure;
        bool isSeconds;
        /// So that each round is one short call of each function.
        benchmark::IterationCount oursIterations;
        benchmark::IterationCount baselineIterations;
        bool hasFailed = false;
        std::vector<double> ours;
        std::vector<double> baseline;

        std::vector<double> Ratios() const {
            std::vector<double> ratios;
            for (std::size_t at = 0; at < ours.size(); ++at) ratios.push_back(ours[at] / baseline[at]);
            return ratios;
        }
    };

    /// Round `round` of one figure, in a process of its own.
    static void RoundElsewhere(Timed& timed, int round) {
        const auto& all = Figure::All();
        const auto place = static_cast<std::size_t>(std::ranges::find(all, timed.figure) - all.begin());
        const Testing::TempFolder folder;
        const std::string plan = folder / "plan";
        std::ofstream(plan) << round << ' ' << place << ' ' << timed.oursIterations << ' ' << timed.baselineIterations
                            << '\n';

        const int exitCode = RunPlanElsewhere(plan);
        std::string ours;
        double baseline = 0;
        std::ifstream in(plan + ".out");
        in >> ours;
        if (ours != "failed" && in >> baseline) {
            timed.ours.push_back(std::stod(ours));
            timed.baseline.push_back(baseline);
            return;
        }
        timed.hasFailed = true;
        if (ours != "failed")
            std::fprintf(stderr, "zarn_bench: round %d of %s ended with exit code %d.\n", round,
                         timed.figure->name.c_str(), exitCode);
    }

    RoundReporter& m_reporter;
    std::chrono::steady_clock::time_point m_lastRoundStarts;
    bool m_isOutOfTime = false;
    std::map<const Figure*, Row> m_rows;
    std::vector<Timed> m_timed;
};

}  // namespace
}  // namespace Zarn::Bench

int main(int argc, char** argv) {
    using namespace Zarn::Bench;
    std::string plan;
    if (argc == 2 && std::string_view(argv[1]).starts_with(kRoundFlag)) plan = argv[1] + kRoundFlag.size();
    if (!plan.empty()) argc = 1;

    const auto began = std::chrono::steady_clock::now();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    Zarn::RegisterAllTypes();
    if (!plan.empty()) return RunPlannedRound(plan);

    const Filter filter(benchmark::GetBenchmarkFilter());
    RoundReporter reporter;
    Table table(reporter, began + kLastRoundStarts);
    for (const Figure* figure : Figure::All()) {
        if (filter.Passes(figure->name + "/ours") || filter.Passes(figure->name + "/baseline"))
            table.Calibrate(*figure);
    }
    for (int round = 0; round < kMostRounds; ++round) {
        if (!table.Round(round)) break;
    }
    table.Print();
}
