#pragma once
// Setting up the local online service, which stands in for a game service on this computer: one local
// player, achievements and the cloud slots kept in a folder of their own. The application sets it up
// before the framework starts; tests also make requests fail and reset it. The game itself reaches the
// service only through the entry points of NativeApi.h.

#include "online/native/AchievementsScreen.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Brakk::OnlineService {

// Every request of the entry points that has an outcome.
enum class Request {
    ExpansionCheck,
    InitModule,
    SignIn,
    RequestAchievements,
    UpdateAchievement,
    ShowAchievements,
    CloudInit,
    AccountStatus,
    Refresh,
    SaveSlot,
    SlotExists,
    GetMetaData,
    SetMetaData,
    GetSaveData,
    SetSaveData,
};
inline constexpr int RequestCount = static_cast<int>(Request::SetSaveData) + 1;

struct ServiceSettings {
    // Where the player's state and the cloud slots live; empty: "online" in the default data folder.
    std::filesystem::path folder;
    std::string playerId = "local-player";
    std::string playerName = "Player";
    // Titles shown on the achievements screen, by remote identifier; an unlisted one shows its identifier.
    std::map<std::string, std::string> achievementTitles;
};

class ServiceControl {
  public:
    // Takes effect at the next framework start (or at once when the service is not running).
    static void Configure(ServiceSettings settings);
    // While set, the request fails: its answer reports a failure, a synchronous one returns false.
    static void SetFailing(Request request, bool failing);
    static void ClearFailures();
    // Stops the service's worker, closes its screen and forgets the run's state; its files stay.
    static void Shutdown();
    // Waits until every answer queued so far has been sent.
    static void Flush();

    static bool IsScreenOpen();
    // What the achievements screen shows while it is open.
    static std::optional<ScreenModel> ShownScreen();
    // Presses the screen's Close or Sign out button as its player would; false while it is closed.
    static bool PressScreenButton(ScreenAction button);
    // Draws the achievements screen as it would show now into a PNG of the given size.
    static bool RenderScreenToFile(const std::filesystem::path& png, int width, int height);
};

}  // namespace Brakk::OnlineService
