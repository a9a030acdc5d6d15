#pragma once
// The programming errors of promises.

#include "core/Exception.h"

#include <string>

namespace Brakk::Platform::Promises {

// A second Set on a finished promise.
BRAKK_DECLARE_EXCEPTION(PromiseAlreadySet, ::Brakk::Core::Exception);

// Value or Error read before the promise has finished.
class PromiseNotFinished : public Core::Exception {
  public:
    PromiseNotFinished() : Core::Exception("Promise hasn't finished yet!") {}
    explicit PromiseNotFinished(const std::string& message) : Core::Exception(message) {}
    std::string_view TypeName() const override { return "PromiseNotFinished"; }
    Core::ErrorPtr Clone() const override { return std::make_shared<PromiseNotFinished>(*this); }
};

// The value of a failed promise was read, or a failure met no error callback. Carries the failure.
class PromiseHasError : public Core::Exception {
  public:
    explicit PromiseHasError(const Core::ErrorPtr& failure)
        : Core::Exception(failure ? failure->Message() : std::string(), failure) {}
    std::string_view TypeName() const override { return "PromiseHasError"; }
    Core::ErrorPtr Clone() const override { return std::make_shared<PromiseHasError>(*this); }
};

}  // namespace Brakk::Platform::Promises

namespace Brakk::Platform::Compatibility::Promises {

class PromiseOnErrorSetTwice : public Core::Exception {
  public:
    PromiseOnErrorSetTwice() : Core::Exception("Set error callback twice!") {}
    std::string_view TypeName() const override { return "PromiseOnErrorSetTwice"; }
    Core::ErrorPtr Clone() const override { return std::make_shared<PromiseOnErrorSetTwice>(*this); }
};

}  // namespace Brakk::Platform::Compatibility::Promises
