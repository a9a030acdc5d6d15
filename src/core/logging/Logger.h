#pragma once
// The platform layer's two process-wide loggers. `Logger::Default` writes to the engine's log;
// `Logger::Debug` discards everything until start-up points it at the default logger. A logger filters
// by level and formats {0}-style messages safely: a malformed format is logged with its braces doubled.

#include "core/Exception.h"
#include "core/TextForm.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Platform::Logging {

enum class Loglevel : std::int32_t { All = 0, Info = 1, Warning = 2, Error = 3, Fatal = 4, None = 5 };

// One message to log: a format, its parameters (as texts) and an optional context.
class LogMessage {
  public:
    LogMessage(std::optional<std::string> logContext, std::string message,
               std::vector<std::string> parameters)
        : mLogContext(std::move(logContext)),
          mMessage(std::move(message)),
          mParameters(std::move(parameters)) {}
    // The conversion from a plain text: no context, no parameters.
    explicit LogMessage(std::string message) : LogMessage(std::nullopt, std::move(message), {}) {}

    static LogMessage Create(std::string message, std::vector<std::string> parameters) {
        return LogMessage(std::nullopt, std::move(message), std::move(parameters));
    }
    static LogMessage Create(std::string message) { return LogMessage(std::move(message)); }
    // "{0}\n{1}" with the message and the error's full text.
    static LogMessage CreateFromException(std::optional<std::string> logContext, std::string message,
                                          const Core::Exception& exception);

    const std::optional<std::string>& LogContext() const { return mLogContext; }
    const std::string& Message() const { return mMessage; }
    const std::vector<std::string>& Parameters() const { return mParameters; }

    // The formatted line; with a context, "text [context]".
    std::string ToString() const;
    operator std::string() const { return ToString(); }

  private:
    std::optional<std::string> mLogContext;
    std::string mMessage;
    std::vector<std::string> mParameters;
};

// Turns any values into format parameters by their text form.
template <class... A>
std::vector<std::string> LogParameters(const A&... values) {
    return {Core::ToText(values)...};
}

template <class A0, class... A>
concept ParameterValues = sizeof...(A) > 0 || !std::convertible_to<const A0&, std::span<const std::string>>;

class ILogger {
  public:
    virtual ~ILogger() = default;

    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool enabled) = 0;
    // Checks only whether the logger is enabled, not its threshold.
    virtual void Error(const LogMessage& message) = 0;
    virtual void Fatal(std::string_view message, std::span<const std::string> parameters) = 0;
    virtual void Fatal(std::string_view message) = 0;
    virtual void Error(std::string_view message, std::span<const std::string> parameters) = 0;
    virtual void Error(std::string_view message) = 0;
    virtual void Warning(std::string_view message, std::span<const std::string> parameters) = 0;
    virtual void Warning(std::string_view message) = 0;
    virtual void Info(std::string_view message, std::span<const std::string> parameters) = 0;
    virtual void Info(std::string_view message) = 0;
    virtual void Debug(std::string_view message, std::span<const std::string> parameters) = 0;
    virtual void Debug(std::string_view message) = 0;

    // Conveniences that turn the values into parameters.
    template <class A0, class... A>
    requires ParameterValues<A0, A...>
    void Fatal(std::string_view message, const A0& a0, const A&... rest) {
        Fatal(message, std::span<const std::string>(LogParameters(a0, rest...)));
    }
    template <class A0, class... A>
    requires ParameterValues<A0, A...>
    void Error(std::string_view message, const A0& a0, const A&... rest) {
        Error(message, std::span<const std::string>(LogParameters(a0, rest...)));
    }
    template <class A0, class... A>
    requires ParameterValues<A0, A...>
    void Warning(std::string_view message, const A0& a0, const A&... rest) {
        Warning(message, std::span<const std::string>(LogParameters(a0, rest...)));
    }
    template <class A0, class... A>
    requires ParameterValues<A0, A...>
    void Info(std::string_view message, const A0& a0, const A&... rest) {
        Info(message, std::span<const std::string>(LogParameters(a0, rest...)));
    }
    template <class A0, class... A>
    requires ParameterValues<A0, A...>
    void Debug(std::string_view message, const A0& a0, const A&... rest) {
        Debug(message, std::span<const std::string>(LogParameters(a0, rest...)));
    }
};

