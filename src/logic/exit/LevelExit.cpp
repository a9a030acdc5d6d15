/*
 * Keeps an exit's portal, click region, visible entities and description in line with one flag,
 * the locked state of the entity. Lock and Unlock change the flag and then call RefreshLockStates,
 * which derives the rest from it; OnStarted calls it too, once the helpers are found. Sound and
 * icon are handled outside the refresh, so a refresh alone makes no noise.
 */
#include "logic/exit/LevelExit.h"

#include "world/descriptions/DescriptionHandler.h"
#include "world/descriptions/DescriptionRecord.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"
#include "world/regions/RegionHandler.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"

namespace Brakk::Game {

void LevelExit::OnCreated() {
    GameEntity::OnCreated();
    SetObjectClass(ObjectClass::Item);
}

void LevelExit::OnStarted() {
    GameEntity::OnStarted();
    mEmptyIcon = std::make_shared<IconDefinition>("empty");
    if (auto* source = GetNode().GetComponentInChildren<Engine::AudioSource>(true))
        mAudioSource = source->GetHandle<Engine::AudioSource>();
    // Remembered because unlocking moves the region out from under this node; later refreshes use
    // the handle instead of searching again.
    if (RegionHandler* region = GetHotRegion(true)) mHotRegion = region->GetHandle<RegionHandler>();
    RefreshLockStates();
    if (!mTargetRoomName.empty()) {
        if (auto* level = GetNode().GetComponentInParent<LevelRoot>())
            SetTargetRoom(level->GetRoomByName(mTargetRoomName));
    }
}

void LevelExit::SetTargetRoom(LevelRoom* room) {
    mTargetRoom = room ? room->GetHandle<LevelRoom>() : Engine::Handle<LevelRoom>{};
}

void LevelExit::SetExitPortal(Portal* portal) {
    mExitPortal = portal ? portal->GetHandle<Portal>() : Engine::Handle<Portal>{};
}

// Reads the flag and never changes it, so it can be repeated. Without a portal that has a far
// side, only the visuals and the description are updated.
void LevelExit::RefreshLockStates() {
    Portal* portal = mExitPortal.Get();
    Portal* farSide = portal ? portal->TargetPortal() : nullptr;
    RegionHandler* region = mHotRegion ? mHotRegion.Get() : GetHotRegion(true);
    if (portal && farSide) {
        if (IsLocked()) {
            // Locked: the region comes home, unless it is already here, and the far side shares
            // this exit's room.
            if (region && region->GetNode().Parent() != &GetNode())
                region->GetNode().SetParent(&GetNode(), true);
            farSide->SetCurrentRoom(CurrentRoom(), false, true);
            if (portal->GetNode().Parent()) farSide->GetNode().SetParent(portal->GetNode().Parent(), true);
        } else {
            // Unlocked: the region hangs on the far side, which now belongs to the target room.
            if (region) region->GetNode().SetParent(&farSide->GetNode(), true);
            farSide->SetCurrentRoom(mTargetRoom.Get(), false, true);
        }
    }
    for (auto& handle : mVisualEntities) {
        GameEntity* visual = handle.Get();
        if (!visual) continue;
        visual->SetIsLocked(IsLocked());
        visual->SetFlag(EntityFlag::SingleUse, IsLocked());
        // An entity without the matching animation keeps its look.
        if (visual->HasAnimName(IsLocked() ? "lock" : "unlock"))
            visual->PlayAnimByName(IsLocked() ? "lock" : "unlock");
        if (!IsLocked() && mStripIconsOnUnlock && visual->Description())
            visual->Description()->SetIcon(mEmptyIcon ? mEmptyIcon
                                                      : std::make_shared<IconDefinition>("empty"));
    }
    if (DescriptionRecord* description = Description()) {
        description->SetLogicName(std::string(IsLocked() ? KeyNameLocked : KeyNameUnLocked));
        if (auto* handler = GetNode().GetComponent<DescriptionHandler>()) handler->Localize();
    }
}

void LevelExit::PlaySound(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (clip && mAudioSource) mAudioSource->PlayOneShot(clip);
}

// Does nothing when already locked, so the sound is not repeated. The flag must change before the
// refresh, which reads it.
void LevelExit::Lock(bool silent) {
    if (IsLocked()) return;
    SetIsLocked(true);
    RefreshLockStates();
    if (!silent) PlaySound(mLockSfx);
    HideIcon(false);
}

void LevelExit::Unlock(bool silent) {
    if (!IsLocked()) return;
    SetIsLocked(false);
    RefreshLockStates();
    if (!silent) PlaySound(mUnlockSfx);
    // Without an interaction info in the scene the icon stays as it is.
    if (auto* info = GetNode().GetEngine().FindFirst<GameEntityInteractionInfo>(true)) ShowIcon(*info, true);
}

}  // namespace Brakk::Game
