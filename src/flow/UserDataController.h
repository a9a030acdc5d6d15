#pragma once
// The player's settings and savegame for the whole run. It waits until the platform host is ready (or
// its start failed, or the loading time-out passed), loads both files, creates and upgrades the savegame,
// records every finished level, keeps the season locks in step with the savegame, records completed
// tutorials, triggers the achievements after a won level and offers the two reset prompts.
//
// When the platform was not ready in time, the run goes on in memory: nothing is read, written or
// deleted for the rest of the run, so a late start can never replace the savegame that was not loaded.

#include "flow/Achievements.h"
#include "flow/GameOptions.h"
#include "flow/LevelSet.h"
#include "flow/SaveGameData.h"

#include "logic/services/LogicServices.h"
#include "platform/NotificationUi.h"

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Brakk::Game {

class PlatformController;

class UserDataController : public Engine::Component, public Logic::IUserData {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("dontDestroyOnLoad", &UserDataController::mDontDestroyOnLoad);
        f.Field("activeAtLaunch", &UserDataController::mActiveAtLaunch);
        f.Field("levelSetSequence", &UserDataController::mLevelSetSequence);
        f.Field("resetOptionsPromptTitleKey", &UserDataController::mResetOptionsPromptTitleKey);
        f.Field("resetOptionsPromptBodyKey", &UserDataController::mResetOptionsPromptBodyKey);
        f.Field("resetSaveGamesPromptTitleKey", &UserDataController::mResetSaveGamesPromptTitleKey);
        f.Field("resetSaveGamesPromptBodyKey", &UserDataController::mResetSaveGamesPromptBodyKey);
    }

    // Raised whenever the current settings are replaced.
    Engine::Event<GameOptions*> OnGameOptionsChanged;

    UserDataController();
    ~UserDataController() override;

    static UserDataController* Instance();
    static bool HasInstance() { return sInstance != nullptr; }

    LevelSetSequence* GetLevelSetSequence() const { return mLevelSetSequence.get(); }
    void SetLevelSetSequence(std::shared_ptr<LevelSetSequence> sequence) {
        mLevelSetSequence = std::move(sequence);
    }
    void SetActiveAtLaunch(bool active) { mActiveAtLaunch = active; }
    void SetDontDestroyOnLoad(bool keep) { mDontDestroyOnLoad = keep; }

    GameOptions& CurrentOptions() const { return *mCurrentOptions; }
    void SetCurrentOptions(std::shared_ptr<GameOptions> options);
    SaveGameData* CurrentSaveGameData() const { return mCurrentSaveGameData.get(); }
    void SetCurrentSaveGameData(std::shared_ptr<SaveGameData> data);

    bool IsLoadingFinished() const { return mIsOptionsLoadingFinished && mIsSaveGameLoadingFinished; }
    void ResetLoadingFinished();
    // Whether what is recorded reaches the files.
    bool IsSaveDataPersistent() const;
    // Whether the run went on in memory after the platform was not ready in time.
    bool IsRunningInMemory() const { return mRunningInMemory; }
    void Activate() { SetEnabled(true); }

    void LoadGameOptions();
    void LoadSaveGameData();
    // After a user switch: both files again, or the in-memory state when they cannot be reached.
    void ReloadUserData();

    void SaveGameOptions();
    void SaveGameOptions(const GameOptions& options);
    void SaveSaveGameData();
    void SaveSaveGameData(SaveGameData& data);
    void ResetGameOptions();
    void ResetSaveGameData();

    // Records a finished level (won, or lost or abandoned with `success` off).
    void ApplyGameEndScore(LevelRoot& level, const GameScore& score, bool success) override;
    void RefreshLevelSetLocks();
    void CheckAndUnlockAchievements();

    bool IsFirstLevelCompleted() const;
    bool IsLastLevelCompleted() const;
    // Whether the savegame holds at least `availableTutorials` distinct completed tutorials.
    bool AreAllTutorialsCompleted(int availableTutorials) const;
    bool CheckTutorialCompleted(TutorialID id, bool setCompleted) override;
    void ClearCompletedTutorials();
    const PlayedLevelStats* GetPlayedLevelStats(std::string_view levelName) const;
    int CalcCoinsToUnlockLevelSet(const LevelSet* season) const;
    void DumpLevelSetLocks() const;

    // Warning boxes whose Ok resets the settings or the savegame, owned by the panel that asks (a panel
    // component of the UI, or none); `handler` runs after the own one.
    std::shared_ptr<Platform::Commons::IMessageBox> DisplayResetOptionsPrompt(
        Engine::Component* ownerPanel, Platform::Commons::MessageBoxHandler handler = {});
    std::shared_ptr<Platform::Commons::IMessageBox> DisplayResetSaveGamesPrompt(
        Engine::Component* ownerPanel, Platform::Commons::MessageBoxHandler handler = {});

    // A new savegame with empty stats for every level of the sequence, in sequence order.
    std::shared_ptr<SaveGameData> CreateDefaultSaveGame() const;

    // IUserData.
    bool AutoTrickCam() const override { return mCurrentOptions->AutoTrickCam; }
    int TutorialLevel() const override { return mCurrentOptions->TutorialLevel; }
    // Whether `levelName` is the last level of the season sequence (where the outro follows).
    bool IsLastLevel(std::string_view levelName) const override;
    bool HasWatchedOutro() const override;
    // Records that the outro was seen, and keeps it.
    void SetWatchedOutro() override;
    void OnLevelLogicStarted(std::string_view presenceKey) override;

  protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

  private:
    Engine::Routine WaitForPlatformAndLoad();
    void HandleOptionsLoaded(std::shared_ptr<GameOptions> options);
    void HandleSaveGameLoaded(const std::shared_ptr<SaveGameData>& loaded);
    void GoOnInMemory();
    std::shared_ptr<Platform::Commons::IMessageBox> DisplayResetPrompt(
        const std::string& titleKey, const std::string& bodyKey, bool options, Engine::Component* ownerPanel,
        Platform::Commons::MessageBoxHandler handler);
    bool IsSeasonSolved(const LevelSet* season) const;
    bool IsLevelSolved(std::string_view levelName) const;
    void TriggerAchievement(AchievementShort achievement);

    static inline UserDataController* sInstance = nullptr;

    bool mDontDestroyOnLoad = true;
    bool mActiveAtLaunch = true;
    std::shared_ptr<LevelSetSequence> mLevelSetSequence;
    std::string mResetOptionsPromptTitleKey = "UI|MessageBox|ResetOptionsTitle";
    std::string mResetOptionsPromptBodyKey = "UI|MessageBox|ResetOptionsBody";
    std::string mResetSaveGamesPromptTitleKey = "UI|MessageBox|ResetSaveGamesTitle";
    std::string mResetSaveGamesPromptBodyKey = "UI|MessageBox|ResetSaveGamesBody";

    std::shared_ptr<GameOptions> mCurrentOptions = std::make_shared<GameOptions>();
    std::shared_ptr<SaveGameData> mCurrentSaveGameData;
    bool mIsOptionsLoadingFinished = false;
    bool mIsSaveGameLoadingFinished = false;
    bool mRunningInMemory = false;
    bool mValid = false;
    std::vector<TutorialID> mSessionCompletedTutorials;
};

}  // namespace Brakk::Game
