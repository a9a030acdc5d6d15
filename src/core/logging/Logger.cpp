/*
 * Turns log calls into text and hands what passes the filter to the engine's log. A text overload
 * checks the level first, packs its arguments into a LogMessage and calls the virtual overload of
 * the same name, where the subclass picks the engine channel. Formatting waits until that write
 * calls ToString. LogBuilder instead formats each line as it arrives and sends the whole through
 * the default logger once.
 */
#include "core/logging/Logger.h"

#include "engine/base/Log.h"

#include <array>

namespace Brakk::Platform::Logging {

namespace {
std::string DoubleBraces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '{' || c == '}') out += c;
    }
    return out;
}

void WriteToEngine(Engine::LogLevel level, const LogMessage& message) {
    Engine::Log::Current().Write(level, message.ToString());
}
}  // namespace

LogMessage LogMessage::CreateFromException(std::optional<std::string> logContext, std::string message,
                                           const Core::Exception& exception) {
    // The message goes in as a parameter, not as the format, so braces in it or in the exception
    // text are not read as placeholders.
    return LogMessage(std::move(logContext), "{0}\n{1}", {std::move(message), exception.ToString()});
}

std::string LogMessage::ToString() const {
    std::string text;
    try {
        text = Core::FormatComposite(mMessage, mParameters.data(), mParameters.size());
    } catch (const Core::FormatException&) {
        // The fallback leaves the parameters out: a malformed "a {" is logged as "a {{".
        text = DoubleBraces(mMessage);
    }
    // The context is joined after formatting, so its braces stay as they are.
    if (mLogContext) return text + " [" + *mLogContext + "]";
    return text;
}

bool ALogger::Passes(Loglevel level) const {
    // With the threshold Warning (2), Error (3) passes and Info (1) does not; None (5) is above
    // Fatal (4) and so stops every level.
    return mIsEnabled && LogLevel <= level;
}

#define BRAKK_LOGGER_LEVEL(Name)                                                                  \
    void ALogger::Name(std::string_view message, std::span<const std::string> parameters) {       \
        if (!Passes(Loglevel::Name)) return;                                                      \
        Name(LogMessage::Create(std::string(message),                                             \
                                std::vector<std::string>(parameters.begin(), parameters.end()))); \
    }                                                                                             \
    void ALogger::Name(std::string_view message) {                                                \
        if (!Passes(Loglevel::Name)) return;                                                      \
        Name(LogMessage::Create(std::string(message)));                                           \
    }

BRAKK_LOGGER_LEVEL(Fatal)
BRAKK_LOGGER_LEVEL(Error)
BRAKK_LOGGER_LEVEL(Warning)
BRAKK_LOGGER_LEVEL(Info)
// Debug passes only at the threshold All.
void ALogger::Debug(std::string_view message, std::span<const std::string> parameters) {
    if (!mIsEnabled || LogLevel != Loglevel::All) return;
    Debug(LogMessage::Create(std::string(message),
                             std::vector<std::string>(parameters.begin(), parameters.end())));
}
void ALogger::Debug(std::string_view message) {
    if (!mIsEnabled || LogLevel != Loglevel::All) return;
    Debug(LogMessage::Create(std::string(message)));
}
#undef BRAKK_LOGGER_LEVEL

void DefaultLogger::Error(const LogMessage& message) {
    if (IsEnabled()) WriteToEngine(Engine::LogLevel::Error, message);
}
void DefaultLogger::Warning(const LogMessage& message) {
    if (IsEnabled()) WriteToEngine(Engine::LogLevel::Warning, message);
}
void DefaultLogger::Info(const LogMessage& message) {
    if (IsEnabled()) WriteToEngine(Engine::LogLevel::Info, message);
}
void DefaultLogger::Debug(const LogMessage& message) {
    if (IsEnabled()) WriteToEngine(Engine::LogLevel::Info, message);
}
void DefaultLogger::Fatal(const LogMessage& message) {
    WriteToEngine(Engine::LogLevel::Error, message);
}

void LogBuilder::Log(std::string_view format, std::span<const std::string> parameters) {
    // A format that throws leaves the collected text unchanged, since both appends come after
    // formatting.
    mText += Core::FormatComposite(format, parameters.data(), parameters.size());
    mText += '\n';
}

void LogBuilder::Dispose() {
    if (mDisposed) return;
    // Set before logging, so the destructor's call after an explicit Dispose writes nothing more.
    mDisposed = true;
    Logger::Default()->Info("{0}", mText);
}

LogContextBuilder& LogContextBuilder::Append(std::string_view key, std::optional<std::string_view> value) {
    if (!value || value->empty()) return *this;
    // The separator precedes every entry but the first, so "a: 1" and "b: 2" give two lines with
    // no trailing newline.
    if (!mStringBuilder.empty()) mStringBuilder += '\n';
    mStringBuilder +=
        Core::FormatComposite("{0}: {1}", std::array{std::string(key), std::string(*value)}.data(), 2);
    return *this;
}

}  // namespace Brakk::Platform::Logging
