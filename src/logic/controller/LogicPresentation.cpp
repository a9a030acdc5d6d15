/*
 * Turns requests from the level logic into calls on the HUD, the camera and the audio, fetching
 * each through Services() at the moment of use and checking it for null. Characters map to HUD
 * slots by their role, and brains without such a role are skipped. Icons and texts are first
 * resolved through mLogic, then handed to the HUD. The trick camera carries state between calls:
 * toggling and stopping share the camera's user flag, and stopping also resumes the mother and the
 * player.
 */
#include "logic/controller/LogicPresentation.h"

#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/score/LevelData.h"

#include "world/descriptions/DescriptionRecord.h"
#include "world/descriptions/DescriptionSets.h"
#include "world/entities/Anchor.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"

#include "localization/LanguageManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace Brakk::Game::Logic {

LogicServices& LogicPresentation::Services() const {
    return mLogic.Services();
}

// The empty result is what makes head animations and head progress skip a brain without a HUD
// head, such as a pet's.
std::optional<HeadOwner> LogicPresentation::HeadOf(const ActorBrain& brain) const {
    if (brain.IsNeighbor()) return HeadOwner::Neighbor;
    if (brain.IsMother()) return HeadOwner::Mother;
    if (brain.IsPlayer()) return HeadOwner::Player;
    return std::nullopt;
}

// --- heads

void LogicPresentation::SetHeadAnim(HeadOwner head, std::string_view animName, bool loop) {
    if (ILevelHud* hud = Services().Hud()) hud->SetHeadAnim(head, animName, loop);
}

void LogicPresentation::SetHeadAnim(ActorBrain& brain, std::string_view animName, bool loop) {
    if (auto head = HeadOf(brain)) SetHeadAnim(*head, animName, loop);
}

void LogicPresentation::RestoreDefaultHeadAnim(ActorBrain& brain) {
    SetHeadAnim(brain, DefaultHeadAnim, true);
}

// The neighbor's face follows the category, while the player smiles whatever it is. Categories
// without a case of their own keep "angry1"; Heavy, for example, gives "angry3". Both animations
// are started without looping, so the default head has to be restored by a separate call.
void LogicPresentation::SetNeighborShoutHeadAnim(ShoutCategory category) {
    std::string_view face = "angry1";
    switch (category) {
        case ShoutCategory::Medium:
            face = "angry2";
            break;
        case ShoutCategory::ExtraBrakk1:
        case ShoutCategory::Heavy:
            face = "angry3";
            break;
        case ShoutCategory::HighBrakk2:
            face = "angry2";
            break;
        default:
            break;
    }
    SetHeadAnim(HeadOwner::Neighbor, face, false);
    SetHeadAnim(HeadOwner::Player, "smile", false);
}

// --- bubbles

IconDefinition* LogicPresentation::GetIconByName(std::string_view iconName) const {
    LevelRoot* level = mLogic.CurrentLevel();
    if (!level || !level->GetDescriptionSet() || iconName.empty()) return nullptr;
    return level->GetDescriptionSet()->GetIconByIconName(iconName);
}

// The player's bubble passes true as the last argument, the other two pass false. Moving the
// sprite in several branches is fine because at most one of them runs.
void LogicPresentation::SetBubbleSprite(ActorBrain& brain, std::shared_ptr<Engine::Sprite> sprite) {
    ILevelHud* hud = Services().Hud();
    if (!hud) return;
    // Only the three characters with a head on the HUD have a bubble: a pet's alarm leaves the player's
    // bubble alone.
    if (brain.IsNeighbor()) {
        hud->SetBubble(HeadOwner::Neighbor, std::move(sprite), false);
    } else if (brain.IsMother()) {
        hud->SetBubble(HeadOwner::Mother, std::move(sprite), false);
    } else if (brain.IsPlayer()) {
        hud->SetBubble(HeadOwner::Player, std::move(sprite), true);
    }
}

// An empty name, or a level without a description set, leaves the sprite null, and that null is
// passed on just as ClearActorBubble does. The error and the missing-icon sprite are kept for a
// name that was given but could not be resolved to a sprite.
void LogicPresentation::SetActorBubble(ActorBrain& brain, std::string_view iconName) {
    std::shared_ptr<Engine::Sprite> sprite;
    LevelRoot* level = mLogic.CurrentLevel();
    DescriptionSet* set = level ? level->GetDescriptionSet() : nullptr;
    if (set && !iconName.empty()) {
        IconDefinition* icon = set->GetIconByIconName(iconName);
        if (!icon || !icon->Sprite()) {
            // Reading level here needs no check of its own: set is non-null only if level was.
            Engine::Log::Error("Level '{0}': missing icon '{1}' in assigned DescriptionSet '{2}'",
                               level->LevelName(), iconName, AssetName(*set));
            if (ILevelHud* hud = Services().Hud()) sprite = hud->MissingIconSprite();
        } else {
            sprite = icon->Sprite();
        }
    }
    SetBubbleSprite(brain, std::move(sprite));
}