// Level filter and formatting; subclasses say where a passing record goes.
class ALogger : public ILogger {
  public:
    using ILogger::Debug;
    using ILogger::Error;
    using ILogger::Fatal;
    using ILogger::Info;
    using ILogger::Warning;

    Loglevel LogLevel = Loglevel::Info;

    bool IsEnabled() const override { return mIsEnabled; }
    void SetIsEnabled(bool enabled) override { mIsEnabled = enabled; }

    void Fatal(std::string_view message, std::span<const std::string> parameters) override;
    void Fatal(std::string_view message) override;
    void Error(std::string_view message, std::span<const std::string> parameters) override;
    void Error(std::string_view message) override;
    void Warning(std::string_view message, std::span<const std::string> parameters) override;
    void Warning(std::string_view message) override;
    void Info(std::string_view message, std::span<const std::string> parameters) override;
    void Info(std::string_view message) override;
    void Debug(std::string_view message, std::span<const std::string> parameters) override;
    void Debug(std::string_view message) override;

    void Error(const LogMessage& message) override = 0;
    virtual void Warning(const LogMessage& message) = 0;
    virtual void Info(const LogMessage& message) = 0;
    virtual void Debug(const LogMessage& message) = 0;
    virtual void Fatal(const LogMessage& message) = 0;

  protected:
    bool Passes(Loglevel level) const;

  private:
    bool mIsEnabled = true;
};

// Writes to the engine's log: Error and Fatal to its error channel, Warning to its warning channel,
// Info and Debug to its plain channel.
class DefaultLogger : public ALogger {
  public:
    using ALogger::Debug;
    using ALogger::Error;
    using ALogger::Fatal;
    using ALogger::Info;
    using ALogger::Warning;

    void Error(const LogMessage& message) override;
    void Warning(const LogMessage& message) override;
    void Info(const LogMessage& message) override;
    void Debug(const LogMessage& message) override;
    void Fatal(const LogMessage& message) override;
};

class NullLogger : public ALogger {
  public:
    using ALogger::Debug;
    using ALogger::Error;
    using ALogger::Fatal;
    using ALogger::Info;
    using ALogger::Warning;

    void Error(const LogMessage&) override {}
    void Warning(const LogMessage&) override {}
    void Info(const LogMessage&) override {}
    void Debug(const LogMessage&) override {}
    void Fatal(const LogMessage&) override {}
};

class Logger {
  public:
    // Discards everything until start-up assigns Logger::Debug = Logger::Default().
    static inline std::shared_ptr<ILogger> Debug = std::make_shared<NullLogger>();

    static const std::shared_ptr<ILogger>& Default() { return sDefault; }
    static void SetDefault(std::shared_ptr<ILogger> logger) { sDefault = std::move(logger); }

  private:
    static inline std::shared_ptr<ILogger> sDefault = std::make_shared<DefaultLogger>();
};

// Collects formatted lines and writes them as one Info message of the default logger when disposed.
class LogBuilder {
  public:
    LogBuilder() = default;
    LogBuilder(const LogBuilder&) = delete;
    LogBuilder& operator=(const LogBuilder&) = delete;
    ~LogBuilder() { Dispose(); }

    // Formats strictly: a malformed format raises FormatException.
    void Log(std::string_view format, std::span<const std::string> parameters);
    template <class... A>
    void Log(std::string_view format, const A&... values) {
        Log(format, std::span<const std::string>(LogParameters(values...)));
    }
    void Dispose();

  private:
    std::string mText;
    bool mDisposed = false;
};

// Builds "key: value" lines, skipping empty values.
class LogContextBuilder {
  public:
    LogContextBuilder& Append(std::string_view key, std::optional<std::string_view> value);
    std::string ToString() const { return mStringBuilder; }

  private:
    std::string mStringBuilder;
};

}  // namespace Brakk::Platform::Logging
