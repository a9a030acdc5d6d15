/*
 * Gives the HUD one common head class, a richer version for the player and a panel that drives two
 * plain heads by handle. Reflected fields hold the configuration; the remaining state is filled in
 * while the panel runs. Creation must come before any animation request, because that is when the
 * clip player is set up. Bubble and progress calls go straight to the child handlers, while
 * animation requests by name are first looked up in the animation set.
 */
#pragma once
// The portraits of the HUD: a head that plays short animations chosen by name (the expressions), with
// a speech bubble and an overlay progress bar; the player's head, which also shows the lives, the item
// to combine with and the descriptions of what he looks at; and the panel of the neighbour's and the
// mother's heads with the neighbour's rage meter.

#include "ui/framework/PanelHandlerBase.h"
#include "ui/hud/Bubbles.h"
#include "ui/hud/ProgressBarHandler.h"

#include "world/anim/EntityAnimSet.h"

#include "engine/anim/Clip.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {
class ClipPlayer;
}

namespace Brakk::Game {
class Anchor;
class GameEntity;
class InventoryItem;
}  // namespace Brakk::Game

namespace Brakk::Game::UI {

class RageValveHandler;

// Usable as it stands for the neighbour and the mother, and the base for the player's head. The
// parts it controls are held by handle, so each may be absent.
class HeadPanel : public PanelHandlerBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        // Base fields are visited first, then this class's own. defaultAnim and headAnimPlayer are
        // left out because OnCreated derives them.
        PanelHandlerBase::Reflect(f);
        f.Field("hideBubblesAtStart", &HeadPanel::hideBubblesAtStart);
        f.Field("autoToggleMainBubble", &HeadPanel::autoToggleMainBubble);
        f.Field("overlayProgressBar", &HeadPanel::overlayProgressBar);
        f.Field("mainBubble", &HeadPanel::mainBubble);
        f.Field("headAnimSet", &HeadPanel::headAnimSet);
        f.Field("headImage", &HeadPanel::headImage);
        f.Field("headButton", &HeadPanel::headButton);
        f.Field("enableTrickCamOnClick", &HeadPanel::enableTrickCamOnClick);
    }

    // Plays the named animation of the set (ignoring case). A looping request stays; a one-off one (or
    // one with a duration) returns to the clip that played before it when it ends.
    void PlayHeadAnimByName(std::string_view name, bool loop, float duration = -1);
    // Plays a clip directly, without the set: it is not held on its first frame and nothing
    // follows when it ends.
    void PlayHeadAnim(const std::shared_ptr<const Engine::Clip>& clip);
    // The name of the animation playing now, "" for none.
    std::string CurrentHeadAnimName() const;

    void SetBubbleSprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetBubbleText(std::string_view text);
    void SetProgress(float progress, bool autoVisible);
    void HandleHeadClicked();

    // These accessors can return null when the part was neither assigned nor found, so check the
    // result.
    BubbleHandler* MainBubble() const { return mainBubble.Get(); }
    ProgressBarHandler* OverlayProgressBar() const { return overlayProgressBar.Get(); }
    Engine::UI::Image* HeadImage() const { return headImage.Get(); }
    const std::shared_ptr<EntityAnimSet>& HeadAnimSet() const { return headAnimSet; }
    // Changes only which set later name lookups use. The clip player and the default animation are
    // set up in OnCreated, so a set that should supply them has to be present by then.
    void SetHeadAnimSet(std::shared_ptr<EntityAnimSet> set) { headAnimSet = std::move(set); }

  protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

    void PlayAnimInternal(const std::shared_ptr<const Engine::Clip>& clip, std::function<void()> endAction,
                          bool pauseOnFirstFrame);
    // Adapts the button's event signature; the button passed in is not needed.
    void HandleHeadClickedEvent(Engine::UI::Button&) { HandleHeadClicked(); }

    // Read once in OnStarted. The player's head applies it to the combine bubble too, but only to
    // hide it: false leaves that bubble as it was.
    bool hideBubblesAtStart = true;
    // Lets content decide visibility in SetBubbleSprite and SetBubbleText: a null sprite or an
    // empty text hides the bubble, anything else shows it.
    bool autoToggleMainBubble = true;
    Engine::Handle<ProgressBarHandler> overlayProgressBar;
    Engine::Handle<BubbleHandler> mainBubble;
    std::shared_ptr<EntityAnimSet> headAnimSet;
    Engine::Handle<Engine::UI::Image> headImage;
    Engine::Handle<Engine::UI::Button> headButton;
    // Read only in OnStarted, when the click handler is attached; a later change has no effect on
    // a head that has already started.
    bool enableTrickCamOnClick = true;
    // Taken from headAnimSet in OnCreated; stays null without a set or an image.
    EntityAnimation* defaultAnim = nullptr;
    Engine::Handle<Engine::ClipPlayer> headAnimPlayer;
};

// Three bubbles work together here: the main one, the combine bubble and the description bubble.
// The last two are taken down when the main one is hidden through this class or fades out.
class PlayerHeadPanel : public HeadPanel {
  public:
    template <class F>
    static void Reflect(F& f) {
        // The anchor and the delayed update are running state and are not listed.
        HeadPanel::Reflect(f);
        f.Field("combineBubble", &PlayerHeadPanel::combineBubble);
        f.Field("descriptionBubble", &PlayerHeadPanel::descriptionBubble);
        f.Field("autoDisplayCombineBubble", &PlayerHeadPanel::autoDisplayCombineBubble);
        f.Field("liveAnimNames", &PlayerHeadPanel::liveAnimNames);
    }

