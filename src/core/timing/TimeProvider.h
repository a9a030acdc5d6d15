#pragma once
// The platform layer's replaceable clock of the current date and time, with a variant that follows a
// server's clock.

#include <chrono>
#include <memory>

namespace Brakk::Platform::Time {

using DateTime = std::chrono::system_clock::time_point;
using LocalDateTime = std::chrono::local_time<std::chrono::system_clock::duration>;
using TimeSpan = std::chrono::system_clock::duration;

class ATimeProvider {
  public:
    virtual ~ATimeProvider() = default;
    virtual LocalDateTime Now() const = 0;
    virtual DateTime UtcNow() const = 0;

    // The provider in force; a new DefaultTimeProvider at first.
    static ATimeProvider& Current();
    // Raises ArgumentNullException naming "value" for none.
    static void SetCurrent(std::shared_ptr<ATimeProvider> value);
    static void ResetToDefault();

  protected:
    static inline std::shared_ptr<ATimeProvider> sCurrent;
};

// The device's clock.
class DefaultTimeProvider : public ATimeProvider {
  public:
    LocalDateTime Now() const override;
    DateTime UtcNow() const override;
};

// The device's clock shifted by the difference to a server's clock.
class ServerSyncedTimeProvider : public ATimeProvider {
  public:
    void SyncWithServer(DateTime serverDateTimeNow);
    LocalDateTime Now() const override;
    DateTime UtcNow() const override;

  private:
    TimeSpan mDifference{0};
};

// The device's local time of a universal time.
LocalDateTime ToLocalTime(DateTime utc);

}  // namespace Brakk::Platform::Time
