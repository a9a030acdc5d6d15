/*
 * Declares an entity whose settings are filled in by reflection or by setters and whose runtime
 * links are found when it starts. Links to other scene objects are handles, while sounds and the
 * icon are shared. Setters only store; Lock, Unlock and RefreshLockStates carry a change into the
 * scene.
 */
#pragma once
// The end-game exit of a level: an entity (a front door) through which the player may leave once the
// level's minimum of coins is reached. Locking moves its click region, turns its portal's far side,
// changes the look of the entities that show the door and switches its description.

#include "world/entities/EntityKinds.h"

#include "engine/scene/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace Brakk::Engine {
// Declarations suffice, since a shared_ptr member may name an incomplete type.
class AudioClip;
class AudioSource;
}  // namespace Brakk::Engine

namespace Brakk::Game {

class IconDefinition;

class LevelExit : public GameEntity {
  public:
    // Logic names given to the description, one for each lock state.
    static constexpr std::string_view KeyNameLocked = "endgame_exit_locked";
    static constexpr std::string_view KeyNameUnLocked = "endgame_exit_unlocked";
    static constexpr std::string_view ActionNameEndGame = "endgame";

    template <class F>
    static void Reflect(F& f) {
        // The base fields come first; the strings below are the keys under which the fields are
        // known, independent of the member names.
        GameEntity::Reflect(f);
        f.Field("visualEntities", &LevelExit::mVisualEntities);
        f.Field("targetRoomName", &LevelExit::mTargetRoomName);
        f.Field("exitPortal", &LevelExit::mExitPortal);
        f.Field("lockSound", &LevelExit::mLockSfx);
        f.Field("unlockSound", &LevelExit::mUnlockSfx);
        f.Field("stripIconsOnUnlock", &LevelExit::mStripIconsOnUnlock);
        f.Field("autoTrigger", &LevelExit::mAutoTrigger);
        f.Field("exitAtFirstUse", &LevelExit::mExitAtFirstUse);
    }

    bool IsLevelExit() const override { return true; }
    // Ignores its argument: the action is the same whether locked or not. The view is copied into
    // a string because the return type owns its text.
    std::optional<std::string> GetActionName(bool) const override { return std::string(ActionNameEndGame); }

    void Lock(bool silent);
    void Unlock(bool silent);
    void RefreshLockStates();

    // May be null, as when no room was set.
    LevelRoom* TargetRoom() const { return mTargetRoom.Get(); }
    void SetTargetRoom(LevelRoom* room);
    void SetTargetRoomName(std::string name) { mTargetRoomName = std::move(name); }
    Portal* ExitPortal() const { return mExitPortal.Get(); }
    void SetExitPortal(Portal* portal);
    bool AutoTrigger() const { return mAutoTrigger; }
    void SetAutoTrigger(bool value) { mAutoTrigger = value; }
    bool ExitAtFirstUse() const { return mExitAtFirstUse; }
    void SetExitAtFirstUse(bool value) { mExitAtFirstUse = value; }
    // A mutable reference, so entities can be added directly; a refresh is needed before they show
    // the lock state.
    std::vector<Engine::Handle<GameEntity>>& VisualEntities() { return mVisualEntities; }
    void SetStripIconsOnUnlock(bool strip) { mStripIconsOnUnlock = strip; }

  protected:
    void OnCreated() override;
    void OnStarted() override;

  private:
    void PlaySound(const std::shared_ptr<Engine::AudioClip>& clip);

    std::vector<Engine::Handle<GameEntity>> mVisualEntities;
    // Looked up in the level once, at start; a later change of the name does not move the target.
    std::string mTargetRoomName;
    Engine::Handle<Portal> mExitPortal;
    std::shared_ptr<Engine::AudioClip> mLockSfx;
    std::shared_ptr<Engine::AudioClip> mUnlockSfx;
    bool mStripIconsOnUnlock = false;
    bool mAutoTrigger = false;
    bool mExitAtFirstUse = false;
    // Found at runtime and not reflected, like the members below.
    Engine::Handle<RegionHandler> mHotRegion;
    Engine::Handle<Engine::AudioSource> mAudioSource;
    std::shared_ptr<IconDefinition> mEmptyIcon;
    Engine::Handle<LevelRoom> mTargetRoom;
};

}  // namespace Brakk::Game
