// brakk-bench [--data=DIR] [--shot=FILE.png] [--software] [Google Benchmark flags]
//
// Prints each benchmark's time and, at the end, how a drawn frame compares with the floor.

#include "Bench.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <map>
#include <string_view>

namespace {

// Prints as the console reporter does, and keeps each benchmark's time for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Brakk::Bench::BenchOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--data=")) {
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
    Brakk::Bench::RegisterRenderBenchmarks(options);

    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto floor = reporter.times.find("Render/Floor");
    auto frame = reporter.times.find("Render/Frame200Sprites");
    if (floor != reporter.times.end() && frame != reporter.times.end() && floor->second > 0) {
        fmt::print("drawn frame / floor: {0:.2f}\n", frame->second / floor->second);
    }
    Brakk::Bench::ShutdownRenderBenchmarks();
    benchmark::Shutdown();
    return 0;
}
