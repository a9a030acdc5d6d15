/*
 * Describes the achievement table as data. A record and the set each hand their members, paired
 * with text keys, to a visitor, and the enum name tables at the end pair each enum value with its
 * text form. The set itself only wraps a vector: it offers read-only iteration, a count and a
 * mutable accessor.
 */
#pragma once
// The achievement table: one record per achievement, with its ids and points on each store, its name,
// its description and its medal. An authored data asset; the achievements the game unlocks are named by
// AchievementShort, so nothing in the running game looks the table up.

#include "core/ExtendedSO.h"

#include "engine/scene/Registry.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brakk::Game {

// The values are written out, so a new achievement can be added anywhere in the list without
// shifting the others. It also needs a row in the EnumNames table below, which repeats every name
// by hand.
enum class AchievementID : std::int32_t {
    Invalid = 0,
    Pilot = 1,
    SecondSeason = 2,
    FirstStrike = 3,
    ThirdSeason = 4,
    SecondStrike = 5,
    FourthSeason = 6,
    ThirdStrike = 7,
    Finale = 8,
    HomeRun = 9,
    AllIsWell = 10,
    PrankMaster = 11,
};

enum class MedalGrade : std::int32_t { Bronze = 0, Silver = 1, Gold = 2 };

// A default record is deliberately empty: numeric store ids start at -1, the Steam id, which is
// text, starts empty, and all points start at 0.
struct AchievementRecord {
    AchievementID id = AchievementID::Invalid;
    std::int32_t idPS4 = -1;
    std::int32_t idXbox = -1;
    std::string idSteam;
    std::int32_t idSwitch = -1;
    std::int32_t PointsPS4 = 0;
    std::int32_t PointsXbox = 0;
    std::int32_t PointsSteam = 0;
    std::int32_t PointsSwitch = 0;
    std::string DisplayName;
    std::string Description;
    MedalGrade Grade = MedalGrade::Bronze;

    template <class F>
    static void Reflect(F& f) {
        // The key is a string of its own, so renaming the member does not change it; data written
        // under the old key depends on the string staying as it is.
        f.Field("id", &AchievementRecord::id);
        f.Field("idPS4", &AchievementRecord::idPS4);
        f.Field("idXbox", &AchievementRecord::idXbox);
        f.Field("idSteam", &AchievementRecord::idSteam);
        f.Field("idSwitch", &AchievementRecord::idSwitch);
        f.Field("PointsPS4", &AchievementRecord::PointsPS4);
        f.Field("PointsXbox", &AchievementRecord::PointsXbox);
        f.Field("PointsSteam", &AchievementRecord::PointsSteam);
        f.Field("PointsSwitch", &AchievementRecord::PointsSwitch);
        f.Field("DisplayName", &AchievementRecord::DisplayName);
        f.Field("Description", &AchievementRecord::Description);
        f.Field("Grade", &AchievementRecord::Grade);
    }

    // Compares every member, texts and points included, so two records with the same id can still
    // differ.
    bool operator==(const AchievementRecord&) const = default;
};

class AchievementSet : public Core::ExtendedSOOf<AchievementSet> {
  public:
    template <class F>
    static void Reflect(F& f) {
        // The leading underscore is part of the key.
        f.Field("_achievements", &AchievementSet::_achievements);
    }

    // The records in authored order; a table without any enumerates none.
    std::vector<AchievementRecord>::const_iterator begin() const { return _achievements.begin(); }
    std::vector<AchievementRecord>::const_iterator end() const { return _achievements.end(); }
    std::size_t Count() const { return _achievements.size(); }
    // Gives direct write access. Adding or removing records through it can invalidate iterators
    // taken from begin() and end().
    std::vector<AchievementRecord>& Achievements() { return _achievements; }

  private:
    std::vector<AchievementRecord> _achievements;
};

}  // namespace Brakk::Game

namespace Brakk::Engine {

template <>
struct EnumNames<Game::AchievementID> {
    static constexpr bool kDefined = true;
    static auto Get() {
        using Game::AchievementID;
        // The array length is deduced from the rows, so adding a row needs no count to be changed.
        return std::to_array<std::pair<std::string_view, AchievementID>>({
            {"Invalid", AchievementID::Invalid},
            {"Pilot", AchievementID::Pilot},
            {"SecondSeason", AchievementID::SecondSeason},
            {"FirstStrike", AchievementID::FirstStrike},
            {"ThirdSeason", AchievementID::ThirdSeason},
            {"SecondStrike", AchievementID::SecondStrike},
            {"FourthSeason", AchievementID::FourthSeason},
            {"ThirdStrike", AchievementID::ThirdStrike},
            {"Finale", AchievementID::Finale},
            {"HomeRun", AchievementID::HomeRun},
            {"AllIsWell", AchievementID::AllIsWell},
            {"PrankMaster", AchievementID::PrankMaster},
        });
    }
};

template <>
struct EnumNames<Game::MedalGrade> {
    static constexpr bool kDefined = true;
    static auto Get() {
        using Game::MedalGrade;
        return std::to_array<std::pair<std::string_view, MedalGrade>>(
            {{"Bronze", MedalGrade::Bronze}, {"Silver", MedalGrade::Silver}, {"Gold", MedalGrade::Gold}});
    }
};

}  // namespace Brakk::Engine
