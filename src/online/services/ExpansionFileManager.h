#pragma once
// The framework's manager of the expansion files: hands their settings to the service library and runs
// its check, whose end comes back as message 0.

#include "engine/scene/Routine.h"
#include "online/bridge/NativeMessage.h"

#include <functional>

namespace Brakk::Vusk::Android {

class ExpansionFileManager : public INativeMessageReceiver {
  public:
    enum class CallbackMethod : int { CALLBACK_FIRE_ON_CHECK_EXPANSION_FILES_FINISHED = 0 };

    static ExpansionFileManager& Instance();

    // Starts the library's module once.
    void Init(bool usePlayServices, int mainObbVersion, int patchObbVersion);
    // Starts a check; `handler` is called when it ends. Refused with a warning while one runs.
    void CheckExpansionFiles(std::function<void()> handler);
    // A routine that starts a check and ends when the check has ended.
    Engine::Routine CheckExpansionFiles();

    bool IsInitialized() const { return mInitialized; }
    int ReceiverIdentifier() const { return mReceiverIdentifier; }
    void OnNativeMessageReceived(int callbackMethod, const std::string& moduleIdentifier,
                                 const NativeArguments& messageArguments,
                                 const NativeData& binaryData) override;

    // Back to not started (the end of a run, and tests).
    void Reset();

  private:
    bool mInitialized = false;
    int mReceiverIdentifier = -1;
    std::function<void()> mCurrentHandler;
};

class ExpansionFileManagerExtensions {
  public:
    // Starts the manager with the generated Android settings.
    static void Init(ExpansionFileManager& manager);
};

}  // namespace Brakk::Vusk::Android
