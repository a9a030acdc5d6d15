#pragma once
// The level logic's calls on the HUD, the game camera and the game audio, through the narrow interfaces of
// LogicServices: which head and bubble belong to which character, the fall-back for a missing icon, the
// categorised texts, the guard that keeps level music from overriding hunter mode and mini games, and the
// trick camera with the pausing of the mother and the player around it. Part of the level-logic controller.

#include "logic/services/LogicServices.h"

#include "localization/LocalizedKeys.h"

#include <optional>
#include <string>
#include <string_view>

namespace Brakk::Game {
class Anchor;
class GameEntity;
class IconDefinition;
class IFocusable;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

class ActorBrain;
class LogicController;
enum class ShoutCategory : int;

using TextCategory = Localization::GenericNames::TextCategory;

class LogicPresentation {
  public:
    static constexpr std::string_view DefaultHeadAnim = "normal";
    static constexpr float MusicCrossFadeSeconds = 0.3f;

    explicit LogicPresentation(LogicController& logic) : mLogic(logic) {}

    // --- heads
    void SetHeadAnim(HeadOwner head, std::string_view animName, bool loop);
    void SetHeadAnim(ActorBrain& brain, std::string_view animName, bool loop);
    void RestoreDefaultHeadAnim(ActorBrain& brain);
    void SetNeighborShoutHeadAnim(ShoutCategory category);

    // --- bubbles
    void SetActorBubble(ActorBrain& brain, std::string_view iconName);
    void SetActorBubble(ActorBrain& brain, const IconDefinition* icon);
    void ClearActorBubble(ActorBrain& brain);
    IconDefinition* GetIconByName(std::string_view iconName) const;

    // --- texts
    std::optional<std::string> ResolveCategorizedText(std::string_view textName, TextCategory category) const;
    void ShowTextBubbleOnEntity(GameEntity& target, TextCategory category, std::string_view textName);
    void ShowTextBubbleOnEntity(GameEntity& target, std::string_view readableText);
    void HideTextBubbleOnEntity(GameEntity* target);
    void SetStatusText(std::string_view text);

    // --- progress (0 to 1; hidden again at 1 or more)
    void ShowProgressOnEntity(GameEntity* target, float progress, bool refreshHudHead, Anchor* anchor);
    void ShowProgressOnEntity(GameEntity* target, int percent, bool refreshHudHead, Anchor* anchor) {
        ShowProgressOnEntity(target, static_cast<float>(percent) * 0.01f, refreshHudHead, anchor);
    }
    void HideProgressOnEntity(GameEntity* target);
    void ShowNoiseLevelOnEntity(GameEntity* target, int noiseLevel);
    void HideNoiseLevelOnEntity(GameEntity* target) { HideProgressOnEntity(target); }

    // --- camera
    void SetGameCamFocus(IFocusable* focusTarget, bool backupPrevious);
    void RestoreGameCamFocus();
    void SetUserPanningLock(bool locked);
    void SetScrollTargetX(float value);
    void SetScrollTargetY(float value);
    void ActivateTrickCam(IFocusable* focusable);
    void ToggleTrickCam(bool userInitiated, IFocusable* focusable);
    void DeactivateTrickCam(ActorBrain* jobSystemBrain, bool force);
    void DeactivateTrickCam() { DeactivateTrickCam(nullptr, false); }
    void DeactivateAnyTrickCam() { DeactivateTrickCam(nullptr, true); }
    void SetMotherPausedForTrickCam(bool paused);
    bool IsMotherPausedByTrickCam() const { return mIsMotherPausedByTrickCam; }

    // --- audio
    void PlaySoundFx(JingleType jingle);
    void PlaySoundFx(std::string_view sfxName);
    void PlayApplause(ApplauseType applause);
    void PlayMusic(MusicType music, bool force);

  private:
    std::optional<HeadOwner> HeadOf(const ActorBrain& brain) const;
    void SetBubbleSprite(ActorBrain& brain, std::shared_ptr<Engine::Sprite> sprite);
    LogicServices& Services() const;

    LogicController& mLogic;
    bool mIsMotherPausedByTrickCam = false;
};

}  // namespace Brakk::Game::Logic
