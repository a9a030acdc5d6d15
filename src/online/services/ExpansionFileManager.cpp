/*
 * Runs the library's check of the expansion files and reports its end to one waiting caller. Init
 * registers the manager for messages and passes on the settings; a check then stores its handler,
 * which OnNativeMessageReceived calls when the finish message arrives. The stored handler doubles
 * as the mark that a check is running.
 */
#include "online/services/ExpansionFileManager.h"

#include "engine/base/Log.h"
#include "online/bridge/NativeMessageHandler.h"
#include "online/content/RuntimeSettings.h"
#include "online/native/NativeApi.h"

#include <memory>

namespace Brakk::Vusk::Android {

ExpansionFileManager& ExpansionFileManager::Instance() {
    static ExpansionFileManager instance;
    return instance;
}

void ExpansionFileManager::Init(bool usePlayServices, int mainObbVersion, int patchObbVersion) {
    if (mInitialized) return;
    mReceiverIdentifier = NativeMessageHandler::RegisterMessageReceiver(this);
    ExpansionFileManager_init(mReceiverIdentifier, usePlayServices ? 1 : 0, mainObbVersion, patchObbVersion);
    mInitialized = true;
}

void ExpansionFileManager::CheckExpansionFiles(std::function<void()> handler) {
    if (mCurrentHandler) {
        Engine::Log::Warning("Check already running!");
        return;
    }
    // An empty handler is replaced by one that does nothing. Left empty, it would not mark the
    // check as running.
    mCurrentHandler = handler ? std::move(handler) : [] {};
    ExpansionFileManager_checkExpansionFiles();
}

Engine::Routine ExpansionFileManager::CheckExpansionFiles() {
    // Shared with the callback, so the flag stays valid even if the routine is gone before the
    // check ends.
    auto done = std::make_shared<bool>(false);
    CheckExpansionFiles([done] { *done = true; });
    while (!*done) co_await Engine::NextFrame();
}

void ExpansionFileManager::OnNativeMessageReceived(int callbackMethod, const std::string&,
                                                   const NativeArguments&, const NativeData&) {
    if (callbackMethod != static_cast<int>(CallbackMethod::CALLBACK_FIRE_ON_CHECK_EXPANSION_FILES_FINISHED))
        return;
    if (!mCurrentHandler) {
        Engine::Log::Error("Permission Check finished but no handler found!");
        return;
    }
    // Taken out and cleared before the call, so that the handler may itself start the next check.
    auto handler = std::move(mCurrentHandler);
    mCurrentHandler = nullptr;
    handler();
}

void ExpansionFileManager::Reset() {
    mInitialized = false;
    mReceiverIdentifier = -1;
    mCurrentHandler = nullptr;
}

void ExpansionFileManagerExtensions::Init(ExpansionFileManager& manager) {
    using ContentManagement::Platforms::Android::RuntimeSettingsAndroid;
    manager.Init(RuntimeSettingsAndroid::UseGooglePlayServices(),
                 RuntimeSettingsAndroid::MainObbFileVersion(), RuntimeSettingsAndroid::PatchObbFileVersion());
}

}  // namespace Brakk::Vusk::Android
