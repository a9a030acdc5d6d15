#pragma once
// Operations that connect promises. Each attaches its success callback with Then and its error callback
// with OnError on the source, in that order, so it takes the source's one error-callback slot.

#include "core/promises/Promise.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

namespace Brakk::Platform::Promises {

class PromiseExtensions {
  public:
    // Forwards the value unchanged.
    template <class T>
    static std::shared_ptr<Promise<T>> ForwardTo(IPromise<T>& sourcePromise,
                                                 std::shared_ptr<Promise<T>> targetPromise) {
        return ForwardTo(sourcePromise, std::move(targetPromise), [](const T& value) { return value; });
    }

    // On success sets the target to transformer(value); on failure the target fails with the same error.
    // With a process action (value, target) instead, the action resolves the target itself.
    template <class TSource, class TTarget, class F>
    requires std::invocable<F, const TSource&> || std::invocable < F, const TSource&, Promise<TTarget>
    & > static std::shared_ptr<Promise<TTarget>> ForwardTo(IPromise<TSource>& sourcePromise,
                                                           std::shared_ptr<Promise<TTarget>> targetPromise,
                                                           F action) {
        if constexpr (std::invocable<F, const TSource&, Promise<TTarget>&>) {
            sourcePromise.Then([targetPromise, action](IPromise<TSource>& source) {
                action(source.Value(), *targetPromise);
            });
        } else {
            sourcePromise.Then([targetPromise, action](IPromise<TSource>& source) {
                TransformPromiseValue(*targetPromise, action, source);
            });
        }
        sourcePromise.OnError(
            [targetPromise](IPromise<TSource>& source) { targetPromise->Set(source.Error()); });
        return targetPromise;
    }

    // As above into a new target, which raises unhandled failures as the source does (when the source is
    // a Promise; otherwise it raises them).
    template <class TSource, class F>
    requires std::invocable<F, const TSource&>
    static auto ForwardTo(IPromise<TSource>& sourcePromise, F transformer) {
        using TTarget = std::decay_t<std::invoke_result_t<F, const TSource&>>;
        bool throwUnhandled = true;
        if (auto* promise = dynamic_cast<Promise<TSource>*>(&sourcePromise)) {
            throwUnhandled = promise->ThrowsUnhandledError();
        }
        return ForwardTo(sourcePromise, Promise<TTarget>::Create(throwUnhandled), std::move(transformer));
    }

    // Chains two operations: on success of promise1, action(value) starts the second one; its value
    // goes to the target (through `transformer`). A failure of either becomes the target's error.
    template <class T1, class T2, class F>
    requires std::invocable<F, const T1&>
    static void FollowedBy(IPromise<T1>& promise1, F action, std::shared_ptr<Promise<T2>> targetPromise) {
        FollowedBy(promise1, std::move(action), std::move(targetPromise),
                   [](const T2& value) { return value; });
    }

    template <class T1, class TTarget, class F, class G>
    requires std::invocable<F, const T1&>
    static void FollowedBy(IPromise<T1>& promise1, F action, std::shared_ptr<Promise<TTarget>> targetPromise,
                           G transformer) {
        promise1.Then([targetPromise, action, transformer](IPromise<T1>& first) {
            auto second = action(first.Value());
            using SecondValue = std::decay_t<decltype(second->Value())>;
            second->Then([targetPromise, transformer](IPromise<SecondValue>& done) {
                TransformPromiseValue(*targetPromise, transformer, done);
            });
            second->OnError(
                [targetPromise](IPromise<SecondValue>& failed) { targetPromise->Set(failed.Error()); });
        });
        promise1.OnError([targetPromise](IPromise<T1>& failed) { targetPromise->Set(failed.Error()); });
    }

  private:
    template <class TTarget, class F, class TSource>
    static void TransformPromiseValue(Promise<TTarget>& targetPromise, const F& transformer,
                                      IPromise<TSource>& sourcePromise) {
        try {
            targetPromise.Set(transformer(sourcePromise.Value()));
        } catch (const std::exception& error) {
            if (targetPromise.HasFinished()) throw;
            targetPromise.Set(Core::ToError(error));
        }
    }
};

}  // namespace Brakk::Platform::Promises
