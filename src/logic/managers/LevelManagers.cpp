/*
 * Keeps three kinds of level state: which tricks were played, how much noise the player has made
 * near a sleeper, and the tutorial names and texts. Trick play counts are stored in the trick
 * objects themselves, with a tally of the different tricks done beside them. Noise is added
 * between ticks through AddNoise and judged in Run, which needs a player and an enemy list set
 * first and reports through the LogicController. The tutorial functions hold no state: an id
 * indexes one table, whose name yields the localization key and whose text is the fallback.
 */
#include "logic/managers/LevelManagers.h"

#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/score/LevelTrick.h"
#include "logic/triggers/Triggers.h"

#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoom.h"

#include "localization/LanguageManager.h"
#include "localization/LocalizedKeys.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Names.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <array>

namespace Brakk::Game::Logic {

// --- tricks

TrickManager::TrickManager(std::vector<std::shared_ptr<LevelTrick>> tricks)
    : mTrickAssets(std::move(tricks)) {
    // Drops null entries before any other method runs, since those methods dereference every trick
    // unchecked.
    Reset();
}

void TrickManager::Reset() {
    mNumberOfTricksDone = 0;
    const auto before = mTrickAssets.size();
    std::erase(mTrickAssets, nullptr);
    // One error for each entry removed: a list of 5 with 2 nulls shrinks to 3, so this logs for i
    // = 3 and 4.
    for (auto i = mTrickAssets.size(); i < before; ++i)
        Engine::Log::Error("TrickManager: <null> trick found and removed...");
    for (auto& trick : mTrickAssets) trick->SetTimesPlayed(0);
}

// Sums over the whole list, whether or not a trick was played, so this is the level's total and
// not the player's earnings.
int TrickManager::TotalCoinCount() const {
    int coins = 0;
    for (auto& trick : mTrickAssets) coins += trick->CoinCount();
    return coins;
}

// Returns the first match in list order, or null when no trick has the name. The pointer is
// borrowed from the manager's shared list.
LevelTrick* TrickManager::GetTrickByName(std::string_view trickName) const {
    for (auto& trick : mTrickAssets) {
        if (Engine::NameEquals(trick->TrickName(), trickName)) return trick.get();
    }
    return nullptr;
}

void TrickManager::IncreaseTrickCount(LevelTrick& trick) {
    // Must be tested before the play count is raised below: only a first play adds to the tally,
    // so replays and dummies leave it alone.
    if (trick.TimesPlayed() == 0 && !trick.IsDummy()) {
        ++mNumberOfTricksDone;
        Engine::Log::Info("TrickManager: played trick '{0}' ( #{1} )", trick.TrickName(), 1);
    }
    trick.SetTimesPlayed(std::min(trick.TimesPlayed() + 1, PerTrickPlayCountMax));
}

// --- noise

void NoiseManager::SetPlayer(Actor* player) {
    mPlayer = player ? player->GetHandle<Actor>() : Engine::Handle<Actor>{};
}

// Even an empty list sets the flag, because Run waits for this call and not for an enemy to exist.
void NoiseManager::SetEnemies(const std::vector<Actor*>& enemies) {
    mEnemies.clear();
    for (Actor* enemy : enemies) {
        if (enemy) mEnemies.push_back(enemy->GetHandle<Actor>());
    }
    mHasEnemyList = true;
}

void NoiseManager::AddNoise(int value) {
    // The room is set only by Run, so noise made before its first pass in a room is dropped. The
    // sum may leave the valid range here; Run clamps it.
    if (mCurrentRoom) mCurrentNoiseLevel += value;
}

void NoiseManager::ResetNoise(Actor* player) {
    if (LogicController* logic = LogicController::Instance())
        logic->Presentation().HideProgressOnEntity(player);
    mCurrentNoiseLevel = 0;
}

void NoiseManager::Run() {
    Actor* player = mPlayer.Get();
    if (!player || !mHasEnemyList) return;
    LevelRoom* playerRoom = player->CurrentRoom();
    // Noise belongs to one room: entering another, or none, starts again at zero.
    if (playerRoom != mCurrentRoom.Get()) {
        mCurrentNoiseLevel = 0;
        mCurrentRoom = playerRoom ? playerRoom->GetHandle<LevelRoom>() : Engine::Handle<LevelRoom>{};
    }
    LevelRoom* room = mCurrentRoom.Get();
    if (!room) return ResetNoise(player);
    // Cleared on each pass and set again in the loop below, so it also stays false while the
    // player hides.
    room->SetHasSleepingEnemy(false);
    if (player->IsHidden()) return ResetNoise(player);

    Actor* sleeper = nullptr;
    bool anyUp = false;
    for (auto& handle : mEnemies) {
        Actor* enemy = handle.Get();
        if (!enemy || enemy->IgnoreInNoiseManager() || !enemy->IsActiveInWorld()) continue;
        if (enemy->CurrentRoom() != room) continue;
        // A hidden enemy counts as asleep unless it is noise-blocked; a blocked one counts as up,
        // like any enemy in plain view.
        if (enemy->IsHidden() && !enemy->IsNoiseBlocked()) {
            room->SetHasSleepingEnemy(true);
            sleeper = enemy;
        } else {
            anyUp = true;
        }
    }
    // One enemy up in the room is enough to cancel the noise, even beside a sleeper. The room
    // keeps its sleeping flag in that case.
    if (!sleeper || anyUp) return ResetNoise(player);

    // The decay comes off before the threshold test. With a threshold of 100 and a decay of 2, a
    // level of 101 falls to 99 and wakes no one, while 102 does.
    mCurrentNoiseLevel = std::clamp(mCurrentNoiseLevel - mDecrementPerTick, 0, mTriggerThreshold);
    LogicController* logic = LogicController::Instance();
    if (mCurrentNoiseLevel >= mTriggerThreshold) {
        if (logic) {
            logic->TriggerTutorial(TutorialID::Escape, true);
            // With several sleepers, the one latest in the enemy list is the one that reacts.
            if (TriggerHandler* triggers = logic->Triggers())
                triggers->CauseTrigger("run", sleeper->GetNode().GetComponent<ActorBrain>(), player);
        }
        // Reset even without a controller, so that one outburst triggers once; the display below
        // then shows 0.
        mCurrentNoiseLevel = 0;
    }
    // Shown as a rounded percentage: 45 of a threshold of 60 gives 75.
    if (logic)
        logic->Presentation().ShowNoiseLevelOnEntity(
            player, Engine::RoundToInt(static_cast<float>(mCurrentNoiseLevel) * 100.0f /
                                       static_cast<float>(mTriggerThreshold)));
}

// --- tutorials

namespace {
// Indexed by the numeric value of TutorialID, so the order must follow that enum. The names also
// become part of the localization keys, so renaming one detaches its translations.
constexpr std::array<std::pair<std::string_view, std::string_view>, 21> Tutorials{{
    {"None", ""},
    {"Alert",
     "One of the tricks that you’ve setup is about to kick-in. Take a break from the action and enjoy the "
     "show!"},
    {"Avoid", "Watch out! Mr. Blusterby, our enemy, is moving. Better stay in rooms that are safe."},
    {"Beating",
     "Interesting. It seems that other characters provide fresh opportunities for laying into Blusterby."},
    {"Chain",
     "Set up uninterrupted chains of tricks and watch Blusterby’s freak outs get even wilder. Push him to "
     "his "
     "limits to increase your scores."},
    {"Collect",
     "The items you find are collected in your inventory. Many objects in the environment can becombined "
     "with "
     "items to set up a trick."},
    {"Combine", "Some objects can be combined with items to result in a brand new item!"},
    {"Combo",
     "Some tricks are not so straightforward. Sometimes they need to be triggered by another trick."},
    {"Container", "Pick up items, they will come in useful for setting up tricks."},
    {"Escape", "Uh oh! This is serious! Make a sharp exit or get caught."},
    {"Explore",
     "Intruders are the last thing on Blusterby’s mind. He’s just settling in for another lazy day. "
     "Let’ssneak "
     "around and spot opportunities for booby traps."},
    {"Goal",
     "Well done! You could now secure your score by leaving through the front door or an exit point. Stay if "
     "you "
     "want to play on and get a better result."},
    {"Habits",
     "If there’s one thing I know about Mr. Blusterby, it’s that he’s a creature of habit. He does onething "
     "and "
     "then something else. And when he's done with all of it he will start over again."},
    {"Hide", "In hideouts like this you can stay away from trouble."},
    {"Lives", "One life gone, you’re lucky to have three."},
    {"MinigameDexterity",
     "Take a risk and try to manipulate this object. Try to keep the icon on target or you’ll be in "
     "trouble."},
    {"MinigameHide",
     "This hide away is risky. Keep the ball from falling off the see-saw or you’ll be taking a tumble out "
     "of the "
     "hideout too."},
    {"MinigameSearch",
     "Search this object and gain a useful item. Scroll the wheels up and down and line up the same icon in "
     "each "
     "row."},
    {"Perishable",
     "Time ran out. This trick requires good timing, if you set it up too early the whole trick undoes."},
    {"Setup",
     "Well done you just setup your first trick, it’s just a simple matter of combining the right things."},
    {"Sneak",
     "Uh oh! We’d be in trouble if it wasn’t for the fact that everyone takes a nap from time to time - "
     "going to "
     "have to be stealthy or risk a rude awakening."},
}};

bool HasKey(const std::string& key) {
    auto* manager =
        Localization::LanguageManager::HasInstance() ? Localization::LanguageManager::Instance() : nullptr;
    return manager && manager->HasKey(key);
}
}  // namespace

int TutorialManager::AvailableTutorialCount() {
    // Leaves out the "None" entry: 21 entries give 20.
    return static_cast<int>(Tutorials.size()) - 1;
}

std::string_view TutorialManager::Name(TutorialID id) {
    // A negative id turns into a huge index here, so the single upper bound check rejects it too.
    auto index = static_cast<std::size_t>(id);
    return index < Tutorials.size() ? Tutorials[index].first : std::string_view{};
}

std::string TutorialManager::GetLocalizedKey(TutorialID id, bool getAltKey) {
    using Keys = Localization::LocalizedKeyProvider;
    std::string normal = Keys::BuildKey({"TUTORIAL", Name(id), "Descr"});
    if (!getAltKey) return normal;
    // The alternative is used only if the language manager has it; without a manager the normal
    // key is returned, itself unchecked.
    std::string alt = Keys::BuildKey({"TUTORIAL", Name(id), "ALT"});
    return HasKey(alt) ? alt : normal;
}

std::string TutorialManager::GetLocalizedKeyTitle(TutorialID id, bool getAltKey) {
    using Keys = Localization::LocalizedKeyProvider;
    std::string title = getAltKey ? Keys::BuildKey({"TUTORIAL", Name(id), "Title", "ALT"})
                                  : Keys::BuildKey({"TUTORIAL", Name(id), "Title"});
    // Without an alternative title the plain title, never the text.
    return HasKey(title) ? title : Keys::BuildKey({"TUTORIAL", Name(id), "Title"});
}

std::string_view TutorialManager::GetFallbackText(TutorialID id) {
    auto index = static_cast<std::size_t>(id);
    return index > 0 && index < Tutorials.size() ? Tutorials[index].second : std::string_view{};
}

std::string TutorialManager::GetLocalizedTutorialText(TutorialID id, bool altVersion) {
    if (Localization::LanguageManager::HasInstance()) {
        std::string key = GetLocalizedKey(id, altVersion);
        // A key without a text falls through to the built-in one, just as a missing manager does.
        if (auto text = Localization::LanguageManager::Instance()->GetTextValue(key)) return *text;
    }
    Engine::Log::Warning("Warning: TutorialHandler: fallback text for tutorial '{0}' used...", Name(id));
    return std::string(GetFallbackText(id));
}

}  // namespace Brakk::Game::Logic