// Here the missing-icon sprite replaces a null icon, but an icon that has no sprite passes null
// on. The overload taking a name substitutes the missing-icon sprite in both cases.
void LogicPresentation::SetActorBubble(ActorBrain& brain, const IconDefinition* icon) {
    ILevelHud* hud = Services().Hud();
    if (!hud) return;
    std::shared_ptr<Engine::Sprite> sprite = icon ? icon->Sprite() : hud->MissingIconSprite();
    if (brain.IsNeighbor()) {
        hud->SetBubble(HeadOwner::Neighbor, sprite, false);
    } else if (brain.IsMother()) {
        hud->SetBubble(HeadOwner::Mother, sprite, false);
    } else if (brain.IsPlayer()) {
        GameEntity* entity = brain.Entity();
        // The player's bubble is shown automatically only while his entity exists and is visible
        // and he is neither fighting nor paused. Otherwise the sprite is still set, with the flag
        // off.
        bool autoShow = entity && !entity->IsHidden() && !brain.IsFighting() && !brain.IsPaused();
        hud->SetBubble(HeadOwner::Player, sprite, autoShow);
    }
}

void LogicPresentation::ClearActorBubble(ActorBrain& brain) {
    SetBubbleSprite(brain, nullptr);
}

// --- texts

std::optional<std::string> LogicPresentation::ResolveCategorizedText(std::string_view textName,
                                                                     TextCategory category) const {
    using Localization::LocalizedKeyProvider;
    const std::string k = LocalizedKeyProvider::ToKey(category);
    // A missing language manager and an unknown key both come back as an empty string, so the
    // cases below can test empty() to try the next key or give up.
    auto text = [](const std::string& key) -> std::string {
        Localization::LanguageManager* languages = Localization::LanguageManager::Instance();
        if (!languages) return {};
        return languages->GetTextValue(key).value_or(std::string{});
    };
    // The name must belong to a level entity or an inventory item even for the categories that
    // read their text by key alone; an unknown name ends in nullopt before any key is built. An
    // entity wins over an inventory item with the same name.
    GameEntity* entity = mLogic.GetEntityByName(textName);
    const IDescribable* describable = entity;
    if (!describable) {
        if (LevelData* data = mLogic.TheLevelData()) describable = data->GetInventoryItemByName(textName);
    }
    if (!describable) return std::nullopt;
    DescriptionRecord* record = describable->Description();
    std::string result;
    switch (category) {
        case TextCategory::Description:
            if (record) result = record->DescriptionText();
            break;
        case TextCategory::With:
            // Without a special text the plain name stands in: an empty WithText() and the pretty
            // name "Ladder" give "Ladder".
            if (record) result = record->WithText().empty() ? record->PrettyName() : record->WithText();
            break;
        case TextCategory::Wrong: {
            LevelRoot* level = mLogic.CurrentLevel();
            std::string levelKey = level ? level->LocalizedKey() : std::string{};
            // The level's own text is tried first, and the generic "WRONG" text for the same name
            // is used when that one is empty.
            result = text(LocalizedKeyProvider::BuildKey({levelKey, k, textName}));
            if (result.empty()) result = text(LocalizedKeyProvider::ToGenericKey({"WRONG", textName}));
            break;
        }
        case TextCategory::String:
            result = text(LocalizedKeyProvider::ToGenericKey({k, textName}));
            break;
        case TextCategory::Hide:
            // Testing entity limits this text to objects in the level; an inventory item has a
            // record too, but yields nothing here.
            if (entity && record)
                result = record->HideText().empty() ? record->PrettyName() : record->HideText();
            break;
        default:
            break;
    }
    // Callers never receive an empty string, so a result that holds a value can be shown without a
    // further test.
    if (result.empty()) return std::nullopt;
    return result;
}

void LogicPresentation::ShowTextBubbleOnEntity(GameEntity& target, TextCategory category,
                                               std::string_view textName) {
    Engine::Log::Info("Logic.Display categorized Text On Entity[{0})] : {1}",
                      Localization::GenericNames::ToString(category), textName);
    // When no text is found the HUD is not called, and a bubble already on the entity stays as it
    // was.
    if (auto text = ResolveCategorizedText(textName, category)) ShowTextBubbleOnEntity(target, *text);
}

