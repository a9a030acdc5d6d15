/*
 * Four separate components, each driven by engine callbacks such as creation, enabling and pointer
 * events, with public methods that let other code trigger the same steps. Reflect exposes their
 * settings and widget handles by name. Widgets are held as handles and checked at each use, since
 * a handle can be empty. State stays inside each component; the hover detector reports outward
 * through its two events, while the sneak switch is read through State().
 */
#pragma once
// Small pieces of the HUD: a controller hint-icon slot (which button does what), the overlay shown while
// the trick camera runs (a blinking recording dot and a place for the neighbour's head), the on-screen
// sneak switch of touch play, and the pointer-rest detector that runs actions when the mouse rests on an
// element for a while.

#include "ui/framework/PanelHandlerBase.h"

#include "logic/brains/ActorBrain.h"
#include "logic/controlstates/ControlState.h"
#include "logic/services/LogicServices.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvents.h"

#include <memory>
#include <string_view>

namespace Brakk::Game::UI {

using Logic::HintIconSlot;

// Shows one sprite and one text for the slot named by slotID. The caller pushes the content in
// through SetVisuals; nothing here reads the input device.
class HintIconSlotHandler : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("slotID", &HintIconSlotHandler::slotID);
        f.Field("iconImage", &HintIconSlotHandler::iconImage);
        f.Field("label", &HintIconSlotHandler::label);
    }

    HintIconSlot SlotID() const { return slotID; }
    // Takes the first image and the first text found in the children. A part that is not found
    // leaves its handle as it was.
    void Initialize();
    // No sprite keeps the icon shown now; the label is always replaced.
    void SetVisuals(std::shared_ptr<Engine::Sprite> sprite, std::string_view labelText);
    void Show() { GetNode().SetActive(true); }
    void Hide() { GetNode().SetActive(false); }
    Engine::UI::Image* IconImage() const { return iconImage.Get(); }
    Engine::UI::Text* Label() const { return label.Get(); }

  protected:
    void OnCreated() override { Initialize(); }

  private:
    HintIconSlot slotID = HintIconSlot::Undefined;
    Engine::Handle<Engine::UI::Image> iconImage;
    Engine::Handle<Engine::UI::Text> label;
};

// The blink is tied to the panel being enabled: OnEnabled starts it and OnDisabled stops it, so no
// timer runs for a disabled panel.
class TrickCamHintPanel : public PanelHandlerBase {
  public:
    // Key under which the repeating call is both started and cancelled; the two must use the same
    // name or the blink could not be stopped.
    static constexpr std::string_view BlinkerMethodName = "Blink";

    template <class F>
    static void Reflect(F& f) {
        PanelHandlerBase::Reflect(f);
        f.Field("recBlinkRenderer", &TrickCamHintPanel::recBlinkRenderer);
        f.Field("initialBlinkDelay", &TrickCamHintPanel::initialBlinkDelay);
        f.Field("blinkDelay", &TrickCamHintPanel::blinkDelay);
        f.Field("neighborHeadRoot", &TrickCamHintPanel::_neighborHeadRoot);
    }

    // Falls back to the panel's own node when no root is assigned, so callers get a parent to
    // attach to either way.
    Engine::Node* NeighborHeadRoot() { return _neighborHeadRoot ? _neighborHeadRoot.Get() : &GetNode(); }
    void StartRecordBlinking();
    void StopRecordBlinking();
    void Blink();
    Engine::UI::Graphic* RecordDot() const { return recBlinkRenderer.Get(); }
    // Offers the event to the base panel first. If it stays unused and the input is not in the UI
    // state, it goes to the logic controller as a GamePadEast event.
    void OnCancel(Engine::UI::UIEvent& evt) override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    Engine::Handle<Engine::UI::Graphic> recBlinkRenderer;
    float initialBlinkDelay = 2;  // seconds of game time
    float blinkDelay = 1;         // seconds of game time
    Engine::Handle<Engine::Node> _neighborHeadRoot;
};

// Keeps its own on/off state and shows it by icon. Flipping it does not notify anyone, so
// interested code has to read State().
class SneakButtonScript : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("sneakState", &SneakButtonScript::sneakState);
        f.Field("onSneakIcon", &SneakButtonScript::onSneakIcon);
        f.Field("offSneakIcon", &SneakButtonScript::offSneakIcon);
        f.Field("sneakButton", &SneakButtonScript::sneakButton);
        f.Field("render", &SneakButtonScript::render);
        f.Field("activateDebug", &SneakButtonScript::activateDebug);
        f.Field("background", &SneakButtonScript::background);
    }

    bool State() const { return sneakState; }
    // Searches the children on first use and then returns the stored handle; the result is null
    // when there is no button. RenderImage() works the same way.
    Engine::UI::Button* SneakButton();
    Engine::UI::Image* RenderImage();
    void Init();
    void OnButtonPressed();
    // Changes the picture only and leaves sneakState alone, so callers set the state themselves.
    void ChangeIcon(bool state);
    const std::shared_ptr<Engine::Sprite>& GetRightIcon(bool state) const {
        return state ? onSneakIcon : offSneakIcon;
    }

  protected:
    void OnCreated() override { Init(); }
    void OnDestroyed() override;

  private:
    void HandleClicked(Engine::UI::Button&) { OnButtonPressed(); }

    bool sneakState = false;
    std::shared_ptr<Engine::Sprite> onSneakIcon;
    std::shared_ptr<Engine::Sprite> offSneakIcon;
    Engine::Handle<Engine::UI::Button> sneakButton;
    Engine::Handle<Engine::UI::Image> render;
    // When set, ChangeIcon also tints the background: green for on, red for off.
    bool activateDebug = false;
    Engine::Handle<Engine::UI::Image> background;
};

// Entering starts a wait and leaving cancels it, so onHoverStart is raised once the pointer has
// stayed for the whole delay. A delay of zero or less raises it at once.
class PointerHoverHandler : public Engine::Component,
                            public Engine::UI::PointerEnterHandler,
                            public Engine::UI::PointerExitHandler {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("destroyWhenNoMouse", &PointerHoverHandler::destroyWhenNoMouse);
        f.Field("onPointerHoverDelay", &PointerHoverHandler::_onPointerHoverDelay);
    }

    // Run after the pointer rested for the delay, and when it leaves.
    Engine::Event<> onHoverStart;
    Engine::Event<> onHoverStop;

    float OnPointerHoverDelay() const { return _onPointerHoverDelay; }
    // Applies from the next StartHovering; a wait already running keeps the seconds it was started
    // with.
    void SetOnPointerHoverDelay(float seconds) { _onPointerHoverDelay = seconds; }
    // True from the moment the pointer enters, not only after the delay has passed.
    bool IsPointerHovering() const { return isPointerHovering; }
    static bool HasListeners(const Engine::Event<>& actions) { return actions.Count() > 0; }

    void OnPointerEnter(Engine::PointerEvent&) override { StartHovering(); }
    void OnPointerExit(Engine::PointerEvent&) override { StopHovering(); }
    void StartHovering();
    void StopHovering();

  protected:
    void OnCreated() override;

  private:
    Engine::Routine HoverDelay(float seconds);

    // Checked once, in OnCreated: if the current device is not mouse and keyboard at that moment,
    // the component destroys itself.
    bool destroyWhenNoMouse = true;
    float _onPointerHoverDelay = 3;  // seconds of real time
    bool isPointerHovering = false;
    // The running wait, kept so that leaving or entering again can stop it; emptied when the wait
    // ends.
    Engine::RoutineHandle hoverDelayCoroutine;
};

}  // namespace Brakk::Game::UI
