/*
 * Keeps installed logs as a chain, each remembering the one it displaced, and passes a record
 * first to stderr, if echoed, then to the sinks. Logs are to be uninstalled in the reverse order
 * of installing, since each puts back the one it found.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>

namespace Brakk::Engine {

namespace {
Log* gCurrent = nullptr;

Log& Fallback() {
    static Log fallback;
    return fallback;
}
}  // namespace

Log::Log() = default;

Log::~Log() {
    Uninstall();
}

Log& Log::Current() {
    return gCurrent ? *gCurrent : Fallback();
}

void Log::Install() {
    if (mInstalled) return;
    mPrevious = gCurrent;
    gCurrent = this;
    mInstalled = true;
}

void Log::Uninstall() {
    if (!mInstalled) return;
    // A log uninstalled beneath a newer one leaves the current log as it is.
    if (gCurrent == this) gCurrent = mPrevious;
    mInstalled = false;
    mPrevious = nullptr;
}

void Log::Write(LogLevel level, std::string text) {
    // Counted ahead of the echo level check, so records too minor to echo still count.
    if (level == LogLevel::Error) ++mErrors;
    if (level == LogLevel::Warning) ++mWarnings;
    LogRecord record{level, std::move(text)};
    if (mEcho && level >= mEchoLevel) {
        std::fprintf(stderr, "%s%s\n",
                     level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: "),
                     record.text.c_str());
    }
    // A sink may add or remove sinks while it runs: iterate over a copy.
    auto sinks = mSinks;
    // A sink removed during this loop still gets this record; one added starts with the next.
    for (auto& entry : sinks) entry.sink(record);
}

int Log::AddSink(Sink sink) {
    int id = mNextSinkId++;
    mSinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    std::erase_if(mSinks, [id](const SinkEntry& e) { return e.id == id; });
}

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace Brakk::Engine
