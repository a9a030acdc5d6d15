/*
 * Answers the current date and time through one shared, replaceable provider. Current() creates
 * the default one on first use; SetCurrent and ResetToDefault swap it, after which a reference got
 * earlier may no longer be valid. The server-synced provider adds the difference stored by its
 * last sync to the system clock.
 */
#include "core/timing/TimeProvider.h"

#include "core/Exception.h"

#include <ctime>

namespace Brakk::Platform::Time {

ATimeProvider& ATimeProvider::Current() {
    if (!sCurrent) sCurrent = std::make_shared<DefaultTimeProvider>();
    return *sCurrent;
}

void ATimeProvider::SetCurrent(std::shared_ptr<ATimeProvider> value) {
    if (!value) throw Core::ArgumentNullException("value");
    sCurrent = std::move(value);
}

void ATimeProvider::ResetToDefault() {
    sCurrent = std::make_shared<DefaultTimeProvider>();
}

LocalDateTime ToLocalTime(DateTime utc) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The offset is added to the full time point, not to the whole seconds, so fractions survive:
    // 12:00:00.5 UTC at an offset of 7200 becomes 14:00:00.5.
    return LocalDateTime(utc.time_since_epoch() + std::chrono::seconds(local.tm_gmtoff));
}

LocalDateTime DefaultTimeProvider::Now() const {
    return ToLocalTime(std::chrono::system_clock::now());
}

DateTime DefaultTimeProvider::UtcNow() const {
    return std::chrono::system_clock::now();
}

void ServerSyncedTimeProvider::SyncWithServer(DateTime serverDateTimeNow) {
    // A server at 12:00:05 and a device at 12:00:00 give +5 s; a server behind the device gives a
    // negative difference.
    mDifference = serverDateTimeNow - std::chrono::system_clock::now();
}

LocalDateTime ServerSyncedTimeProvider::Now() const {
    return ToLocalTime(std::chrono::system_clock::now()) + mDifference;
}

DateTime ServerSyncedTimeProvider::UtcNow() const {
    return std::chrono::system_clock::now() + mDifference;
}

}  // namespace Brakk::Platform::Time
