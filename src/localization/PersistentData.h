#pragma once
// Flags kept for the whole run, across scene loads.

namespace Brakk::Game::Localization {

class PersistentData {
  public:
    static constexpr int DefaultFrameRate = 60;

    static inline bool DidShowLaunchScreen = false;
    static inline bool BlockInputDetection = false;
    static inline bool AreAutoLigaturesEnabled = false;

    static void Reset() {
        DidShowLaunchScreen = false;
        BlockInputDetection = false;
        AreAutoLigaturesEnabled = false;
    }
};

}  // namespace Brakk::Game::Localization