void LogicPresentation::ShowTextBubbleOnEntity(GameEntity& target, std::string_view readableText) {
    ILevelHud* hud = Services().Hud();
    if (!hud) return;
    hud->ShowEntityText(target, target.GetAnchorByTargetName(Anchor::BubbleAnchorName), readableText);
    // The player's speech text and his other bubble are not shown together, so the latter is
    // switched off once the text is up.
    if (&target == mLogic.PlayerActor()) hud->SetJaskoBubbleVisible(false);
}

void LogicPresentation::HideTextBubbleOnEntity(GameEntity* target) {
    if (ILevelHud* hud = Services().Hud(); hud && target) hud->HideEntityText(*target);
}

void LogicPresentation::SetStatusText(std::string_view text) {
    if (ILevelHud* hud = Services().Hud()) hud->SetStatusText(text, 0);
}

// --- progress

void LogicPresentation::ShowProgressOnEntity(GameEntity* target, float progress, bool refreshHudHead,
                                             Anchor* anchor) {
    ILevelHud* hud = Services().Hud();
    // Entities for which the HUD has no progress display are left out entirely, including their
    // head progress.
    if (!hud || !target || !hud->HasEntityProgress(*target)) return;
    // The bar is shown only if it is hidden, so the anchor counts just for the call that brings it
    // up; a different anchor passed while the bar is visible has no effect.
    if (!hud->IsEntityProgressVisible(*target)) {
        hud->ShowEntityProgress(
            *target, anchor ? anchor : target->GetAnchorByTargetName(Anchor::ProgressBarAnchorName));
    }
    hud->SetEntityProgress(*target, progress);
    if (refreshHudHead && target->IsActor()) {
        if (auto* brain = target->GetNode().GetComponent<ActorBrain>()) {
            if (auto head = HeadOf(*brain)) hud->SetHeadProgress(*head, progress);
        }
    }
    // Hiding comes last, so the head on the HUD still receives the final value. A sequence of 0.5
    // and then 1.0 shows the bar at half, sets it to full and hides it in the same call.
    if (progress >= 1.0f) hud->HideEntityProgress(*target);
}

void LogicPresentation::HideProgressOnEntity(GameEntity* target) {
    if (ILevelHud* hud = Services().Hud(); hud && target) hud->HideEntityProgress(*target);
}

void LogicPresentation::ShowNoiseLevelOnEntity(GameEntity* target, int noiseLevel) {
    if (mLogic.LogTodo() && target)
        Engine::Log::Info("Logic.DisplayNoiseLevelOnEntity[{0})] : {1}", target->WorldObjectName(),
                          noiseLevel);
    // The level is treated as a percentage: 45 becomes 0.45. It shares the entity's progress bar,
    // so noise and job progress on one entity overwrite each other.
    ShowProgressOnEntity(target, static_cast<float>(noiseLevel) * 0.01f, false, nullptr);
}

// --- camera

void LogicPresentation::SetGameCamFocus(IFocusable* focusTarget, bool backupPrevious) {
    ILevelCamera* camera = Services().Camera();
    if (!camera) return;
    if (!focusTarget) {
        camera->RestoreFocusTargets();
        return;
    }
    // Focusing the current target again must return before the backup, or the saved targets would
    // be replaced by the current one.
    if (camera->FocusTarget() == focusTarget->Transform()) return;
    // The backup has to be taken before the new target is set, since it is meant to hold what the
    // camera followed until now.
    if (backupPrevious) camera->BackupFocusTargets();
    camera->SetFocusTarget(*focusTarget);
}

void LogicPresentation::RestoreGameCamFocus() {
    ILevelCamera* camera = Services().Camera();
    if (!camera) return;
    camera->RestoreFocusTargets();
    // If the restore leaves the camera without a target, it falls back to the player, taken from
    // his brain or else from the actor registry. No backup is made, as there is no earlier target
    // to keep.
    if (camera->FocusTarget()) return;
    GameEntity* player = mLogic.PlayerBrain() ? mLogic.PlayerBrain()->Entity() : nullptr;
    if (!player) player = mLogic.PlayerActor();
    if (player) SetGameCamFocus(player, false);
}

void LogicPresentation::SetUserPanningLock(bool locked) {
    if (ILevelCamera* camera = Services().Camera()) camera->SetUserPanningLocked(locked);
}

