/*
 * Each operation creates its own promise, starts a delay and returns that promise unfinished. When
 * the delay ends, the matching operation of the plain file store runs and its result is forwarded
 * to the waiting promise. Read and Write first look at the fake error flags, and a raised flag
 * ends the operation before the file store is reached. Delays are independent of each other, so
 * operations finish by their end time and not in the order of the calls.
 */
#include "platform/SavegameStorage.h"

#include "core/promises/PromiseExtensions.h"
#include "engine/scene/Routine.h"
#include "platform/IPlatform.h"
#include "platform/PlatformTypes.h"

#include <functional>
#include <memory>
#include <optional>

namespace Brakk::Platform::Commons {

using Promises::Nothing;
using Promises::Promise;
using Promises::PromisePtr;

// The file store made slow, and failing once when asked to: it shows what the screens do while the storage
// is busy or fails. Its delays run on the application's coroutines, which is why it lives apart from the
// plain file store.
FakeSlowFileSavegameStorage::FakeSlowFileSavegameStorage(IPlatform& platform, const std::string& basePath,
                                                         std::string extension)
    : FileSavegameStorage(basePath, std::move(extension)), mPlatform(platform) {}

namespace {
// Checks the time once per frame, so the action runs on the first frame at or past the target.
// Started at 10.0 with a delay of 0.5, it waits while the time is below 10.5. The application is
// held by reference and must outlive the routine.
Engine::Routine DelayRoutine(IApplication& application, std::function<void()> action, float delay) {
    float target = application.Time() + delay;
    while (target > application.Time()) co_await Engine::NextFrame();
    action();
}

template <class T>
void Forward(Promises::IPromise<T>& source, const std::shared_ptr<Promise<T>>& target) {
    Promises::PromiseExtensions::ForwardTo(source, target);
}
}  // namespace

// Returns without waiting for the action. The callers' lambdas hold a plain this, so the storage
// has to stay alive until its delays have run out.
void FakeSlowFileSavegameStorage::Delay(std::function<void()> action, float delay) {
    IApplication& application = mPlatform.Application();
    application.StartCoroutine(DelayRoutine(application, std::move(action), delay));
}

PromisePtr<Nothing> FakeSlowFileSavegameStorage::Instantiate() {
    auto promise = Promise<Nothing>::Create();
    // The class name in front of the call matters: an unqualified Instantiate() would be this
    // override again, which would start another delay and never reach the file store. The same
    // holds for the other operations.
    Delay([this, promise] { Forward(*FileSavegameStorage::Instantiate(), promise); }, 2);
    return promise;
}

PromisePtr<Nothing> FakeSlowFileSavegameStorage::InitializeUserStorage() {
    auto promise = Promise<Nothing>::Create();
    Delay([this, promise] { Forward(*FileSavegameStorage::InitializeUserStorage(), promise); }, 2);
    return promise;
}

PromisePtr<std::vector<std::string>> FakeSlowFileSavegameStorage::GetAvailableSavegames() {
    auto promise = Promise<std::vector<std::string>>::Create();
    Delay([this, promise] { Forward(*FileSavegameStorage::GetAvailableSavegames(), promise); }, 1);
    return promise;
}

// The caller's flags are ignored; the file store gets None. Path and extension are captured by
// value because the references may be gone when the delay ends.
PromisePtr<ReadStream> FakeSlowFileSavegameStorage::Read(const std::string& path,
                                                         const std::string& customExtension,
                                                         StorageOperationFlags) {
    auto promise = Promise<ReadStream>::Create();
    Delay(
        [this, promise, path, customExtension] {
            // Looked at when the delay ends, so a flag raised during the wait still hits this
            // read. Clearing it makes a retry reach the file.
            if (FAKE_READ_ERROR) {
                FAKE_READ_ERROR = false;
                promise->Set(std::make_shared<Core::Exception>("Fake read error"));
                return;
            }
            Forward(*FileSavegameStorage::Read(path, customExtension, StorageOperationFlags::None), promise);
        },
        0.5f);
    return promise;
}

PromisePtr<Nothing> FakeSlowFileSavegameStorage::Write(const StorageParams& parameter,
                                                       const MemoryStream& data, StorageOperationFlags) {
    auto promise = Promise<Nothing>::Create();
    // The caller may change or destroy its stream once this returns, so the bytes are copied now
    // and the later write stores the contents as they were at the call.
    auto copy = std::make_shared<MemoryStream>(data.str());
    Delay(
        [this, promise, parameter, copy] {
            std::optional<PlatformError> fake;
            // One flag is used up per write, corruption first. With both raised, the first write
            // fails with StorageCorrupted, the second with StorageOutOfStorage, and the third
            // reaches the file store.
            if (FAKE_WRITE_CORRUPTED_ERROR) {
                FAKE_WRITE_CORRUPTED_ERROR = false;
                fake = PlatformError::StorageCorrupted;
            } else if (FAKE_WRITE_OUT_OF_STORAGE_ERROR) {
                FAKE_WRITE_OUT_OF_STORAGE_ERROR = false;
                fake = PlatformError::StorageOutOfStorage;
            }
            if (fake) {
                promise->Set(PlatformException(*fake));
                return;
            }
            auto written = FileSavegameStorage::Write(parameter, *copy, StorageOperationFlags::None);
            // Empties the copy before the result is forwarded, so the file store's Write must be
            // done with the bytes when it returns.
            copy->str({});
            Forward(*written, promise);
        },
        0.5f);
    return promise;
}

PromisePtr<Nothing> FakeSlowFileSavegameStorage::Delete(const std::string& path,
                                                        const std::string& customExtension) {
    auto promise = Promise<Nothing>::Create();
    // The longest delay here, so a later write can overtake it: with Delete called at 0 s and
    // Write for the same file at 1 s, the write runs at about 1.5 s and the deletion at about 3 s.
    Delay([this, promise, path,
           customExtension] { Forward(*FileSavegameStorage::Delete(path, customExtension), promise); },
          3);
    return promise;
}

}  // namespace Brakk::Platform::Commons