    void SetLivesCount(int count);
    bool IsJaskoBubbleVisible() const;
    void SetIsJaskoBubbleVisible(bool visible);
    bool IsCombineBubbleVisible() const;
    void SetIsCombineBubbleVisible(bool visible);
    void SetCombineBubbleSprite(std::shared_ptr<Engine::Sprite> sprite, bool autoVisible);
    // The null sprite is what hides the bubble; the flag plays no part in that case.
    void ClearCombineSprite() { SetCombineBubbleSprite(nullptr, true); }
    void SetJaskoBubbleAnchor(Anchor* anchor);
    void SetJaskoBubbleSprite(std::shared_ptr<Engine::Sprite> sprite, bool autoVisible);
    void ShowDescriptionBubble(GameEntity* entity);
    void HideDescriptionBubble();
    void ToggleDescriptionBubble(GameEntity* entity);
    bool IsDescriptionBubbleVisible() const;
    // A one-off request, so the face shown before, such as the one for the current lives, returns
    // when the clip ends.
    void PlaySmile() { PlayHeadAnimByName("smile", false); }

    void HandleJaskoBubbleFadedOut(PanelHandlerBase& bubble);
    void HandleSelectedInvItemChanged(InventoryItem* item);

    BubbleHandler* CombineBubble() const { return combineBubble.Get(); }
    TextBubble* DescriptionBubble() const { return descriptionBubble.Get(); }
    const std::vector<std::string>& LiveAnimNames() const { return liveAnimNames; }

  protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void FollowInventoryBar();
    Engine::Routine DelayedJaskoBubbleUpdate(std::shared_ptr<Engine::Sprite> sprite, bool autoVisible);

    Engine::Handle<BubbleHandler> combineBubble;
    Engine::Handle<TextBubble> descriptionBubble;
    bool autoDisplayCombineBubble = false;
    // Indexed by the number of lives, starting at none: showing 0 to 3 lives takes four names.
    // Higher counts use the last entry.
    std::vector<std::string> liveAnimNames;
    Engine::Handle<Anchor> bubbleAnchor;
    // Refers to the latest delayed update. SetJaskoBubbleSprite stops it before starting another,
    // so at most one is waiting.
    Engine::RoutineHandle jaskoBubbleUpdater;
};

// Forwards to the two heads and does nothing for one that is absent. Show and hide switch the
// head's node on and off, not just its picture.
class EnemyHeadsPanel : public PanelHandlerBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        PanelHandlerBase::Reflect(f);
        f.Field("neighborHeadPanel", &EnemyHeadsPanel::_neighborHeadPanel);
        f.Field("motherHeadPanel", &EnemyHeadsPanel::_motherHeadPanel);
        f.Field("neighborHeadAnchor", &EnemyHeadsPanel::_neighborHeadAnchor);
        f.Field("motherHeadAnchor", &EnemyHeadsPanel::_motherHeadAnchor);
        f.Field("rageMeter", &EnemyHeadsPanel::rageMeter);
    }

    HeadPanel* NeighborHeadPanel() const { return _neighborHeadPanel.Get(); }
    HeadPanel* MotherHeadPanel() const { return _motherHeadPanel.Get(); }
    Engine::UI::UIRect* NeighborHeadAnchor() const { return _neighborHeadAnchor.Get(); }
    Engine::UI::UIRect* MotherHeadAnchor() const { return _motherHeadAnchor.Get(); }
    ProgressBarHandler* RageMeter() const { return rageMeter.Get(); }
    // Null when there is no neighbour head or no valve below it.
    RageValveHandler* NeighborRageValve() const;

    bool IsNeighborHeadVisible() const;
    bool IsMotherHeadVisible() const;
    void ShowNeighborHead();
    void HideNeighborHead();
    void ShowMotherHead();
    void HideMotherHead();
    void PlayNeighborHeadAnim(std::string_view name, bool loop);
    void PlayMotherHeadAnim(std::string_view name, bool loop);
    void SetNeighborBubble(std::shared_ptr<Engine::Sprite> sprite);
    void SetMotherBubble(std::shared_ptr<Engine::Sprite> sprite);
    void SetNeighborProgress(float progress);
    void SetMotherProgress(float progress);
    void SetRageMeterValue(float value);
    // Puts the neighbour's head first among the panel's children when it is inside the panel.
    void KeepNeighborHeadFirst();

  protected:
    void OnCreated() override;
    // The order is checked every frame rather than on a change event, so the check has to stay
    // cheap.
    void OnFrame() override { KeepNeighborHeadFirst(); }

  private:
    // The heads are referred to by handle and need not be children of this panel, which is why
    // KeepNeighborHeadFirst checks the parent.
    Engine::Handle<HeadPanel> _neighborHeadPanel;
    Engine::Handle<HeadPanel> _motherHeadPanel;
    Engine::Handle<Engine::UI::UIRect> _neighborHeadAnchor;
    Engine::Handle<Engine::UI::UIRect> _motherHeadAnchor;
    Engine::Handle<ProgressBarHandler> rageMeter;
};

}  // namespace Brakk::Game::UI
