#pragma once
// The service's achievements screen: a window of its own laid over the game's, listing every achievement
// with its state, with a button to sign out and one to close. It takes its input straight from the
// window system while the game has its own devices switched off. Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Brakk::OnlineService {

struct ScreenEntry {
    std::string title;
    bool unlocked = false;
    unsigned percent = 0;
};

struct ScreenModel {
    std::string playerName;
    std::vector<ScreenEntry> entries;
};

enum class ScreenAction { None, Close, SignOut };

class AchievementsScreen {
  public:
    AchievementsScreen();
    ~AchievementsScreen();
    AchievementsScreen(const AchievementsScreen&) = delete;
    AchievementsScreen& operator=(const AchievementsScreen&) = delete;

    // Opens the window over the game's; false and `error` when no window can be made.
    bool Open(ScreenModel model, std::string& error);
    void Close();
    bool IsOpen() const;
    // What the open screen shows.
    const ScreenModel& Model() const;
    // Handles the input that came since the last call and redraws when needed.
    ScreenAction Pump();

    // Draws the screen into 32-bit pixels (premultiplied ARGB, `width` per row).
    static void Draw(const ScreenModel& model, int selected, int width, int height,
                     std::vector<std::uint32_t>& pixels);
    static bool DrawToPng(const ScreenModel& model, int width, int height, const std::filesystem::path& png);

  private:
    struct Impl;
    std::unique_ptr<Impl> mImpl;
};

}  // namespace Brakk::OnlineService
