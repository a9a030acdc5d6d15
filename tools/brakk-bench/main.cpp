// brakk-bench [--data=DIR] [--shot=FILE.png] [--software] [--level=NAME,...] [Google Benchmark flags]
// brakk-bench --play=SCRIPT[,SCRIPT...] [--user-data=DIR] [--window] [--draw]
// brakk-bench --title | --bare-window | --start-times[=RUNS]
//
// Prints each benchmark's time and, at the end, how each drawn frame compares with its floor. --play
// plays walkthroughs and reports their speed, ticks, frames, loads and memory; --title and --bare-window
// end once the title (or a bare window) is shown, and --start-times runs the two in turn and times them
// from their launch.

#include "Bench.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Prints as the console reporter does, and keeps each benchmark's time for the summary: the median of
// its repetitions when it is repeated.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            bool keep = false;
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !medians.contains(name)) {
                keep = true;
            } else if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians.insert(name);
                keep = true;
            }
            if (!keep) continue;
            times[name] = run.GetAdjustedRealTime();
            if (auto ratio = run.counters.find("frame/floor"); ratio != run.counters.end())
                ratios[name] = ratio->second.value;
        }
    }
    std::map<std::string, double> times;
    // The frames drawn in turn with their floor (Level/NAME/Frame): the ratio of their medians.
    std::map<std::string, double> ratios;
    std::set<std::string> medians;
};

std::vector<std::string> SplitList(std::string_view list) {
    std::vector<std::string> items;
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        if (!item.empty()) items.emplace_back(item);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    return items;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Brakk::Bench::BenchOptions options;
    std::vector<std::string> levels, scripts;
    std::optional<std::string> userData;
    bool window = false, draw = false, title = false, bare = false;
    int startRuns = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--level=")) {
            for (auto& level : SplitList(arg.substr(8))) levels.push_back(level);
        } else if (arg.starts_with("--play=")) {
            for (auto& script : SplitList(arg.substr(7))) scripts.push_back(script);
        } else if (arg.starts_with("--user-data=")) {
            userData = std::string(arg.substr(12));
        } else if (arg == "--window") {
            window = true;
        } else if (arg == "--draw") {
            draw = true;
        } else if (arg == "--title") {
            title = true;
        } else if (arg == "--bare-window") {
            bare = true;
        } else if (arg == "--start-times") {
            startRuns = 12;
        } else if (arg.starts_with("--start-times=")) {
            startRuns = std::atoi(std::string(arg.substr(14)).c_str());
            if (startRuns <= 0) {
                fmt::print(stderr, "brakk-bench: --start-times wants a number of runs above 0\n");
                return 2;
            }
        } else if (arg.starts_with("--data=")) {
            options.data = arg.substr(7);
        } else if (arg.starts_with("--shot=")) {
            options.shot = arg.substr(7);
        } else if (arg == "--software") {
            options.software = true;
        } else {
            fmt::print(stderr, "brakk-bench: unknown argument '{0}'\n", arg);
            return 2;
        }
    }
    if (title) return Brakk::Bench::RunTitle();
    if (bare) return Brakk::Bench::RunBareWindow();
    if (startRuns > 0) return Brakk::Bench::RunStartTimes(startRuns);
    if (!scripts.empty()) return Brakk::Bench::RunScripts(scripts, userData, window, draw);
    if (levels.empty()) {
        Brakk::Bench::RegisterRenderBenchmarks(options);
    } else {
        Brakk::Bench::RegisterLevelBenchmarks(levels, options.shot);
    }

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Each frame beside its floor: "Render/Frame200Sprites" beside the floor's own run, "Level/NAME/Frame"
    // beside the floor drawn in turn with it.
    for (const auto& [name, ratio] : reporter.ratios) fmt::print("{0} / floor: {1:.2f}\n", name, ratio);
    for (const auto& [name, time] : reporter.times) {
        std::string_view frame = name;
        std::string group(frame.substr(0, frame.rfind('/') + 1));
        if (group.empty() || name == group + "Floor") continue;
        auto floor = reporter.times.find(group + "Floor");
        if (floor != reporter.times.end() && floor->second > 0)
            fmt::print("{0} / floor: {1:.2f}\n", name, time / floor->second);
    }
    Brakk::Bench::ShutdownLevelBenchmarks();
    Brakk::Bench::ShutdownRenderBenchmarks();
    benchmark::Shutdown();
    return 0;
}
