/*
 * Runs the cloud save as coroutines over static state shared by the whole game. Initialize starts
 * the service, tests the account and ends in RefreshSlot, which collects local and cloud metadata
 * and hands both to the handler Initialize stored. Download and upload first ask for confirmation,
 * then run their internal routine on the caller's component and refresh the slot again. The
 * service answers through callbacks that write into locals of the waiting routine, which reads
 * them after the co_await. Failures reach the player through the registered popup handler.
 */
#include "online/porting/MobileCloudManager.h"

#include "engine/base/Log.h"
#include "flow/SaveGameData.h"
#include "flow/SaveGameSerializer.h"
#include "flow/UserDataController.h"
#include "localization/LanguageManager.h"
#include "online/porting/MobileCloudPanel.h"

#include <fmt/format.h>

#include <chrono>
#include <memory>

namespace Brakk::Platform::Commons::Vusk::Cloud {

namespace {

using Service = ::Brakk::Vusk::CloudSaveManager;
using Code = Service::ResultCode;

// Lets each flow be started without a callback; calling an empty std::function would throw.
void Call(const MobileCloudManager::Callback& callback, bool value) {
    if (callback) callback(value);
}

// English stands in while there is no language manager or no loaded culture, so a save time can be
// formatted at any moment.
std::string CurrentLanguage() {
    if (auto* languages = Game::Localization::LanguageManager::Instance()) {
        if (const auto* culture = languages->CurrentlyLoadedCulture()) return culture->languageCode;
    }
    return "en";
}

// The culture's usual short date and long time.
std::string FormatSaveTime(Game::LocalTime time) {
    // Fractions of a second are floored away first, then the date is split off at midnight, which
    // leaves a clock value from 0:00:00 to 23:59:59.
    auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    auto day = std::chrono::floor<std::chrono::days>(seconds);
    std::chrono::year_month_day date{day};
    std::chrono::hh_mm_ss clock{seconds - day};
    int y = static_cast<int>(date.year());
    unsigned m = static_cast<unsigned>(date.month());
    unsigned d = static_cast<unsigned>(date.day());
    auto h = clock.hours().count();
    auto min = clock.minutes().count();
    auto s = clock.seconds().count();
    std::string language = CurrentLanguage();
    if (language == "de") return fmt::format("{:02}.{:02}.{:04} {:02}:{:02}:{:02}", d, m, y, h, min, s);
    if (language == "en") {
        // Twelve-hour clock: hour 0 gives 12 AM, 12 gives 12 PM and 15 gives 3 PM. Month and day
        // are not padded, so 7 March 2024 at 00:05:09 reads 3/7/2024 12:05:09 AM.
        auto h12 = h % 12 == 0 ? 12 : h % 12;
        return fmt::format("{}/{}/{:04} {}:{:02}:{:02} {}", m, d, y, h12, min, s, h < 12 ? "AM" : "PM");
    }
    // All languages other than German and English share this form, day first: 07/03/2024 00:05:09.
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", d, m, y, h, min, s);
}

Game::UserDataController* UserData() {
    return Game::UserDataController::Instance();
}

}  // namespace

// These names are stored with the slot as metadata keys and looked up again by the panel. Renaming
// one would hide that entry in slots uploaded earlier. A value outside the enum gives an empty
// name.
std::string_view MobileCloudManager::KeyName(MetaDataKey key) {
    switch (key) {
        case MetaDataKey::LAST_MODIFY:
            return "LAST_MODIFY";
        case MetaDataKey::TIME_PLAYED:
            return "TIME_PLAYED";
        case MetaDataKey::PERCENT_COMPLETION:
            return "PERCENT_COMPLETION";
        case MetaDataKey::COINS_GET:
            return "COINS_GET";
        case MetaDataKey::LAST_LEVEL_PLAYED:
            return "LAST_LEVEL_PLAYED";
    }
    return "";
}

// The pointer leads into the given map, so it holds only while that map lives and is not changed.
const std::string* MobileCloudManager::Find(const MetaDataMap& metaData, std::string_view key) {
    for (const auto& [name, value] : metaData) {
        if (name == key) return &value;
    }
    return nullptr;
}

std::string MobileCloudManager::GetLocalizedString(std::string_view key, std::string_view fallback) {
    if (auto* languages = Game::Localization::LanguageManager::Instance()) {
        std::optional<std::string> text = languages->GetTextValue(key);
        if (text && !text->empty()) return *text;
    }
    return std::string(fallback);
}

// The key and fallback set at the start remain in force for a result code the switch does not
// name. The text is looked up afterwards, in one place, and the native code follows on a second
// line.
std::string MobileCloudManager::ResultText(const Result& result) {
    std::string_view key = "CLOUD|ERROR|UnknowError";
    std::string_view fallback = "Unknow Error";
    switch (result.ResultCode) {
        case Code::SUCCESS:
            key = "GENERIC|Success", fallback = "Success";
            break;
        case Code::UNKNOWN_ERROR:
            key = "UI|Cloud|UnknownError", fallback = "Unknow Error";
            break;
        case Code::CANCELLED:
            key = "GENERIC|Cancel", fallback = "Cancelled";
            break;
        case Code::NOT_AUTHENTICATED:
            key = "UI|Cloud|NotAuthenticatedAndroid", fallback = "Not Authenticated";
            break;
        case Code::ACCOUNT_RESTRICTED:
            key = "UI|Cloud|AccountRestricted", fallback = "Account Restricted";
            break;
        case Code::PERMISSION_FAILURE:
            key = "UI|Cloud|PermissionFailure", fallback = "Permission Failure";
            break;
        case Code::CONFLICT:
            key = "UI|Cloud|Conflict", fallback = "Conflict";
            break;
        case Code::QUOTA_EXCEEDED:
            key = "UI|Cloud|QuotaExceeded", fallback = "Quota Exceeded";
            break;
        case Code::NETWORK_FAILURE:
            key = "UI|Cloud|NetworkFailure", fallback = "Network Failure";
            break;
        case Code::NETWORK_UNAVAILABLE:
            key = "UI|Cloud|NetworkUnavailable", fallback = "Network Unvailable";
            break;
        case Code::SERVER_ERROR:
            key = "UI|Cloud|ServerError", fallback = "Server Error";
            break;
        case Code::SERVICE_UNAVAILABLE:
            key = "UI|Cloud|ServiceUnavailable", fallback = "Service Unavailable";
            break;
    }
    // The cast to unsigned makes a negative native code print as its 32-bit pattern: -1 shows as
    // ERROR 0xFFFFFFFF.
    return GetLocalizedString(key, fallback) + "\nERROR 0x" +
           fmt::format("{:X}", static_cast<std::uint32_t>(result.NativeCode));
}

void MobileCloudManager::ShowErrorPopup(const Result& result) {
    if (popupHandler)
        popupHandler(
            ResultText(result), [](bool) {}, false);
}

// Meant for a status other than AVAILABLE, which Initialize tests first; any status not named here
// gets the general text.
void MobileCloudManager::ShowErrorPopup(AccountStatus status) {
    if (status == AccountStatus::NO_ACCOUNT)
        return ShowErrorPopup("CLOUD|ERROR|NotAuthenticated|ANDROID", "Not Authenticated");
    if (status == AccountStatus::RESTRICTED)
        return ShowErrorPopup("CLOUD|ERROR|AccountRestricted", "Account Restricted");
    ShowErrorPopup("CLOUD|ERROR|UnknowError", "Unknow Error");
}

void MobileCloudManager::ShowErrorPopup(std::string_view key, std::string_view fallback) {
    if (popupHandler)
        popupHandler(
            GetLocalizedString(key, fallback), [](bool) {}, false);
}

// The word is the fallback and not the key, so it shows only while the table has no confirmation
// text. Without a popup handler the answer callback is dropped, and the download or upload waiting
// for it does not start.
void MobileCloudManager::ShowConfimationPopup(std::string_view word, std::function<void(bool)> answer) {
    if (popupHandler)
        popupHandler(GetLocalizedString("UI|GENERIC|Confirmation", word), std::move(answer), true);
}

std::vector<std::uint8_t> MobileCloudManager::Serialyze(const Game::SaveGameData& save) {
    std::vector<std::byte> bytes = Game::SaveGameSerializer::SerializeToByteArray(save);
    // The serializer yields std::byte while the service takes std::uint8_t, so the bytes are
    // copied through a pointer cast. Pointers do not convert to std::uint8_t, so the braces below
    // pick the vector's range constructor.
    const auto* first = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return {first, first + bytes.size()};
}

// Turns a throwing deserializer into an empty result, so that a damaged cloud copy ends in
// DownloadInternal's error popup and not in an exception inside the routine.
std::optional<Game::SaveGameData> MobileCloudManager::Deserialyze(const std::vector<std::uint8_t>& bytes) {
    try {
        return Game::SaveGameSerializer::DeserializeFromByteArray(
            std::span(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
    } catch (const std::exception& error) {
        Engine::Log::Error("MobileCloudManager: the cloud data is no savegame ({0})", error.what());
        return std::nullopt;
    }
}

MobileCloudManager::MetaDataMap MobileCloudManager::ToMetaData(Game::SaveGameData& save) {
    MetaDataMap meta;
    // Must come before LastPlayedLevelName is read, and is the reason the save is not const.
    save.UpdateLastPlayedLevel();
    meta.emplace_back(KeyName(MetaDataKey::LAST_LEVEL_PLAYED), save.LastPlayedLevelName);
    std::int64_t coins = 0;
    // Adds up the best coin count of each level in 64 bits; levels with 30 and 45 coins give the
    // text 75.
    for (const auto& stats : save.GetAllLevelStats(false)) coins += stats.MaxCoinsAchieved();
    meta.emplace_back(KeyName(MetaDataKey::COINS_GET), std::to_string(coins));
    // Stored as finished text, so a cloud copy keeps the date form of the language that was active
    // at the upload.
    meta.emplace_back(KeyName(MetaDataKey::LAST_MODIFY), FormatSaveTime(save.SaveTime));
    return meta;
}

// Every callback handed to an awaited routine below is a named one, moved in: the compiler destroys a
// temporary argument of an awaited call twice.

Engine::Routine MobileCloudManager::GetLocalMetaSaveData_Async(std::function<void(MetaDataMap)> handler) {
    // Waits, without a limit, for user data to hold a savegame.
    while (true) {
        // Fetched anew on every pass, because the controller and its savegame may appear or be
        // replaced between frames.
        Game::UserDataController* userData = UserData();
        if (Game::SaveGameData* save = userData ? userData->CurrentSaveGameData() : nullptr) {
            if (handler) handler(ToMetaData(*save));
            break;
        }
        co_await Engine::NextFrame();
    }
    // Reached after the handler has run, so awaiting this routine takes at least one frame even
    // when a savegame is there at once.
    co_await Engine::NextFrame();
}

Engine::Routine MobileCloudManager::Initialize(Callback blockInput, MetaDataHandler metaDataHandler,
                                               Callback successHandler) {
    bool success = true;
    Call(blockInput, true);
    // Stored before the first step, so it stays in place even if this call fails, and later
    // RefreshSlot calls report to it.
    metaSaveGameRefreshHandler = std::move(metaDataHandler);
    Service& service = Service::Instance();
    // The service is started once. A failed start leaves the flag false, so the next Initialize
    // tries again.
    if (!cloudManagerInitialized) {
        // The captured local lives in the coroutine's frame, which stays alive across the
        // co_await, so the callback may write to it.
        std::function<void(Result)> onInit = [&success](const Result& result) {
            if (!result.IsSuccess()) {
                success = false;
                ShowErrorPopup(result);
            } else {
                cloudManagerInitialized = true;
            }
        };
        co_await service.InitAsync(maxSlotNumber, std::move(onInit));
    }
    if (!success) {
        Call(blockInput, false);
        Call(successHandler, false);
        co_return;
    }
    // Unlike the start of the service, the account is tested on every call, since its status can
    // change between two openings.
    std::function<void(Result, AccountStatus)> onStatus = [&success](const Result& result,
                                                                     AccountStatus status) {
        if (!result.IsSuccess()) {
            success = false;
            ShowErrorPopup(result);
        } else if (status != AccountStatus::AVAILABLE) {
            success = false;
            ShowErrorPopup(status);
        }
    };
    co_await service.GetAccountStatusAsync(std::move(onStatus));
    if (!success) {
        Call(blockInput, false);
        Call(successHandler, false);
        co_return;
    }
    Callback report = successHandler;
    if (!report) report = [](bool) {};
    // Here the success callback is called from inside RefreshSlot, before the input is released.
    // On the failures above, the release comes first.
    co_await RefreshSlot(std::move(report));
    Call(blockInput, false);
}

// The success callback is called once on each way out, with false if either the refresh or the
// metadata request failed.
Engine::Routine MobileCloudManager::RefreshSlot(Callback successHandler) {
    bool success = true;
    Service& service = Service::Instance();
    std::function<void(Result)> onRefresh = [&success](const Result& result) {
        if (!result.IsSuccess()) {
            success = false;
            ShowErrorPopup(result);
            Engine::Log::Info("CLOUD : Failed refreshing slot...");
        }
    };
    co_await service.RefreshAsync(std::move(onRefresh));
    if (!success) {
        Call(successHandler, false);
        co_return;
    }
    Engine::Log::Info("CLOUD : Succed refreshing slot...");
    MetaDataMap local;
    std::function<void(MetaDataMap)> onLocal = [&local](MetaDataMap meta) { local = std::move(meta); };
    // Waits until a local savegame exists; until then neither the metadata handler nor the success
    // callback is called.
    co_await GetLocalMetaSaveData_Async(std::move(onLocal));
    // The cloud half starts as none and stays so when the slot does not exist, which is no
    // failure: the handler then gets the local half alone.
    MetaSaveGame pair{local, std::nullopt};
    if (service.SlotExists(currentSlot)) {
        std::function<void(Result, int, std::optional<MetaDataMap>)> onMeta =
            [&success, &pair](const Result& result, int, std::optional<MetaDataMap> cloud) {
                if (!result.IsSuccess()) {
                    success = false;
                    ShowErrorPopup(result);
                } else {
                    pair.CloudMetaData = std::move(cloud);
                }
            };
        co_await service.GetSlotMetaDataAsync(currentSlot, std::move(onMeta));
    }
    // A failed metadata request skips the handler, so its receiver keeps what it had. On success
    // the handler runs before the success callback, which can therefore rely on the new data
    // having been delivered.
    if (success && metaSaveGameRefreshHandler) {
        // A copy: the handler may replace itself with a later Initialize.
        MetaDataHandler handler = metaSaveGameRefreshHandler;
        handler(pair);
    }
    Call(successHandler, success);
}

void MobileCloudManager::DownloadCloudData(Engine::Component& caller, Callback blockInput,
                                           UI::MobileCloudPanel* panel) {
    // The answer may come long after this call, when the caller or the panel is gone. Handles are
    // kept in place of pointers: without the caller nothing starts, without the panel the download
    // still runs.
    auto owner = caller.GetHandle<Engine::Component>();
    auto panelHandle = panel ? panel->GetHandle<UI::MobileCloudPanel>() : nullptr;
    ShowConfimationPopup("ConfirmationDownload",
                         [owner, blockInput = std::move(blockInput), panelHandle](bool yes) {
                             if (!yes) return;
                             if (Engine::Component* component = owner.Get())
                                 component->StartRoutine(DownloadInternal(blockInput, panelHandle.Get()));
                         });
}

Engine::Routine MobileCloudManager::DownloadInternal(Callback blockInput, UI::MobileCloudPanel* panel) {
    // Taken before the first co_await, because the raw pointer may no longer be valid once the
    // routine has been suspended.
    auto panelHandle = panel ? panel->GetHandle<UI::MobileCloudPanel>() : nullptr;
    Call(blockInput, true);
    Service& service = Service::Instance();
    // With no cloud slot there is nothing to fetch, and the flow ends without a message.
    if (!service.SlotExists(currentSlot)) {
        Call(blockInput, false);
        co_return;
    }
    bool success = true;
    std::optional<Service::Bytes> bytes;
    std::function<void(Result, int, std::optional<Service::Bytes>)> onData =
        [&success, &bytes](const Result& result, int, std::optional<Service::Bytes> data) {
            if (!result.IsSuccess()) {
                success = false;
                ShowErrorPopup(result);
            } else {
                bytes = std::move(data);
            }
        };
    co_await service.GetSlotDataAsync(currentSlot, std::move(onData));
    if (!success) {
        Call(blockInput, false);
        co_return;
    }
    // The refresh result is ignored on purpose: the bytes are already held, and a failed refresh
    // has shown its own popup.
    Callback ignore = [](bool) {};
    co_await RefreshSlot(std::move(ignore));

    // Only a savegame that holds level statistics replaces the player's; anything else (no bytes, no
    // record, a record without statistics) leaves the savegame and its file as they are.
    std::optional<Game::SaveGameData> downloaded = bytes ? Deserialyze(*bytes) : std::nullopt;
    Game::UserDataController* userData = UserData();
    if (!downloaded || downloaded->LevelStatsCount() == 0 || !userData) {
        Engine::Log::Error("MobileCloudManager: the cloud copy holds no savegame; nothing was changed");
        ShowErrorPopup("UI|Cloud|DownloadUnreadable",
                       "The cloud copy could not be read. Nothing was changed.");
        Call(blockInput, false);
        co_return;
    }
    // Set before saving, since SaveSaveGameData takes no argument and works on what the controller
    // holds.
    userData->SetCurrentSaveGameData(std::make_shared<Game::SaveGameData>(std::move(*downloaded)));
    userData->SaveSaveGameData();
    // The refresh above still reported the old savegame, so the panel's local side is updated
    // again from the record now in place.
    if (UI::MobileCloudPanel* shown = panelHandle.Get()) {
        if (Game::SaveGameData* save = userData->CurrentSaveGameData())
            shown->UpdateLocalDatas(ToMetaData(*save));
    }
    Call(blockInput, false);
}

void MobileCloudManager::UploadLocalData(Engine::Component& caller, Callback blockInput,
                                         UI::MobileCloudPanel* panel) {
    // Same pattern as DownloadCloudData: the caller's handle decides whether the upload starts,
    // the panel's handle only whether it is updated.
    auto owner = caller.GetHandle<Engine::Component>();
    auto panelHandle = panel ? panel->GetHandle<UI::MobileCloudPanel>() : nullptr;
    ShowConfimationPopup("ConfirmationUpload",
                         [owner, blockInput = std::move(blockInput), panelHandle](bool yes) {
                             if (!yes) return;
                             if (Engine::Component* component = owner.Get())
                                 component->StartRoutine(UploadInternal(blockInput, panelHandle.Get()));
                         });
}

Engine::Routine MobileCloudManager::UploadInternal(Callback blockInput, UI::MobileCloudPanel* panel) {
    auto panelHandle = panel ? panel->GetHandle<UI::MobileCloudPanel>() : nullptr;
    Call(blockInput, true);
    MetaDataMap meta;
    std::function<void(MetaDataMap)> onLocal = [&meta](MetaDataMap local) { meta = std::move(local); };
    co_await GetLocalMetaSaveData_Async(std::move(onLocal));
    // Looked up again after the wait, which ends a frame after the metadata was taken; the
    // savegame may have gone in between.
    Game::UserDataController* userData = UserData();
    Game::SaveGameData* save = userData ? userData->CurrentSaveGameData() : nullptr;
    Service& service = Service::Instance();
    if (!save || !service.Slots()) {
        ShowErrorPopup("UI|Cloud|UnknownError", "No online slot available");
        Call(blockInput, false);
        co_return;
    }
    std::vector<std::uint8_t> bytes;
    // The bytes are produced in full before the slot is touched, so an exception here leaves the
    // slot's metadata and data as they were.
    try {
        bytes = Serialyze(*save);
    } catch (const std::exception& error) {
        Engine::Log::Error("MobileCloudManager: the savegame cannot be written ({0})", error.what());
        ShowErrorPopup("UI|Cloud|UnknownError", "Unknow Error");
        Call(blockInput, false);
        co_return;
    }
    // Metadata and bytes are both set before SaveSlotAsync, so the saved slot describes the
    // savegame it holds.
    service.SetSlotMetaData(currentSlot, meta);
    service.SetSlotData(currentSlot, bytes);
    bool success = true;
    std::function<void(Result, int)> onSaved = [&success](const Result& result, int) {
        if (!result.IsSuccess()) {
            success = false;
            ShowErrorPopup(result);
        }
    };
    co_await service.SaveSlotAsync(currentSlot, std::move(onSaved));
    if (!success) {
        Call(blockInput, false);
        co_return;
    }
    Callback ignore = [](bool) {};
    co_await RefreshSlot(std::move(ignore));
    // Shows the metadata just uploaded, so the cloud side is up to date even if the refresh
    // failed.
    if (UI::MobileCloudPanel* shown = panelHandle.Get()) shown->UpdateCloudDatas(meta);
    Call(blockInput, false);
}

// Clearing the flag makes the next Initialize start the service again. The service itself is not
// touched here.
void MobileCloudManager::Reset() {
    popupHandler = nullptr;
    popupOwner = nullptr;
    metaSaveGameRefreshHandler = nullptr;
    cloudManagerInitialized = false;
    currentSlot = 0;
    maxSlotNumber = 1;
}

}  // namespace Brakk::Platform::Commons::Vusk::Cloud
