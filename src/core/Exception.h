#pragma once
// The base of the errors that the game and its platform layer raise. An error has a short type name
// ("IOException"), a message and optionally the error that caused it; failed promises carry errors
// as shared pointers so that several owners can look at the same failure.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Brakk::Core {

class Exception;
using ErrorPtr = std::shared_ptr<const Exception>;

class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message, ErrorPtr inner = nullptr)
        : std::runtime_error(message), mInner(std::move(inner)) {}

    std::string Message() const { return what(); }
    // The short name of the error's type, without namespaces.
    virtual std::string_view TypeName() const { return "Exception"; }
    const ErrorPtr& InnerException() const { return mInner; }
    // Type, message and the chain of causes, one a line.
    std::string ToString() const;
    // A shared copy of this error with its dynamic type.
    virtual ErrorPtr Clone() const { return std::make_shared<Exception>(*this); }

  private:
    ErrorPtr mInner;
};

// Wraps any standard error as an Exception (an Exception keeps its own type).
ErrorPtr ToError(const std::exception& error);
// The full text of any standard error: an Exception's ToString(), else type and message.
std::string ErrorText(const std::exception& error);

// The names are a class's own and its base's, which cannot stand in parentheses.
#define BRAKK_DECLARE_EXCEPTION(Name, Base)                                                      \
    class Name : public Base { /* NOLINT(bugprone-macro-parentheses) */                          \
        using BaseType = Base;                                                                   \
                                                                                                 \
      public:                                                                                    \
        using BaseType::BaseType;                                                                \
        std::string_view TypeName() const override { return #Name; }                             \
        ::Brakk::Core::ErrorPtr Clone() const override { return std::make_shared<Name>(*this); } \
    }

BRAKK_DECLARE_EXCEPTION(InvalidOperationException, Exception);
BRAKK_DECLARE_EXCEPTION(NotSupportedException, Exception);
BRAKK_DECLARE_EXCEPTION(PlatformNotSupportedException, NotSupportedException);
BRAKK_DECLARE_EXCEPTION(NotImplementedException, Exception);
BRAKK_DECLARE_EXCEPTION(KeyNotFoundException, Exception);
BRAKK_DECLARE_EXCEPTION(FormatException, Exception);
BRAKK_DECLARE_EXCEPTION(InvalidCastException, Exception);
BRAKK_DECLARE_EXCEPTION(IOException, Exception);
BRAKK_DECLARE_EXCEPTION(SocketException, Exception);
BRAKK_DECLARE_EXCEPTION(MissingComponentException, Exception);

// An error about one argument; ParamName() names it.
class ArgumentException : public Exception {
  public:
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : Exception(message), mParamName(std::move(paramName)) {}
    std::string_view TypeName() const override { return "ArgumentException"; }
    ErrorPtr Clone() const override { return std::make_shared<ArgumentException>(*this); }
    const std::string& ParamName() const { return mParamName; }

  private:
    std::string mParamName;
};

class ArgumentNullException : public ArgumentException {
  public:
    explicit ArgumentNullException(const std::string& paramName)
        : ArgumentException("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
    std::string_view TypeName() const override { return "ArgumentNullException"; }
    ErrorPtr Clone() const override { return std::make_shared<ArgumentNullException>(*this); }
};

class ArgumentOutOfRangeException : public ArgumentException {
  public:
    ArgumentOutOfRangeException(const std::string& paramName, const std::string& message)
        : ArgumentException(message + " (Parameter '" + paramName + "')", paramName) {}
    std::string_view TypeName() const override { return "ArgumentOutOfRangeException"; }
    ErrorPtr Clone() const override { return std::make_shared<ArgumentOutOfRangeException>(*this); }
};

class ObjectDisposedException : public InvalidOperationException {
  public:
    explicit ObjectDisposedException(std::string objectName)
        : InvalidOperationException("Cannot access a disposed object. Object name: '" + objectName + "'."),
          mObjectName(std::move(objectName)) {}
    std::string_view TypeName() const override { return "ObjectDisposedException"; }
    ErrorPtr Clone() const override { return std::make_shared<ObjectDisposedException>(*this); }
    const std::string& ObjectName() const { return mObjectName; }

  private:
    std::string mObjectName;
};

}  // namespace Brakk::Core
