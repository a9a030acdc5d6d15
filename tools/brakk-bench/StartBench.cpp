// How long the game takes to show its title beside a bare program that shows the same window: both are
// started as programs of their own, in turn, and timed from their launch to the moment they say their
// window shows it, and to their end.

#include "Bench.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace Brakk::Bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kShownVariable = "BRAKK_BENCH_SHOWN_FD";

struct StartTime {
    double shown = 0;  // seconds from the launch to the shown frame
    double ended = 0;  // and to the program's end
};

// Runs this program with `mode` and times it; nothing when it could not start, did not show its frame
// within a minute or failed.
std::optional<StartTime> TimeStart(const std::string& program, const char* mode, std::string& error) {
    std::array<int, 2> pipe{};
    if (::pipe(pipe.data()) != 0) {
        error = "no pipe can be made";
        return std::nullopt;
    }
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        std::string_view text(*variable);
        if (!text.starts_with(std::string(kShownVariable) + "=")) variables.emplace_back(text);
    }
    variables.push_back(fmt::format("{0}={1}", kShownVariable, pipe[1]));
    std::vector<char*> env;
    env.reserve(variables.size() + 1);
    for (std::string& variable : variables) env.push_back(variable.data());
    env.push_back(nullptr);
    std::string programArg = program, modeArg = mode;
    std::array<char*, 3> argv{programArg.data(), modeArg.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    // Its output would only be in the way of the figures; a start that fails is run again by hand.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    pid_t child = 0;
    const Clock::time_point launched = Clock::now();
    int spawned = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        error = fmt::format("'{0}' cannot be started", program);
        return std::nullopt;
    }
    pollfd wait{pipe[0], POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&wait, 1, 60000);
    } while (ready < 0 && errno == EINTR);
    char byte = 0;
    bool shown = ready > 0 && ::read(pipe[0], &byte, 1) == 1;
    const Clock::time_point shownAt = Clock::now();
    ::close(pipe[0]);
    if (!shown) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const Clock::time_point ended = Clock::now();
    if (!shown || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = fmt::format("'{0} {1}' did not show its window; run it alone to see why", program, mode);
        return std::nullopt;
    }
    return StartTime{std::chrono::duration<double>(shownAt - launched).count(),
                     std::chrono::duration<double>(ended - launched).count()};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Prints the median and range of each time, and gives the two medians.
std::pair<double, double> PrintTimes(const char* name, const std::vector<StartTime>& times) {
    std::vector<double> shown, ended;
    for (const StartTime& time : times) {
        shown.push_back(time.shown);
        ended.push_back(time.ended);
    }
    auto [shownLow, shownHigh] = std::minmax_element(shown.begin(), shown.end());
    auto [endedLow, endedHigh] = std::minmax_element(ended.begin(), ended.end());
    std::pair medians{Median(shown), Median(ended)};
    fmt::print(
        "{0:<12} shown {1:.3f} s (from {2:.3f} to {3:.3f}), ended {4:.3f} s (from {5:.3f} to {6:.3f})\n",
        name, medians.first, *shownLow, *shownHigh, medians.second, *endedLow, *endedHigh);
    return medians;
}

}  // namespace

void SignalShown() {
    const char* variable = std::getenv(kShownVariable);
    if (!variable) return;
    char* end = nullptr;
    long fd = std::strtol(variable, &end, 10);
    if (end == variable || *end != '\0' || fd < 0) return;
    const char byte = 1;
    if (::write(static_cast<int>(fd), &byte, 1) == 1) ::close(static_cast<int>(fd));
}

int RunStartTimes(int runs) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        fmt::print(stderr, "brakk-bench: this program's own file is not known\n");
        return 1;
    }
    std::vector<StartTime> bare, title;
    for (int i = 0; i < runs; ++i) {
        for (auto [mode, times] : {std::pair{"--bare-window", &bare}, std::pair{"--title", &title}}) {
            std::string error;
            std::optional<StartTime> time = TimeStart(self.string(), mode, error);
            if (!time) {
                fmt::print(stderr, "brakk-bench: {0}\n", error);
                return 1;
            }
            times->push_back(*time);
        }
    }
    auto [bareShown, bareEnded] = PrintTimes("bare window", bare);
    auto [titleShown, titleEnded] = PrintTimes("title", title);
    fmt::print("title / bare window: shown {0:.2f}x, ended {1:.2f}x ({2} runs each, in turn)\n",
               titleShown / bareShown, titleEnded / bareEnded, runs);
    return 0;
}

}  // namespace Brakk::Bench
