#pragma once
// A single-assignment result of an operation: unfinished at first, then finished exactly once with a
// value or with an error. Callbacks run synchronously, inside the call that finishes the promise or,
// when it has already finished, inside the call that attaches them. There is no scheduling and no
// locking; promises live on the main thread.

#include "core/Exception.h"
#include "core/promises/PromiseErrors.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Brakk::Platform::Promises {

using Core::ErrorPtr;

// The value of an operation that only reports completion or failure.
struct Nothing {
    std::string ToString() const { return "Brakk::Platform::Promises::Nothing"; }
};

// The read side of a promise, handed to callers.
template <class TValue>
class IPromise {
  public:
    using Action = std::function<void(IPromise<TValue>&)>;
    virtual ~IPromise() = default;

    // The value; raises PromiseNotFinished before the end and PromiseHasError after a failure.
    virtual const TValue& Value() const = 0;
    virtual bool HasFinished() const = 0;
    // The error, or none after a success; raises PromiseNotFinished before the end.
    virtual ErrorPtr Error() const = 0;
    // Runs `action` on success (at once when already succeeded); returns this same promise.
    virtual IPromise& Then(Action action) = 0;
    // Attaches the one error callback (run at once when already failed).
    virtual void OnError(Action action) = 0;
};

template <class TValue>
using PromisePtr = std::shared_ptr<IPromise<TValue>>;

namespace Detail {

template <class T>
struct IsPointerLike : std::false_type {};
template <class T>
struct IsPointerLike<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsPointerLike<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsPointerLike<T*> : std::true_type {};

template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

// The text form of a held value, or nullopt for an absent object.
template <class T>
std::optional<std::string> ValueText(const T& value) {
    if constexpr (IsPointerLike<T>::value) {
        if (!value) return std::nullopt;
        return ValueText(*value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return std::string(value ? "True" : "False");
    } else if constexpr (HasToString<T>) {
        return std::string(value.ToString());
    } else if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", value);
    } else {
        return std::string(typeid(T).name());
    }
}

template <class T>
std::optional<std::string> ValueText(const std::optional<T>& value) {
    if (!value) return std::nullopt;
    return ValueText(*value);
}

}  // namespace Detail

// The text of PromiseAlreadySet: "Promise was already set! " and what the promise holds.
template <class TValue>
std::string CreateMessage(const std::optional<TValue>& promiseValue, const ErrorPtr& promiseException) {
    std::string detail;
    std::optional<std::string> valueText;
    if (promiseValue) valueText = Detail::ValueText(*promiseValue);
    if (promiseException) {
        detail = fmt::format("Exception: {0} {1}", promiseException->TypeName(), promiseException->Message());
    } else if (valueText) {
        detail = fmt::format("Value: {0}", *valueText);
    } else {
        detail = "Value or Exception was set to (null).";
    }
    return "Promise was already set! " + detail;
}

template <class TValue>
class Promise : public IPromise<TValue> {
  public:
    using typename IPromise<TValue>::Action;

    Promise() : Promise(true) {}
    // With `throwUnhandledError`, a failure that meets no error callback is raised out of Set(error).
    explicit Promise(bool throwUnhandledError)
        : mOnDidFinishAction(SharedNoOp()), mThrowUnhandledError(throwUnhandledError) {}

    static std::shared_ptr<Promise> Create(bool throwUnhandledError = true) {
        return std::make_shared<Promise>(throwUnhandledError);
    }

    Promise& Set(TValue value) {
        if (mHasFinished) throw PromiseAlreadySet(CreateMessage(HeldValue(), mError));
        mValue = std::move(value);
        mHasValue = true;
        mHasFinished = true;
        // Then() after this point runs at once, so the queue does not grow while it is walked.
        for (std::size_t i = 0; i < mThenActions.size(); ++i) mThenActions[i]();
        mOnDidFinishAction();
        return *this;
    }

    Promise& Set(ErrorPtr error) {
        if (mHasFinished) throw PromiseAlreadySet(CreateMessage(HeldValue(), mError));
        mError = std::move(error);
        mHasFinished = true;
        if (mError && mErrorCallback) mErrorCallback(*this);
        mOnDidFinishAction();
        if (mError && !mErrorCallback && mThrowUnhandledError) throw PromiseHasError(mError);
        return *this;
    }
    Promise& Set(const Core::Exception& error) { return Set(error.Clone()); }

    const TValue& Value() const override {
        if (!mHasFinished) throw PromiseNotFinished();
        if (mError) throw PromiseHasError(mError);
        return mValue;
    }
    bool HasFinished() const override { return mHasFinished; }
    ErrorPtr Error() const override {
        if (!mHasFinished) throw PromiseNotFinished();
        return mError;
    }

    IPromise<TValue>& Then(Action action) override {
        if (mHasFinished && !mError) {
            action(*this);
        } else {
            mThenActions.push_back([this, action = std::move(action)] { action(*this); });
        }
        return *this;
    }

    void OnError(Action action) override {
        if (mErrorCallback) throw Compatibility::Promises::PromiseOnErrorSetTwice();
        mErrorCallback = std::move(action);
        if (mHasFinished && mError && mErrorCallback) mErrorCallback(*this);
    }

    // Replaces the callback run after the success or error callbacks.
    void SetOnFinishAction(std::function<void()> action) {
        if (action) {
            mOnDidFinishAction = std::move(action);
        } else {
            mOnDidFinishAction = SharedNoOp();
        }
    }
    bool ThrowsUnhandledError() const { return mThrowUnhandledError; }

  private:
    static const std::function<void()>& SharedNoOp() {
        static const std::function<void()> noOp = [] {};
        return noOp;
    }
    // A truth value always counts as held, set or not.
    std::optional<TValue> HeldValue() const {
        if (!mHasValue && !std::is_same_v<TValue, bool>) return std::nullopt;
        return mValue;
    }

    std::function<void()> mOnDidFinishAction;
    bool mThrowUnhandledError;
    Action mErrorCallback;
    TValue mValue{};
    bool mHasValue = false;
    std::vector<std::function<void()>> mThenActions;
    ErrorPtr mError;
    bool mHasFinished = false;
};

// A promise that has already succeeded with `value`.
template <class TValue>
std::shared_ptr<Promise<TValue>> Resolved(TValue value) {
    auto promise = Promise<TValue>::Create();
    promise->Set(std::move(value));
    return promise;
}

}  // namespace Brakk::Platform::Promises
