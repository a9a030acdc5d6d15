/*
 * Holds the current settings and savegame for the running game and passes them to and from the
 * files of PlatformController. At start a routine waits for that host, then loads both, or carries
 * on in memory if the host is not ready in time. A loaded savegame is upgraded against the level
 * sequence before use. Season locks are derived from the savegame's coins and scores, so replacing
 * the savegame or storing a level result is followed by a refresh of the locks. Achievements read
 * those locks and are checked last.
 */
#include "flow/UserDataController.h"

#include "flow/PlatformController.h"
#include "flow/PromptTexts.h"
#include "flow/SaveGameUpgrade.h"

#include "core/StringExtensions.h"

#include "localization/LanguageManager.h"
#include "logic/controller/LogicController.h"
#include "logic/score/GameScore.h"
#include "world/level/LevelRoot.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

#include <algorithm>

namespace Brakk::Game {

using namespace Platform::Commons;
using Platform::Promises::IPromise;

namespace {
using Prompts::ButtonText;
using Prompts::PromptText;

// Looked up anew on each use and null while there is no host, so callers check it.
PlatformController* Host() {
    return PlatformController::Instance();
}

}  // namespace

UserDataController::UserDataController() = default;
UserDataController::~UserDataController() = default;

// Finds the controller in the engine on first use and remembers it, so it can be called before
// OnCreated has run. While nothing is found, the next call searches again.
UserDataController* UserDataController::Instance() {
    if (sInstance) return sInstance;
    if (Engine::Engine* engine = Engine::Engine::Current())
        sInstance = engine->FindFirst<UserDataController>(true);
    return sInstance;
}

// Only one controller survives: the one Instance() finds. A second one, or one without a level
// sequence, leaves before mValid is set, which keeps OnStarted from loading and OnDestroyed from
// touching the logic services.
void UserDataController::OnCreated() {
    if (!sInstance) Instance();
    if (sInstance != this) {
        // Switched off now and gone at the end of the frame: the engine is still inside this hook.
        GetNode().SetActive(false);
        GetEngine().Destroy(&GetNode());
        return;
    }
    if (!mLevelSetSequence) {
        Engine::Log::Error(
            "UserDataController: no LevelSetSequence assigned, disabling UserDataController ...");
        GetNode().SetActive(false);
        return;
    }
    mValid = true;
    // Gives the game usable options before loading has finished. SetCurrentOptions ignores null,
    // so it can't take them away again.
    mCurrentOptions = std::make_shared<GameOptions>();
    if (mDontDestroyOnLoad) GetEngine().Scenes().KeepAcrossLoads(GetNode().Root());
    mSessionCompletedTutorials.clear();
    Logic::LogicServices::Of(GetEngine()).SetUserData(this);
    SetEnabled(mActiveAtLaunch);
}

void UserDataController::OnStarted() {
    if (mValid) StartRoutine(WaitForPlatformAndLoad());
}

// Withdraws only what still points to this object, so a discarded duplicate does not unhook the
// controller in use.
void UserDataController::OnDestroyed() {
    if (sInstance == this) sInstance = nullptr;
    if (mValid) {
        Logic::LogicServices& services = Logic::LogicServices::Of(GetEngine());
        if (services.UserData() == this) services.SetUserData(nullptr);
    }
}

// Runs across frames until the host is ready, has failed to start or has used up its time, then
// picks loading or memory-only mode. Real time is used for the deadline.
Engine::Routine UserDataController::WaitForPlatformAndLoad() {
    // With no host present, one is added to this node and given a frame before the waiting starts.
    if (!Host()) {
        GetNode().AddComponent<PlatformController>();
        co_await Engine::EndOfFrame();
    }
    Engine::Log::Info("UserDataController: waiting for PlatformController.IsReady...");
    const Engine::Time& time = GetEngine().GetTime();
    const double started = time.RealNowPrecise();
    const double deadline = started + PlatformController::LoadingTimeout();
    // True for success, failure and timeout alike, which is why the platform is asked once more
    // after the wait.
    auto done = [&time, deadline] {
        PlatformController* host = Host();
        return (host && (host->IsReady() || host->HasStartFailed())) || time.RealNowPrecise() > deadline;
    };
    // Looked at again at the end of each frame, after all that may make the host ready in that frame has
    // run: the end of the frame that finds it ready is the end waited for.
    if (done()) {
        co_await Engine::EndOfFrame();
    } else {
        do {
            co_await Engine::EndOfFrame();
        } while (!done());
    }
    Engine::Log::Info("UserDataController: done waiting for PlatformController.IsReady...");
    if (PlatformController::IsPlatformReady()) {
        Engine::Log::Info("UserDataController: PlatformController.IsReady after {0} secs... ",
                          time.RealNowPrecise() - started);
        LoadGameOptions();
        LoadSaveGameData();
    } else {
        GoOnInMemory();
    }
}

// Used when the platform can't serve the files. Both finished flags are set although nothing was
// loaded, so that code waiting for the end of loading can go on.
void UserDataController::GoOnInMemory() {
    Engine::Log::Warning(
        "UserDataController: PlatformController.IsReady timeout or no storage\n. Game options and savegames "
        "will NOT be preserved...");
    // LoadGameOptions checks this and keeps the current options from now on, even if a host turns
    // up later.
    mRunningInMemory = true;
    // A host that becomes ready later must not write over files that were never read.
    if (PlatformController* host = Host()) host->HoldBackUserFiles();
    mIsOptionsLoadingFinished = true;
    mIsSaveGameLoadingFinished = true;
}

void UserDataController::SetCurrentOptions(std::shared_ptr<GameOptions> options) {
    if (!options) return;
    mCurrentOptions = std::move(options);
    // Raised after the new record is in place, so a listener that asks for the current options
    // gets the new ones.
    OnGameOptionsChanged.Raise(mCurrentOptions.get());
}

// Null is accepted here, unlike for the options; the locks then stay as they were, because the
// refresh needs a savegame.
void UserDataController::SetCurrentSaveGameData(std::shared_ptr<SaveGameData> data) {
    mCurrentSaveGameData = std::move(data);
    RefreshLevelSetLocks();
}

void UserDataController::ResetLoadingFinished() {
    mIsOptionsLoadingFinished = false;
    mIsSaveGameLoadingFinished = false;
    Engine::Log::Info("UserDataController: reset isLoadingFinished ... ");
}

bool UserDataController::IsSaveDataPersistent() const {
    return PlatformController::IsPlatformReady();
}

void UserDataController::LoadGameOptions() {
    mIsOptionsLoadingFinished = false;
    PlatformController* host = Host();
    if (!host || mRunningInMemory) {
        mIsOptionsLoadingFinished = true;
        return;
    }
    auto loaded = host->Settings().LoadOptions();
    // Either handler ends in HandleOptionsLoaded, which publishes the record and sets the finished
    // flag.
    loaded->Then([this](IPromise<std::shared_ptr<GameOptions>>& done) { HandleOptionsLoaded(done.Value()); });
    loaded->OnError([this](IPromise<std::shared_ptr<GameOptions>>&) {
        Engine::Log::Warning("UserDataController: No settings found. Using default options.");
        HandleOptionsLoaded(std::make_shared<GameOptions>());
    });
}

void UserDataController::HandleOptionsLoaded(std::shared_ptr<GameOptions> options) {
    if (!options) return;
    // Both adjustments override what the file says and come before SetCurrentOptions, so listeners
    // never see the stored values. They are not written back here.
    if (options->LanguageCode == "hi") options->LanguageCode = Localization::LanguageManager::DefaultLanguage;
    options->AllowHUDScaling = true;
    SetCurrentOptions(std::move(options));
    mIsOptionsLoadingFinished = true;
    Engine::Log::Info("UserDataController: GameOptions loaded...");
}

// Has three ways out: no ready host, an existing file that is loaded through its promise, or no
// file, in which case a default game is created and saved at once.
void UserDataController::LoadSaveGameData() {
    PlatformController* host = Host();
    if (!host || !host->IsReady()) {
        // In memory there is nothing to load; the run goes on with what it has.
        if (mRunningInMemory) mIsSaveGameLoadingFinished = true;
        return;
    }
    if (host->Savegames().DoesSaveGameExist()) {
        mIsSaveGameLoadingFinished = false;
        auto loaded = host->Savegames().LoadSaveGame();
        // The file was reported as present, but loading can still decline with a null promise.
        // That is handled like an unreadable savegame, so the finished flag still gets set.
        if (!loaded) {
            HandleSaveGameLoaded(nullptr);
            return;
        }
        loaded->Then(
            [this](IPromise<std::shared_ptr<SaveGameData>>& done) { HandleSaveGameLoaded(done.Value()); });
        loaded->OnError([this](IPromise<std::shared_ptr<SaveGameData>>&) { HandleSaveGameLoaded(nullptr); });
        return;
    }
    // A new record already has the current version and the stats of the whole sequence, so it
    // needs no upgrade.
    mCurrentSaveGameData = CreateDefaultSaveGame();
    host->Savegames().SaveSaveGame(*mCurrentSaveGameData);
    RefreshLevelSetLocks();
    mIsSaveGameLoadingFinished = true;
}

// Takes over a loaded record, or a default one in its place, and brings it up to date. The file is
// written only if the record is new or its version differs; otherwise it stays untouched.
void UserDataController::HandleSaveGameLoaded(const std::shared_ptr<SaveGameData>& loaded) {
    bool mustWrite = false;
    // A record without level stats counts as no savegame and is replaced by a default one.
    if (loaded && loaded->LevelStatsCount() > 0) {
        mCurrentSaveGameData = loaded;
    } else {
        Engine::Log::Info("UserDataController: new default SaveGameData created");
        mCurrentSaveGameData = CreateDefaultSaveGame();
        mustWrite = true;
    }
    // A freshly made record tells the current version, so the number is kept in one place.
    const std::int32_t newVersion = SaveGameData().Version;
    // Must be compared before the upgrade, which changes Version. A newer version counts as
    // different too: it is relabelled and written.
    if (mCurrentSaveGameData->Version != newVersion) {
        Engine::Log::Info("UserDataController: upgrading SaveGameData version V{0} -> V{1}",
                          mCurrentSaveGameData->Version, newVersion);
        mustWrite = true;
    }
    std::vector<SeasonLevels> seasons = mLevelSetSequence->ToSeasonLevels();
    mCurrentSaveGameData = UpgradeSaveGameData(mCurrentSaveGameData, newVersion, seasons);
    if (mustWrite) {
        if (PlatformController* host = Host()) host->Savegames().SaveSaveGame(*mCurrentSaveGameData);
    }
    // The locks come before the finished flag, so code that waits for the flag finds them matching
    // the loaded savegame.
    RefreshLevelSetLocks();
    mIsSaveGameLoadingFinished = true;
    Engine::Log::Info("UserDataController: loaded SaveGameData '{0}'",
                      loaded ? loaded->PlayerName : "<NULL>");
}

void UserDataController::ReloadUserData() {
    LoadGameOptions();
    LoadSaveGameData();
    // Without a ready host LoadSaveGameData may return with loading unfinished; this ends the
    // wait. On a ready platform a pending load is left to its handlers.
    if (!IsLoadingFinished() && !PlatformController::IsPlatformReady()) GoOnInMemory();
}

// Enters stats for the levels of the sequence, so that HandleSaveGameLoaded, which rejects records
// without stats, accepts the saved file next time. Without a sequence the record stays empty.
std::shared_ptr<SaveGameData> UserDataController::CreateDefaultSaveGame() const {
    auto data = std::make_shared<SaveGameData>();
    std::vector<PlayedLevelStats> stats;
    if (mLevelSetSequence) {
        for (std::string& name : mLevelSetSequence->GetAllLevelNames()) stats.emplace_back(std::move(name));
    }
    data->SetAllLevelStats(std::move(stats));
    return data;
}

void UserDataController::SaveGameOptions() {
    if (mCurrentOptions) SaveGameOptions(*mCurrentOptions);
}

void UserDataController::SaveGameOptions(const GameOptions& options) {
    PlatformController* host = Host();
    if (!host) return;
    host->Settings().SaveOptions(
        &options, [] { Engine::Log::Info("UserDataController: GameOptions saved successfully..."); });
}

void UserDataController::SaveSaveGameData() {
    if (mCurrentSaveGameData) SaveSaveGameData(*mCurrentSaveGameData);
}

// Takes a changeable record because saving sets its save time and last played level.
void UserDataController::SaveSaveGameData(SaveGameData& data) {
    PlatformController* host = Host();
    if (!host) return;
    host->Savegames().SaveSaveGame(
        data, [] { Engine::Log::Info("UserDataController: SaveGameData saved successfully..."); });
}

void UserDataController::ResetGameOptions() {
    SetCurrentOptions(std::make_shared<GameOptions>());
    PlatformController::Links().ResetScreenMode();
    if (PlatformController* host = Host()) {
        // Deleted before saving: once the delete succeeds, it lifts a hold on an unreadable
        // settings file, which would otherwise block the write.
        host->Settings().DeleteOptions();
        SaveGameOptions();
    }
}

// The game in memory is replaced and its locks refreshed even without a host. The file is deleted
// before the new game is saved, as with the options, so that a hold can be lifted.
void UserDataController::ResetSaveGameData() {
    mCurrentSaveGameData = CreateDefaultSaveGame();
    RefreshLevelSetLocks();
    if (PlatformController* host = Host()) {
        host->Savegames().DeleteSaveGame();
        SaveSaveGameData();
    }
}

// Records the end of one game, won or lost, in the order the later steps need: stats into the
// savegame, savegame to the file, locks from the savegame, achievements from the locks.
void UserDataController::ApplyGameEndScore(LevelRoot& level, const GameScore& score, bool success) {
    // Makes sure there is a savegame to write into; the lines below use it without a check.
    if (!mCurrentSaveGameData) ResetSaveGameData();
    const std::string& levelName = level.LevelName();
    // Works on a copy of the stored stats, or on new ones for a level not seen before. The
    // savegame changes only when SetPlayedLevelData puts the copy back.
    PlayedLevelStats stats = [&] {
        const PlayedLevelStats* stored = mCurrentSaveGameData->GetPlayedLevelData(levelName);
        return stored ? *stored : PlayedLevelStats(levelName);
    }();
    // Score and time are counted in ticks and need the length of one in seconds, for example 0.02
    // at 50 ticks a second. The default rate serves when no logic controller exists.
    float tickLength = 1.0f / Logic::LogicController::DefaultLogicTickRate;
    if (Logic::LogicController* logic = Logic::LogicServices::Of(GetEngine()).Controller())
        tickLength = logic->LogicTickLength();

    // A lost game still counts as played and updates the last played time; the solved count,
    // perfect count and best values are for won games.
    stats.IncreaseTimesPlayed();
    if (success) {
        stats.IncreaseTimesSolved();
        if (score.HasAchievedPerfect()) stats.IncreaseTimesPerfect();
        stats.SetMaxCoinsAchieved(score.CoinCount());
        stats.SetMaxScoreAchieved(score.TotalScore(tickLength));
        stats.SetMinSolveTime(score.GameTimeSeconds(tickLength));
    }
    stats.SetLastPlayedTime(LocalNow());
    mCurrentSaveGameData->SetPlayedLevelData(stats);
    SaveSaveGameData();
    RefreshLevelSetLocks();
    if (success) CheckAndUnlockAchievements();
}

// Walks the seasons from the first and lets the results of one decide the lock of the next.
// Without a savegame, a sequence or a first season nothing changes.
void UserDataController::RefreshLevelSetLocks() {
    if (!mCurrentSaveGameData || !mLevelSetSequence) return;
    LevelSet* first = mLevelSetSequence->FirstSeason();
    if (!first) return;
    // No season comes before the first, so nothing in the walk would unlock it.
    first->SetIsUnlocked(true);
    const LevelSet* second = mLevelSetSequence->SecondSeason();
    // The chain follows each season's next one; a chain that loops is walked once.
    std::vector<const LevelSet*> seen;
    for (LevelSet* season = first; season && std::ranges::find(seen, season) == seen.end();
         season = season->NextLevelSet()) {
        seen.push_back(season);
        // The sums start at zero for each season: coins from earlier seasons don't count towards
        // the next lock.
        std::int32_t coins = 0, score = 0;
        std::vector<std::string> names = season->LevelNames();
        mCurrentSaveGameData->GetCoinsAndScoreSumsForLevels(coins, score, names);
        // The upgrade's bonus counts as second-season coins and so helps to open the season after
        // it: 43 collected plus 17 makes 60.
        if (season == second) coins += mCurrentSaveGameData->Season02BonusCoins;
        if (LevelSet* next = season->NextLevelSet()) next->RefreshLockedState(coins, score);
    }
    Engine::Log::Info("UserDataController: LevelSetLocks refreshed due to SaveGameData changes...");
}

// False for a level without stats and for one that was played but never solved.
bool UserDataController::IsLevelSolved(std::string_view levelName) const {
    if (!mCurrentSaveGameData) return false;
    const PlayedLevelStats* stats = mCurrentSaveGameData->GetPlayedLevelData(levelName);
    return stats && stats->TimesSolved() > 0;
}

// One unsolved level is enough for false. A season without levels counts as solved as long as a
// savegame exists.
bool UserDataController::IsSeasonSolved(const LevelSet* season) const {
    if (!season || !mCurrentSaveGameData) return false;
    for (const std::string& name : season->LevelNames()) {
        if (!IsLevelSolved(name)) return false;
    }
    return true;
}

bool UserDataController::IsFirstLevelCompleted() const {
    if (!mLevelSetSequence) return false;
    auto name = mLevelSetSequence->FirstLevelName();
    // The sequence may have no first level; the answer is then false.
    return name && IsLevelSolved(*name);
}

bool UserDataController::IsLastLevelCompleted() const {
    if (!mLevelSetSequence) return false;
    auto name = mLevelSetSequence->LastLevelName();
    return name && IsLevelSolved(*name);
}

bool UserDataController::IsLastLevel(std::string_view levelName) const {
    if (!mLevelSetSequence) return false;
    auto last = mLevelSetSequence->LastLevelName();
    // Upper and lower case are treated as equal.
    return last && Core::StringExtensions::EqualsIgnoreCase(*last, levelName);
}

bool UserDataController::HasWatchedOutro() const {
    return mCurrentSaveGameData && mCurrentSaveGameData->HasWatchedOutro;
}

void UserDataController::SetWatchedOutro() {
    // Once the mark is set, further calls return here and don't write the file again.
    if (!mCurrentSaveGameData || mCurrentSaveGameData->HasWatchedOutro) return;
    mCurrentSaveGameData->HasWatchedOutro = true;
    SaveSaveGameData();
}

// The two parts are independent: a host may have a platform, an achievement system, both or
// neither.
void UserDataController::OnLevelLogicStarted(std::string_view presenceKey) {
    PlatformController* host = Host();
    if (!host) return;
    if (auto* platform = host->GetPlatform()) platform->SetCurrentPresence(std::string(presenceKey));
    if (auto* achievements = host->AchievementSystem()) achievements->Save();
}

// Tests the conditions afresh on each call and keeps no note of earlier results, so an achievement
// already reached is triggered again. The season locks must be up to date, which is why
// ApplyGameEndScore refreshes them first.
void UserDataController::CheckAndUnlockAchievements() {
    if (!mCurrentSaveGameData || !Host() || !mLevelSetSequence) return;
    const LevelSetSequence& sequence = *mLevelSetSequence;
    // A season missing from the sequence counts as locked.
    auto unlocked = [](const LevelSet* season) { return season && season->IsUnlocked(); };
    std::optional<std::string> last = sequence.LastLevelName();
    const bool lastSolved = IsLastLevelCompleted();

    if (IsFirstLevelCompleted()) TriggerAchievement(AchievementShort::Pilot);
    if (unlocked(sequence.SecondSeason())) TriggerAchievement(AchievementShort::SecondSeason);
    if (unlocked(sequence.ThirdSeason())) TriggerAchievement(AchievementShort::ThirdSeason);
    if (unlocked(sequence.FourthSeason())) TriggerAchievement(AchievementShort::FourthSeason);
    // This one needs the last level to be unlocked; AllThatsWell below needs it solved.
    if (last && sequence.IsLevelUnlocked(*last, false)) TriggerAchievement(AchievementShort::Finale);
    if (IsSeasonSolved(sequence.FirstSeason())) TriggerAchievement(AchievementShort::FirstStrike);
    if (IsSeasonSolved(sequence.SecondSeason())) TriggerAchievement(AchievementShort::SecondStrike);
    if (IsSeasonSolved(sequence.ThirdSeason())) TriggerAchievement(AchievementShort::ThirdStrike);
    if (IsSeasonSolved(sequence.FourthSeason())) TriggerAchievement(AchievementShort::HomeRun);
    if (lastSolved) TriggerAchievement(AchievementShort::AllThatsWell);
    // Needs all four seasons and the last level. A missing season blocks it, because
    // IsSeasonSolved is false for null.
    if (lastSolved && IsSeasonSolved(sequence.FirstSeason()) && IsSeasonSolved(sequence.SecondSeason()) &&
        IsSeasonSolved(sequence.ThirdSeason()) && IsSeasonSolved(sequence.FourthSeason())) {
        TriggerAchievement(AchievementShort::PrankMaster);
    }
}

void UserDataController::TriggerAchievement(AchievementShort achievement) {
    PlatformController* host = Host();
    if (IAchievementSystem* system = host ? host->AchievementSystem() : nullptr) {
        Engine::Log::Info("Achievements: triggering achievement '{0}'", ToString(achievement));
        system->TriggerAchievement(achievement);
    } else {
        Engine::Log::Error(
            "UserDataController: can't trigger achievement, no AchievementSystem on PlatformController...");
    }
}

// Compares numbers only, not which tutorials were done: with 5 completed and 5 available it is
// true, with 4 it is false.
bool UserDataController::AreAllTutorialsCompleted(int availableTutorials) const {
    if (!mCurrentSaveGameData) return false;
    return static_cast<int>(mCurrentSaveGameData->GetCompletedTutorials().size()) >= availableTutorials;
}

// Tells whether the tutorial had been completed before this call. Without a savegame, the first
// call with setCompleted returns false and notes the id; the next one returns true. The list for
// the run is used only while there is no savegame.
bool UserDataController::CheckTutorialCompleted(TutorialID id, bool setCompleted) {
    if (mCurrentSaveGameData) return mCurrentSaveGameData->CheckTutorialCompleted(id, setCompleted);
    if (std::ranges::find(mSessionCompletedTutorials, id) != mSessionCompletedTutorials.end()) return true;
    if (setCompleted) mSessionCompletedTutorials.push_back(id);
    return false;
}

void UserDataController::ClearCompletedTutorials() {
    if (mCurrentSaveGameData) mCurrentSaveGameData->ClearCompletedTutorials();
    // Without a savegame the run's own list is the one the tutorial checks read: it starts afresh too.
    mSessionCompletedTutorials.clear();
}

// The result belongs to the current savegame; don't keep the pointer across a load or reset. Null
// means no savegame or no stats for that level.
const PlayedLevelStats* UserDataController::GetPlayedLevelStats(std::string_view levelName) const {
    return mCurrentSaveGameData ? mCurrentSaveGameData->GetPlayedLevelData(levelName) : nullptr;
}

// The counterpart of the bonus in RefreshLevelSetLocks: there it is added to the second season's
// coins, here it is taken off the third season's price. A minimum of 60 with a bonus of 17 shows
// as 43.
int UserDataController::CalcCoinsToUnlockLevelSet(const LevelSet* season) const {
    if (!season) return 0;
    if (mLevelSetSequence && season == mLevelSetSequence->ThirdSeason() && mCurrentSaveGameData)
        return season->GetMinCoinsToUnlock() - mCurrentSaveGameData->Season02BonusCoins;
    return season->GetMinCoinsToUnlock();
}

void UserDataController::DumpLevelSetLocks() const {
    if (!mLevelSetSequence) return;
    std::string text = "##### LevelLocks ( SaveGame | LevelSet ) #####";
    for (const std::string& name : mLevelSetSequence->GetAllLevelNames()) {
        const LevelSet* season = mLevelSetSequence->GetLevelSet(name);
        // Names are padded to 30 characters to line up the columns. A level that belongs to no
        // season is listed as locked.
        text += fmt::format("\n{0:<30}\t{1}", name, season && season->IsUnlocked() ? "Unlocked" : "Locked");
    }
    Engine::Log::Info("{0}", text);
}

std::shared_ptr<IMessageBox> UserDataController::DisplayResetOptionsPrompt(Engine::Component* ownerPanel,
                                                                           MessageBoxHandler handler) {
    return DisplayResetPrompt(mResetOptionsPromptTitleKey, mResetOptionsPromptBodyKey, true, ownerPanel,
                              std::move(handler));
}

std::shared_ptr<IMessageBox> UserDataController::DisplayResetSaveGamesPrompt(Engine::Component* ownerPanel,
                                                                             MessageBoxHandler handler) {
    return DisplayResetPrompt(mResetSaveGamesPromptTitleKey, mResetSaveGamesPromptBodyKey, false, ownerPanel,
                              std::move(handler));
}

// Shows the question and returns at once; the reset happens later, in the result handler. Without
// a message box controller it returns null, and the caller's handler is not called.
std::shared_ptr<IMessageBox> UserDataController::DisplayResetPrompt(const std::string& titleKey,
                                                                    const std::string& bodyKey, bool options,
                                                                    Engine::Component* ownerPanel,
                                                                    MessageBoxHandler handler) {
    IMessageBoxController* ui = PlatformController::UICtrl();
    if (!ui) return nullptr;
    auto onResult = [this, options, handler = std::move(handler)](IMessageBox& box, MessageBoxEvent event,
                                                                  bool willClose) {
        // The reset comes before the caller's handler, which therefore already sees the fresh
        // data. Other answers change nothing and are just passed on.
        if (event == MessageBoxEvent::Ok) {
            if (options) {
                ResetGameOptions();
            } else {
                ResetSaveGameData();
            }
        }
        // A box that won't close by itself is closed here. The controller is fetched again,
        // because the one that showed the box may be gone by the time of the answer.
        if (!willClose) {
            if (IMessageBoxController* current = PlatformController::UICtrl())
                current->CloseMessageBox(MessageBoxEvent::None);
        }
        if (handler) handler(box, event, willClose);
    };
    std::shared_ptr<IMessageBox> box =
        ui->ShowMessageBox(PromptText(titleKey), PromptText(bodyKey), ButtonText("TRC|GENERIC|Ok"),
                           ButtonText("TRC|GENERIC|Cancel"), MessageType::Warning, std::move(onResult));
    if (box) box->SetOwnerPanel(ownerPanel);
    return box;
}

}  // namespace Brakk::Game
