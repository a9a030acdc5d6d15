#pragma once
// What the HUD needs of the input controller and what the game camera needs of the HUD. The HUD's
// pointer buttons do not act themselves: they leave an input action pending with the input controller,
// which hands it to the level logic like a controller button. The camera tells the HUD when the trick
// camera starts and stops and when it zooms, so the overlay and the zoom switch follow.
//
// Header only, so that the input controller and the camera can use it without linking the UI library;
// each registers itself here while it exists. Owned by the engine as a service.

#include "logic/services/LogicServices.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Event.h"

#include <memory>

namespace Brakk::Game {

class IHudPointerInput {
  public:
    virtual ~IHudPointerInput() = default;
    // The action that the next frame's action queue starts with (the pending pointer action).
    virtual void SetPendingPointerAction(Logic::InputAction action) = 0;
    // The input state is Game.
    virtual bool IsGameStateActive() const = 0;
    // Raised with true when the input state becomes Game and with false when it leaves it.
    Engine::Event<bool> OnGameStateActive;
};

class ICameraHud {
  public:
    virtual ~ICameraHud() = default;
    virtual void ShowTrickCamHintPanel() = 0;
    virtual void HideTrickCamHintPanel() = 0;
    // Sets the zoom switch without raising its change event.
    virtual void SetZoomCamToggleOn(bool on) = 0;
};

// What the input controller asks of the in-level UI while it exists.
class IInputHud {
  public:
    virtual ~IInputHud() = default;
    // A level screen that takes menu input (intro, pause, pause options, end, level select) is fading.
    virtual bool IsFadeInProgress() const = 0;
    // Whether the HUD's pointer controls (trick-camera overlay, inventory bar, pointer-mode panel) answer.
    virtual void SetHUDReceivesPointerInput(bool receives) = 0;
    // Leaving play for the menus: saves the game cursor's state and shows the arrow.
    virtual void SaveCursorForMenus() = 0;
    // Back to play: the saved cursor state returns.
    virtual void RestoreCursorForPlay() = 0;
};

class HudServices : public Engine::EngineService {
  public:
    static HudServices& Of(Engine::Engine& engine) {
        if (auto* service = engine.GetService<HudServices>()) return *service;
        return *engine.AddService(std::make_unique<HudServices>());
    }

    // Neither is owned; each stays registered until cleared with nullptr.
    IHudPointerInput* PointerInput() const { return mPointerInput; }
    void SetPointerInput(IHudPointerInput* input) { mPointerInput = input; }
    ICameraHud* CameraHud() const { return mCameraHud; }
    void SetCameraHud(ICameraHud* hud) { mCameraHud = hud; }
    IInputHud* InputHud() const { return mInputHud; }
    void SetInputHud(IInputHud* hud) { mInputHud = hud; }

  private:
    IHudPointerInput* mPointerInput = nullptr;
    ICameraHud* mCameraHud = nullptr;
    IInputHud* mInputHud = nullptr;
};

}  // namespace Brakk::Game
