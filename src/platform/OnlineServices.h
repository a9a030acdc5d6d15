#pragma once
// What the platform asks of the online services, which sit above it: the start-up of the mobile services
// (sign-in) and the achievement storage. The online services install their implementations here when
// they start; until then the platform does without them.

#include "core/promises/Promise.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Brakk::Platform::Commons {

class IAchievement {
  public:
    virtual ~IAchievement() = default;
};

enum class AchievementState : std::int32_t { Unavailable = 0, InProgress = 1, Achieved = 2 };

class IAchievementStorage {
  public:
    virtual ~IAchievementStorage() = default;
    virtual bool IsEnabled() const = 0;
    // Raised with the achievement that was unlocked.
    std::function<void(const IAchievement&)> AchievementUnlocked;
    virtual Promises::PromisePtr<Promises::Nothing> Initialize() = 0;
    virtual void IncrementAchievement(const IAchievement& achievement) = 0;
    virtual AchievementState GetAchievementState(const IAchievement& achievement) = 0;
    virtual void Dispose() = 0;
};

// The game's eleven achievements.
enum class AchievementShort : std::int32_t {
    Pilot = 0,
    SecondSeason = 1,
    FirstStrike = 2,
    ThirdSeason = 3,
    SecondStrike = 4,
    FourthSeason = 5,
    ThirdStrike = 6,
    Finale = 7,
    HomeRun = 8,
    AllThatsWell = 9,
    PrankMaster = 10,
};

// The game's registry of its achievements over the storage, which user data triggers after a won level.
class IAchievementSystem {
  public:
    virtual ~IAchievementSystem() = default;
    virtual void TriggerAchievement(AchievementShort shortName) = 0;
    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual void UpdateAllAchievements() = 0;
};

class ISavegameStorage;

class AnAchievementStorage : public IAchievementStorage {
  public:
    bool IsEnabled() const override { return true; }
};

// A console remnant: nothing constructs it.
class tvOSAchievementStorage : public AnAchievementStorage {
  public:
    void Dispose() override {}
    AchievementState GetAchievementState(const IAchievement&) override {
        return AchievementState::Unavailable;
    }
    void IncrementAchievement(const IAchievement&) override {}
    Promises::PromisePtr<Promises::Nothing> Initialize() override {
        return Promises::Resolved(Promises::Nothing{});
    }
};

// The framework manager's start-up of the mobile services: resolves `promise` with a Nothing once the
// online start-up and sign-in have run, whatever their outcome; never fails it.
class IMobileServices {
  public:
    virtual ~IMobileServices() = default;
    virtual void InitMobileServices(std::shared_ptr<Promises::Promise<Promises::Nothing>> promise) = 0;
};

class OnlineServices {
  public:
    // The framework manager, found on first use; none while the online services are not there.
    static void SetMobileServicesProvider(std::function<IMobileServices*()> provider) {
        sMobileServices = std::move(provider);
    }
    static IMobileServices* MobileServices() { return sMobileServices ? sMobileServices() : nullptr; }

    // The process-wide achievement storage, created on first use by its provider.
    static void SetAchievementStorageProvider(
        std::function<std::shared_ptr<IAchievementStorage>()> provider) {
        sAchievementStorage = std::move(provider);
    }
    static std::shared_ptr<IAchievementStorage> AchievementStorage() {
        return sAchievementStorage ? sAchievementStorage() : nullptr;
    }

    // Builds the achievement system over a started storage and the file store.
    using AchievementSystemFactory = std::function<std::shared_ptr<IAchievementSystem>(
        std::shared_ptr<IAchievementStorage>, std::shared_ptr<ISavegameStorage>)>;
    static void SetAchievementSystemFactory(AchievementSystemFactory factory) {
        sAchievementSystemFactory = std::move(factory);
    }
    // None while the online services are not there.
    static std::shared_ptr<IAchievementSystem> CreateAchievementSystem(
        std::shared_ptr<IAchievementStorage> storage, std::shared_ptr<ISavegameStorage> savegames) {
        return sAchievementSystemFactory ? sAchievementSystemFactory(std::move(storage), std::move(savegames))
                                         : nullptr;
    }

  private:
    static inline std::function<IMobileServices*()> sMobileServices;
    static inline AchievementSystemFactory sAchievementSystemFactory;
    static inline std::function<std::shared_ptr<IAchievementStorage>()> sAchievementStorage;
};

}  // namespace Brakk::Platform::Commons