void LogicPresentation::SetScrollTargetX(float) {
    if (mLogic.LogTodo()) Engine::Log::Warning("TODO: LogicController.SetScrollTargetX()");
}

void LogicPresentation::SetScrollTargetY(float) {
    if (mLogic.LogTodo()) Engine::Log::Warning("TODO: LogicController.SetScrollTargetY()");
}

// Starts the camera only; pausing the mother is a separate call to SetMotherPausedForTrickCam.
// Neighbor and mother have their own camera modes, and other targets are followed by their
// transform.
void LogicPresentation::ActivateTrickCam(IFocusable* focusable) {
    ILevelCamera* camera = Services().Camera();
    if (!camera) return;
    if (focusable) {
        auto* entity = dynamic_cast<GameEntity*>(focusable);
        auto* brain = entity && entity->IsActor() ? entity->GetNode().GetComponent<ActorBrain>() : nullptr;
        if (brain && brain->IsNeighbor()) {
            camera->StartNeighborTrickCam();
        } else if (brain && brain->IsMother()) {
            camera->StartMotherTrickCam();
        } else if (focusable->Transform()) {
            camera->StartTrickCam(*focusable->Transform());
        }
        // A given target without a transform starts nothing; the choice of the neighbor's room
        // below is for a null target.
        return;
    }
    Actor* neighbor = mLogic.GetActorByName(LogicController::NeighborName);
    LevelRoom* room = neighbor ? neighbor->CurrentRoom() : nullptr;
    // With no target the camera shows the focus anchor of the neighbor's room, and the neighbor
    // himself if he, his room or its anchor is missing.
    if (room && room->FocusAnchor()) {
        camera->StartTrickCam(room->FocusAnchor()->GetNode());
    } else {
        camera->StartNeighborTrickCam();
    }
}

void LogicPresentation::ToggleTrickCam(bool userInitiated, IFocusable* focusable) {
    ILevelCamera* camera = Services().Camera();
    if (!camera) return;
    if (camera->IsTrickCamActive()) {
        if (userInitiated) {
            // The flag is cleared before stopping, so the next trick camera does not start out
            // marked as the player's.
            camera->SetUserTrickCamFlag(false);
            DeactivateTrickCam(nullptr, true);
        } else {
            DeactivateTrickCam(nullptr, false);
        }
        return;
    }
    ActivateTrickCam(focusable);
    if (userInitiated) camera->SetUserTrickCamFlag(true);
}

void LogicPresentation::DeactivateTrickCam(ActorBrain* jobSystemBrain, bool force) {
    ILevelCamera* camera = Services().Camera();
    // A job never ends a trick camera that the player started.
    if (camera && !force && camera->IsUserTrickCam() && jobSystemBrain) return;
    // The steps below run even without a camera, so the characters are resumed in any case.
    if (camera) camera->StopTrickCam();
    SetMotherPausedForTrickCam(false);
    if (ActorBrain* player = mLogic.PlayerBrain()) player->SetIsPaused(false);
    if (!mLogic.IsMouseOrTouchControlled()) mLogic.SetHotEntity(nullptr, false);
}

void LogicPresentation::SetMotherPausedForTrickCam(bool paused) {
    // SetIsPaused is called only on a real change. The flag below is stored even if there is no
    // mother, so it records the last request, not her state.
    if (ActorBrain* mother = mLogic.GetActorBrainByName(LogicController::MotherName);
        mother && mother->IsPaused() != paused) {
        mother->SetIsPaused(paused);
    }
    mIsMotherPausedByTrickCam = paused;
}

// --- audio

void LogicPresentation::PlaySoundFx(JingleType jingle) {
    if (ILevelAudio* audio = Services().Audio()) audio->PlayJingle(jingle);
}

void LogicPresentation::PlaySoundFx(std::string_view sfxName) {
    if (ILevelAudio* audio = Services().Audio()) audio->PlayJingleByName(sfxName);
}

void LogicPresentation::PlayApplause(ApplauseType applause) {
    if (ILevelAudio* audio = Services().Audio()) audio->PlayApplause(applause);
}

void LogicPresentation::PlayMusic(MusicType music, bool force) {
    // Forcing skips this guard but not the next one: music that is already playing is not
    // restarted, even when forced.
    if (!force && (mLogic.IsHunterModeActive() || mLogic.IsMiniGameRunning())) return;
    ILevelAudio* audio = Services().Audio();
    if (!audio || audio->CurrentMusic() == music) return;
    audio->PlayMusic(music, MusicCrossFadeSeconds, true, false);
}

}  // namespace Brakk::Game::Logic
