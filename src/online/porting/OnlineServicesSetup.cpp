/*
 * Connects the online layer to the rest of the game and takes it down again. Installing hands the
 * lower layers and the menu a set of functions that look the managers up when called, so those
 * layers need no direct dependency on them. Shutting down stops the service, clears the same hooks
 * and then resets the managers and the framework beneath them, so that a later game in the process
 * can start afresh.
 */
#include "online/porting/OnlineServicesSetup.h"

#include "engine/scene/Registry.h"
#include "flow/input/InputController.h"
#include "online/bridge/Framework.h"
#include "online/bridge/NativeMessageHandler.h"
#include "online/content/AssetBundleManager.h"
#include "online/content/DLCUtil.h"
#include "online/content/ResourceUtil.h"
#include "online/native/ServiceControl.h"
#include "online/porting/Achievements.h"
#include "online/porting/MobileAchievementManager.h"
#include "online/porting/MobileCloudManager.h"
#include "online/porting/MobileCloudPanel.h"
#include "online/porting/MobileFrameworkManager.h"
#include "online/services/CloudSaveManager.h"
#include "online/services/ExpansionFileManager.h"
#include "online/services/UserManager.h"
#include "ui/screens/MenuScreen.h"

namespace Brakk::Platform::Commons::Vusk {

void RegisterOnlineTypes(Engine::Registry& registry) {
    registry.RegisterComponent<MobileFrameworkManager>("Brakk.Platform.Commons.Vusk.MobileFrameworkManager");
    registry.RegisterComponent<Cloud::UI::MobileCloudPanel>(
        "Brakk.Platform.Commons.Vusk.Cloud.UI.MobileCloudPanel");
    registry.RegisterComponent<Cloud::UI::MetaDataDisplay>(
        "Brakk.Platform.Commons.Vusk.Cloud.UI.MetaDataDisplay");
}

void InstallOnlineServices() {
    // Nothing is looked up while installing. The manager is searched for when the provider is
    // called, so this can run before the scene that holds it is loaded; a call with no such
    // component in the loaded scenes ends in Instance()'s runtime_error.
    OnlineServices::SetMobileServicesProvider(
        []() -> IMobileServices* { return &MobileFrameworkManager::Instance(); });
    OnlineServices::SetAchievementStorageProvider(
        []() -> std::shared_ptr<IAchievementStorage> { return MobileAchievementManager::SharedInstance(); });
    OnlineServices::SetAchievementSystemFactory([](std::shared_ptr<IAchievementStorage> storage,
                                                   std::shared_ptr<ISavegameStorage> savegames) {
        return std::make_shared<Achievements::AchievementSystem>(std::move(storage), std::move(savegames));
    });
    Game::UI::MenuScreen::SetAchievementsButtonHandler(
        [] { MobileAchievementManager::Instance().OnAchievementButtonPressed(); });
    // The service's achievements screen takes its input straight from the window system.
    MobileAchievementManager::SetInputDevicesSwitch(
        [](bool enable) { Game::InputController::EnableCurrentInputDevice(enable); });
}

OnlineService::ServiceSettings LocalServiceSettings(std::filesystem::path folder, std::string playerName) {
    OnlineService::ServiceSettings settings;
    settings.folder = std::move(folder);
    // An empty name leaves the default of ServiceSettings in place.
    if (!playerName.empty()) settings.playerName = std::move(playerName);
    const auto& rows = Achievements::AchievementTable();
    const auto& remote = MobileAchievementManager::RemoteIdentifiers();
    // The two tables are matched by position, so their order must agree: identifier 0 gets the
    // text of row 0. The loop stops at the shorter one; with 3 rows and 2 identifiers, the third
    // row gets no title. A repeated identifier keeps the text of its last row.
    for (std::size_t i = 0; i < rows.size() && i < remote.size(); ++i)
        settings.achievementTitles[remote[i]] = rows[i].displayText;
    return settings;
}

void ShutdownOnlineServices() {
    // The library first, so that no answer arrives while the rest is taken down.
    OnlineService::ServiceControl::Shutdown();
    // Then what the start installed for the layers below: a later game of the process starts without
    // the online services until it installs them itself, not with handles into this one's managers.
    OnlineServices::SetMobileServicesProvider(nullptr);
    // Each hook set in InstallOnlineServices has its null here; one added there needs a matching
    // line in this block.
    OnlineServices::SetAchievementStorageProvider(nullptr);
    OnlineServices::SetAchievementSystemFactory(nullptr);
    Game::UI::MenuScreen::SetAchievementsButtonHandler(nullptr);
    MobileAchievementManager::SetInputDevicesSwitch(nullptr);
    MobileAchievementManager::Reset();
    Cloud::MobileCloudManager::Reset();
    // This only forgets the handle and does not destroy the component, which belongs to its scene.
    // The next Instance() call searches again and starts StartUp on what it finds.
    MobileFrameworkManager::ResetInstance();
    // Clears the initialised mark, so the next client start takes the full path again instead of
    // the sign-in alone.
    MobileOnlineManager::Reset();
    ::Brakk::Vusk::UserManager::Instance().Reset();
    ::Brakk::Vusk::CloudSaveManager::Instance().Reset();
    ::Brakk::Vusk::Android::ExpansionFileManager::Instance().Reset();
    ::Brakk::Vusk::LambdaReceiver::Reset();
    ::Brakk::Vusk::Framework::Reset();
    ::Brakk::Vusk::NativeMessageHandler::Reset();
    namespace Content = ::Brakk::Vusk::ContentManagement::AssetBundles;
    Content::ResourceUtil::DisposeQueue();
    Content::AssetBundleManager::Reset();
    Content::BundleContent::Reset();
    Content::DLCUtil::Reset();
}

}  // namespace Brakk::Platform::Commons::Vusk
