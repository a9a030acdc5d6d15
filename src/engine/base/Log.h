#pragma once
// The engine's log: three levels, format arguments in the {0} style, and sinks that receive every record.
// Each engine instance owns one Log and installs it as the current one; before that, records go to stderr.

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {

enum class LogLevel : std::uint8_t { Info, Warning, Error };

struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
  public:
    using Sink = std::function<void(const LogRecord&)>;

    Log();
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // The log that the static helpers write to: the newest installed, or a stderr log.
    static Log& Current();
    void Install();
    void Uninstall();

    void Write(LogLevel level, std::string text);
    // Adds a sink; the returned id removes it. Sinks run in the order added.
    int AddSink(Sink sink);
    void RemoveSink(int id);
    // Whether records are also printed to stderr (on by default).
    void SetEcho(bool echo) { mEcho = echo; }
    void SetEchoLevel(LogLevel minimum) { mEchoLevel = minimum; }

    int ErrorCount() const { return mErrors; }
    int WarningCount() const { return mWarnings; }
    void ResetCounts() { mErrors = mWarnings = 0; }

    template <class... A>
    static void Info(fmt::format_string<A...> format, A&&... args) {
        Current().Write(LogLevel::Info, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> format, A&&... args) {
        Current().Write(LogLevel::Warning, fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> format, A&&... args) {
        Current().Write(LogLevel::Error, fmt::format(format, std::forward<A>(args)...));
    }

  private:
    struct SinkEntry {
        int id;
        Sink sink;
    };
    std::vector<SinkEntry> mSinks;
    int mNextSinkId = 1;
    int mErrors = 0;
    int mWarnings = 0;
    bool mEcho = true;
    LogLevel mEchoLevel = LogLevel::Info;
    Log* mPrevious = nullptr;
    bool mInstalled = false;
};

std::string_view ToString(LogLevel level);

}  // namespace Brakk::Engine
