/*
 * Pins down when promise callbacks run, what a failure does and how results pass from one promise
 * to another. Set stores the outcome, runs the success callbacks or the error handler and then the
 * finish action, all before it returns. A callback added after that runs at once if it fits the
 * outcome. An error without a handler leaves Set as PromiseHasError, unless the promise was built
 * with false. The extensions build on these callbacks to join promises into chains.
 */
#include "core/promises/Promise.h"
#include "core/promises/PromiseExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brakk::Platform::Promises;
using Brakk::Core::ErrorPtr;
using Brakk::Core::IOException;

namespace {
ErrorPtr Io(const std::string& message) {
    return std::make_shared<IOException>(message);
}
}  // namespace

TEST(Promise, ThenCallbacksRunInOrderInsideSetBeforeTheFinishAction) {
    Promise<int> promise;
    std::vector<std::string> calls;
    promise.SetOnFinishAction([&] { calls.push_back("finish"); });
    promise.Then([&](IPromise<int>& p) { calls.push_back("a" + std::to_string(p.Value())); });
    promise.Then([&](IPromise<int>&) { calls.push_back("b"); });
    EXPECT_TRUE(calls.empty());
    promise.Set(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b", "finish"}));

    // After success a Then runs before it returns; OnError never runs.
    bool ran = false;
    promise.Then([&](IPromise<int>&) { ran = true; });
    EXPECT_TRUE(ran);
    bool errorRan = false;
    promise.OnError([&](IPromise<int>&) { errorRan = true; });
    EXPECT_FALSE(errorRan);
    // There is a single error handler. The one above takes the place even though it never ran, so
    // another attempt throws.
    EXPECT_THROW(promise.OnError([](IPromise<int>&) {}),
                 Brakk::Platform::Compatibility::Promises::PromiseOnErrorSetTwice);
}

TEST(Promise, UnhandledFailureEscapesSetOnlyWhenAsked) {
    Promise<int> raising;
    bool finished = false;
    raising.SetOnFinishAction([&] { finished = true; });
    try {
        raising.Set(Io("disk gone"));
        FAIL() << "expected PromiseHasError";
    } catch (const PromiseHasError& error) {
        EXPECT_EQ(error.Message(), "disk gone");
        ASSERT_TRUE(error.InnerException());
        EXPECT_EQ(error.InnerException()->TypeName(), "IOException");
    }
    // The finish action ran and the promise counts as finished although Set threw, so the
    // exception reports the error without undoing the state.
    EXPECT_TRUE(finished);
    EXPECT_TRUE(raising.HasFinished());
    bool late = false;
    // A handler that comes late runs immediately and can read the stored error. Reading Value
    // still throws afterwards.
    raising.OnError([&](IPromise<int>& p) { late = p.Error()->Message() == "disk gone"; });
    EXPECT_TRUE(late);
    EXPECT_THROW(raising.Value(), PromiseHasError);

    // Built with false, the promise keeps the failure to itself until a handler asks for it.
    Promise<int> quiet(false);
    bool thenRan = false;
    quiet.Then([&](IPromise<int>&) { thenRan = true; });
    EXPECT_NO_THROW(quiet.Set(Io("x")));
    EXPECT_FALSE(thenRan);
    bool errorRan = false;
    quiet.OnError([&](IPromise<int>&) { errorRan = true; });
    EXPECT_TRUE(errorRan);
}

TEST(Promise, MessagesOfMisuse) {
    Promise<int> unfinished;
    try {
        (void)unfinished.Value();
        FAIL();
    } catch (const PromiseNotFinished& e) {
        EXPECT_STREQ(e.what(), "Promise hasn't finished yet!");
    }
    EXPECT_THROW((void)unfinished.Error(), PromiseNotFinished);

    struct Case {
        std::function<void(Promise<std::shared_ptr<int>>&)> finish;
        std::string message;
    };
    // A pointer type is used so that the value itself can be null. A held value is printed through
    // the pointer, as 42, while a null value and an absent error give the same message.
    std::vector<Case> cases = {
        {[](auto& p) { p.Set(std::make_shared<int>(42)); }, "Promise was already set! Value: 42"},
        {[](auto& p) { p.Set(Io("no space")); }, "Promise was already set! Exception: IOException no space"},
        {[](auto& p) { p.Set(std::shared_ptr<int>()); },
         "Promise was already set! Value or Exception was set to (null)."},
        {[](auto& p) { p.Set(ErrorPtr()); },
         "Promise was already set! Value or Exception was set to (null)."},
    };
    for (auto& c : cases) {
        // Built with false, as the case with an error would otherwise throw from its first Set,
        // before the second one is tried.
        Promise<std::shared_ptr<int>> promise(false);
        c.finish(promise);
        try {
            promise.Set(std::make_shared<int>(1));
            FAIL() << c.message;
        } catch (const PromiseAlreadySet& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }

    Promise<bool> flag;
    // False is a real value, so the message must show it and not treat it as missing.
    flag.Set(false);
    try {
        flag.Set(true);
    } catch (const PromiseAlreadySet& e) {
        EXPECT_EQ(e.Message(), "Promise was already set! Value: False");
    }
    // A truth value counts as held even when the promise finished with an absent error.
    Promise<bool> emptyFlag;
    emptyFlag.Set(ErrorPtr());
    try {
        emptyFlag.Set(true);
        FAIL();
    } catch (const PromiseAlreadySet& e) {
        EXPECT_EQ(e.Message(), "Promise was already set! Value: False");
    }
}

TEST(Promise, AbsentErrorFinishesWithNeitherValueNorError) {
    Promise<int> promise;
    bool any = false, finished = false;
    promise.SetOnFinishAction([&] { finished = true; });
    promise.Then([&](IPromise<int>&) { any = true; });
    promise.OnError([&](IPromise<int>&) { any = true; });
    // A null error still finishes the promise. Neither kind of callback runs, the finish action
    // does, and Value returns the default 0 instead of throwing.
    promise.Set(ErrorPtr());
    EXPECT_FALSE(any);
    EXPECT_TRUE(finished);
    EXPECT_EQ(promise.Value(), 0);
    EXPECT_EQ(promise.Error(), nullptr);
}

TEST(Promise, FailingSuccessCallbackStopsTheRestButKeepsTheValue) {
    Promise<int> promise;
    bool second = false, finished = false;
    promise.SetOnFinishAction([&] { finished = true; });
    promise.Then([](IPromise<int>&) { throw std::runtime_error("boom"); });
    promise.Then([&](IPromise<int>&) { second = true; });
    // The exception leaves Set unchanged and ends the work there: later callbacks and the finish
    // action are skipped. The value was stored before the callbacks ran, so 3 can still be read.
    EXPECT_THROW(promise.Set(3), std::runtime_error);
    EXPECT_FALSE(second);
    EXPECT_FALSE(finished);
    EXPECT_TRUE(promise.HasFinished());
    EXPECT_EQ(promise.Value(), 3);
}

TEST(PromiseExtensions, ForwardingTransformsValuesAndErrors) {
    Promise<int> source;
    // The target is returned at once and finishes when the source does: 21 is doubled and turned
    // into the text "42".
    auto target = PromiseExtensions::ForwardTo(source, [](const int& v) { return std::to_string(v * 2); });
    source.Set(21);
    EXPECT_EQ(target->Value(), "42");

    Promise<int> failing(false);
    auto failed = PromiseExtensions::ForwardTo(failing, [](const int& v) { return v; });
    // The target takes over the source's setting, so the forwarded failure does not throw from
    // failing.Set either.
    EXPECT_FALSE(failed->ThrowsUnhandledError());
    failing.Set(Io("lost"));
    EXPECT_EQ(failed->Error()->Message(), "lost");

    // A transformer that raises fails the target; the source stays succeeded.
    Promise<int> ok;
    // The return type is written out because a body that only throws would otherwise be deduced as
    // void.
    auto broken = PromiseExtensions::ForwardTo(ok, [](const int&) -> int { throw IOException("bad value"); });
    bool targetFailed = false;
    broken->OnError([&](IPromise<int>& p) { targetFailed = p.Error()->TypeName() == "IOException"; });
    ok.Set(1);
    EXPECT_TRUE(targetFailed);
    EXPECT_EQ(ok.Value(), 1);
    EXPECT_EQ(ok.Error(), nullptr);

    // The identity forward and the process-action form.
    Promise<int> a;
    // Here the caller supplies the target instead of receiving a new one.
    auto b = PromiseExtensions::ForwardTo(a, Promise<int>::Create());
    a.Set(5);
    EXPECT_EQ(b->Value(), 5);
    Promise<int> c;
    auto d = PromiseExtensions::ForwardTo(c, Promise<int>::Create(),
                                          [](const int& v, Promise<int>& t) { t.Set(v + 1); });
    c.Set(5);
    EXPECT_EQ(d->Value(), 6);
}

TEST(PromiseExtensions, FollowedByChainsTwoOperations) {
    Promise<int> first;
    auto second = Promise<std::string>::Create();
    auto target = Promise<std::size_t>::Create();
    PromiseExtensions::FollowedBy(
        first, [second](const int&) { return second; }, target,
        [](const std::string& s) { return s.size(); });
    first.Set(1);
    // The first result alone does not finish the target. It waits for the second promise, whose
    // text "four" is turned into its length, 4.
    EXPECT_FALSE(target->HasFinished());
    second->Set(std::string("four"));
    EXPECT_EQ(target->Value(), 4u);

    Promise<int> failingFirst(false);
    auto target2 = Promise<int>::Create(false);
    PromiseExtensions::FollowedBy(
        failingFirst, [](const int&) { return Promise<int>::Create(); }, target2);
    // When the first operation fails, its error goes straight to the target. Both promises are
    // built with false, so the missing handlers raise nothing.
    failingFirst.Set(Io("first failed"));
    EXPECT_EQ(target2->Error()->Message(), "first failed");
}
