#pragma once
// The game's side of the cloud save: initialising the service and testing the account, refreshing the
// view of the one cloud slot, downloading the cloud copy over the local savegame and uploading the local
// savegame. Each flow is a routine run on a scene object the caller gives; it reports through a
// block-input callback (true at its start, false on every way out) and a success callback.
//
// Every message of the online flows goes through one registered popup callback, with its text taken
// from the language tables and an English fallback. While no callback is registered (as during
// start-up) nothing is shown.

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Routine.h"
#include "online/services/CloudSaveManager.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brakk::Game {
class SaveGameData;
}

namespace Brakk::Platform::Commons::Vusk::Cloud {

namespace UI {
class MobileCloudPanel;
}

class MobileCloudManager {
  public:
    // (text, answer callback, with yes/no options)
    using PopupHandler = std::function<void(const std::string&, std::function<void(bool)>, bool)>;
    using Callback = std::function<void(bool)>;
    // Entries in their order of writing, keys once each.
    using MetaDataMap = ::Brakk::Vusk::CloudSaveManager::MetaData;
    using Result = ::Brakk::Vusk::CloudSaveManager::Result;
    using AccountStatus = ::Brakk::Vusk::CloudSaveManager::AccountStatus;

    enum class MetaDataKey : int {
        LAST_MODIFY = 0,
        TIME_PLAYED = 1,
        PERCENT_COMPLETION = 2,
        COINS_GET = 3,
        LAST_LEVEL_PLAYED = 4,
    };
    static std::string_view KeyName(MetaDataKey key);
    // The entry of that key, or none.
    static const std::string* Find(const MetaDataMap& metaData, std::string_view key);

    // Both halves at once; a half is none when there is nothing to show (no cloud slot).
    struct MetaSaveGame {
        std::optional<MetaDataMap> LocalMetaData;
        std::optional<MetaDataMap> CloudMetaData;
    };
    using MetaDataHandler = std::function<void(const MetaSaveGame&)>;

    // One handler at a time, kept with its owner; removing it takes the owner's handler only.
    static void SetPopupHandler(const void* owner, PopupHandler handler) {
        popupOwner = owner;
        popupHandler = std::move(handler);
    }
    static void RemovePopupHandler(const void* owner) {
        if (popupOwner != owner) return;
        popupOwner = nullptr;
        popupHandler = nullptr;
    }
    static bool HasPopupHandler() { return static_cast<bool>(popupHandler); }

    // The key's text in the current language; the fallback when it has none or an empty one.
    static std::string GetLocalizedString(std::string_view key, std::string_view fallback);
    // The line for a failed request with its native code ("ERROR 0x7").
    static std::string ResultText(const Result& result);
    static void ShowErrorPopup(const Result& result);
    static void ShowErrorPopup(AccountStatus status);
    // A popup without options with one localised text.
    static void ShowErrorPopup(std::string_view key, std::string_view fallback);
    static void ShowConfimationPopup(std::string_view word, std::function<void(bool)> answer);

    // The savegame's bytes; none for bytes that hold no savegame record.
    static std::vector<std::uint8_t> Serialyze(const Game::SaveGameData& save);
    static std::optional<Game::SaveGameData> Deserialyze(const std::vector<std::uint8_t>& bytes);
    // LAST_LEVEL_PLAYED, COINS_GET and LAST_MODIFY of the record (brings its last-played level up to date).
    static MetaDataMap ToMetaData(Game::SaveGameData& save);

    static Engine::Routine Initialize(Callback blockInput, MetaDataHandler metaDataHandler,
                                      Callback successHandler);
    static Engine::Routine RefreshSlot(Callback successHandler);
    static void DownloadCloudData(Engine::Component& caller, Callback blockInput,
                                  UI::MobileCloudPanel* panel);
    static Engine::Routine DownloadInternal(Callback blockInput, UI::MobileCloudPanel* panel);
    static void UploadLocalData(Engine::Component& caller, Callback blockInput, UI::MobileCloudPanel* panel);
    static Engine::Routine UploadInternal(Callback blockInput, UI::MobileCloudPanel* panel);
    static Engine::Routine GetLocalMetaSaveData_Async(std::function<void(MetaDataMap)> handler);

    static bool IsInitialized() { return cloudManagerInitialized; }
    static int CurrentSlot() { return currentSlot; }
    // Back to the start of a run (the end of a run, and tests).
    static void Reset();

  private:
    static inline PopupHandler popupHandler;
    static inline const void* popupOwner = nullptr;
    static inline MetaDataHandler metaSaveGameRefreshHandler;
    static inline bool cloudManagerInitialized = false;
    static inline int currentSlot = 0;
    static inline int maxSlotNumber = 1;
};

}  // namespace Brakk::Platform::Commons::Vusk::Cloud

namespace Brakk::Engine {

template <>
struct EnumNames<Platform::Commons::Vusk::Cloud::MobileCloudManager::MetaDataKey> {
    static constexpr bool kDefined = true;
    static auto Get() {
        using K = Platform::Commons::Vusk::Cloud::MobileCloudManager::MetaDataKey;
        return std::to_array<std::pair<std::string_view, K>>({{"LAST_MODIFY", K::LAST_MODIFY},
                                                              {"TIME_PLAYED", K::TIME_PLAYED},
                                                              {"PERCENT_COMPLETION", K::PERCENT_COMPLETION},
                                                              {"COINS_GET", K::COINS_GET},
                                                              {"LAST_LEVEL_PLAYED", K::LAST_LEVEL_PLAYED}});
    }
};

}  // namespace Brakk::Engine
