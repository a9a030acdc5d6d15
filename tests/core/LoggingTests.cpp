/*
 * Follows messages from the loggers and builders to the engine's log and checks level, text and
 * number of records. A capture is set up before anything is logged, and a record absent from it
 * means that the message was filtered out. The logger tolerates malformed format strings, while
 * the builder rejects them.
 */
#include "core/logging/Logger.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Brakk::Platform::Logging;
using Brakk::Engine::LogLevel;
using Brakk::Engine::LogRecord;

namespace {
// Captures what reaches the engine's log.
struct LogCapture {
    Brakk::Engine::Log log;
    std::vector<LogRecord> records;
    LogCapture() {
        log.SetEcho(false);
        log.AddSink([this](const LogRecord& r) { records.push_back(r); });
        log.Install();
    }
};
}  // namespace

TEST(Logger, FormatsSafelyAndRoutesByLevel) {
    LogCapture capture;
    DefaultLogger logger;
    logger.Info("Loaded {0} of {1}", 3, "levels");
    logger.Debug("not at the default threshold");
    // Text that cannot be formatted is still logged, with its braces doubled rather than lost. The
    // same happens to "{0}" without an argument, while correctly doubled braces shrink to single
    // ones.
    logger.Warning("lone { brace");
    logger.Error("{0}");
    logger.Error("doubled {{ brace }}");
    logger.Fatal("fatal {0}", true);

    // Six calls give five records, as Debug lies below the default threshold. Fatal arrives as
    // Error in the engine's log.
    ASSERT_EQ(capture.records.size(), 5u);
    EXPECT_EQ(capture.records[0].level, LogLevel::Info);
    EXPECT_EQ(capture.records[0].text, "Loaded 3 of levels");
    EXPECT_EQ(capture.records[1].level, LogLevel::Warning);
    EXPECT_EQ(capture.records[1].text, "lone {{ brace");
    EXPECT_EQ(capture.records[2].text, "{{0}}");
    EXPECT_EQ(capture.records[3].text, "doubled { brace }");
    EXPECT_EQ(capture.records[4].level, LogLevel::Error);
    EXPECT_EQ(capture.records[4].text, "fatal True");
}

TEST(Logger, ThresholdAndSwitch) {
    LogCapture capture;
    DefaultLogger logger;
    // None blocks even Fatal, and All lets Debug through.
    logger.LogLevel = Loglevel::None;
    logger.Fatal("blocked");
    logger.LogLevel = Loglevel::All;
    logger.Debug("debug passes at All");
    // The switch outranks the threshold: All is still set, yet both the text form and the record
    // form of Error stay silent.
    logger.SetIsEnabled(false);
    logger.Error("disabled");
    logger.Error(LogMessage("disabled record"));
    ASSERT_EQ(capture.records.size(), 1u);
    EXPECT_EQ(capture.records[0].text, "debug passes at All");
}

TEST(Logger, DebugLoggerIsSilentUntilPointedAtTheDefault) {
    LogCapture capture;
    // The debug logger is a shared static, so the original is kept and put back for later tests.
    auto saved = Logger::Debug;
    Logger::Debug->Info("lost");
    Logger::Debug = Logger::Default();
    Logger::Debug->Info("kept");
    Logger::Debug = saved;
    ASSERT_EQ(capture.records.size(), 1u);
    EXPECT_EQ(capture.records[0].text, "kept");
}

TEST(LogMessage, ContextAndBuilders) {
    EXPECT_EQ(LogMessage("room", "entered {0}", {"kit"}).ToString(), "entered kit [room]");
    EXPECT_EQ(LogMessage::CreateFromException(std::nullopt, "failed", Brakk::Core::IOException("no disk"))
                  .ToString(),
              "failed\nIOException: no disk");

    LogContextBuilder context;
    // An entry with an empty value is left out altogether, so no blank line or lone label appears.
    context.Append("level", "sofa").Append("skipped", "").Append("room", "lir");
    EXPECT_EQ(context.ToString(), "level: sofa\nroom: lir");

    LogCapture capture;
    {
        // The inner scope matters: the builder gathers its lines and sends them as a single record
        // when it is destroyed.
        LogBuilder builder;
        builder.Log("a {0}", 1);
        builder.Log("b {{literal}}");
        // A missing argument throws here, and the failed line leaves nothing behind in the
        // gathered text.
        EXPECT_THROW(builder.Log("bad {1}", 1), Brakk::Core::FormatException);
    }
    ASSERT_EQ(capture.records.size(), 1u);
    EXPECT_EQ(capture.records[0].text, "a 1\nb {literal}\n");
}
