#pragma once
// The on-screen controls of mouse and touch play: the panel of the trick-camera, pause, zoom and
// information buttons (the first three leave an input action pending with the input controller, which
// the level logic takes like a controller button; the information button shows the hint icons of the
// level's objects while it is held), the zoom switch, which can be locked while the game is not in its
// playing state and be set from code without raising its event, and the short overlay that shows which
// kind of device is now in control.

#include "ui/framework/PanelHandlerBase.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvents.h"

#include <array>
#include <memory>
#include <string_view>
#include <utility>

namespace Brakk::Game {
class GameEntityInteractionInfo;
}

namespace Brakk::Game::UI {

enum class ToggleTransition : int { None = 0, Fade = 1 };

class ZoomCamToggle : public Engine::UI::Selectable,
                      public Engine::UI::PointerClickHandler,
                      public Engine::UI::SubmitHandler {
  public:
    template <class F>
    static void Reflect(F& f) {
        Engine::UI::Selectable::Reflect(f);
        f.Field("isOn", &ZoomCamToggle::isOn);
        f.Field("isLocked", &ZoomCamToggle::isLocked);
        f.Field("toggleTransition", &ZoomCamToggle::toggleTransition);
        f.Field("targetImage", &ZoomCamToggle::TargetImage);
        f.Field("onSprite", &ZoomCamToggle::OnSprite);
        f.Field("offSprite", &ZoomCamToggle::OffSprite);
    }

    Engine::Event<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    void Set(bool value, bool sendCallback);
    bool IsLocked() const { return isLocked; }
    void SetIsLocked(bool locked) { isLocked = locked; }
    void InternalToggle();
    void PlayEffect(bool instant);
    Engine::UI::Image* Target() const { return TargetImage.Get(); }

    void OnPointerClick(Engine::PointerEvent& event) override;
    void OnSubmit(Engine::UI::UIEvent& event) override;

  protected:
    void OnStarted() override;

  private:
    bool isOn = false;
    bool isLocked = false;
    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Engine::Handle<Engine::UI::Image> TargetImage;
    std::shared_ptr<Engine::Sprite> OnSprite;
    std::shared_ptr<Engine::Sprite> OffSprite;
};

class MouseControlPanel : public PanelHandlerBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        PanelHandlerBase::Reflect(f);
        f.Field("zoomCamToggle", &MouseControlPanel::zoomCamToggle);
        f.Field("trickCamButton", &MouseControlPanel::trickCamButton);
        f.Field("pauseButton", &MouseControlPanel::pauseButton);
        f.Field("infoButton", &MouseControlPanel::infoButton);
        f.Field("info", &MouseControlPanel::_info);
    }

    void SetZoomCamToggleOn(bool flag);
    void HandleButtonClicked(Engine::UI::Button& button);
    void HandleToggleChanged(bool on);
    void ToggleLocker(bool isGameStateActive);
    void ShowInformation();
    void HideInformation();
    ZoomCamToggle* ZoomToggle() const { return zoomCamToggle.Get(); }
    Engine::UI::Button* TrickCamButton() const { return trickCamButton.Get(); }
    Engine::UI::Button* PauseButton() const { return pauseButton.Get(); }
    Engine::UI::Button* InfoButton() const { return infoButton.Get(); }

  protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

  private:
    bool IsPlaying() const;
    void Pend(int action) const;
    void SubscribeLocker(bool subscribe);

    Engine::Handle<ZoomCamToggle> zoomCamToggle;
    Engine::Handle<Engine::UI::Button> trickCamButton;
    Engine::Handle<Engine::UI::Button> pauseButton;
    Engine::Handle<Engine::UI::Button> infoButton;
    Engine::Handle<GameEntityInteractionInfo> _info;
};

// On the information button: shows the hint icons of the level's objects while the button is held, and
// hides them when it is let go, when the pointer leaves it or when the button goes away. It acts on the
// panel above it.
class InfoHoldButton : public Engine::Component,
                       public Engine::UI::PointerDownHandler,
                       public Engine::UI::PointerUpHandler,
                       public Engine::UI::PointerExitHandler {
  public:
    template <class F>
    static void Reflect(F&) {}

    bool IsHeld() const { return mHeld; }
    void OnPointerDown(Engine::PointerEvent& event) override;
    void OnPointerUp(Engine::PointerEvent& event) override;
    void OnPointerExit(Engine::PointerEvent& event) override;

  protected:
    void OnDisabled() override;

  private:
    void Release();

    bool mHeld = false;
};

class InputDeviceHintOverlay : public Engine::Component {
  public:
    static constexpr std::string_view HideOverlayMethodName = "HideOverlay";

    template <class F>
    static void Reflect(F& f) {
        f.Field("stayDuration", &InputDeviceHintOverlay::stayDuration);
        f.Field("mouseInputSprite", &InputDeviceHintOverlay::mouseInputSprite);
        f.Field("gamepadInputSprite", &InputDeviceHintOverlay::gamepadInputSprite);
        f.Field("deviceImage", &InputDeviceHintOverlay::deviceImage);
        f.Field("panel", &InputDeviceHintOverlay::panel);
    }

    void ShowOverlay();
    void HideOverlay();
    void HandleInputDeviceChanged(InputDevice device);
    PanelHandlerBase* Panel() const { return panel.Get(); }
    Engine::UI::Image* DeviceImage() const { return deviceImage.Get(); }

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    float stayDuration = 3;  // seconds of game time
    std::shared_ptr<Engine::Sprite> mouseInputSprite;
    std::shared_ptr<Engine::Sprite> gamepadInputSprite;
    Engine::Handle<Engine::UI::Image> deviceImage;
    Engine::Handle<PanelHandlerBase> panel;
};

}  // namespace Brakk::Game::UI

namespace Brakk::Engine {

template <>
struct EnumNames<Game::UI::ToggleTransition> {
    static constexpr bool kDefined = true;
    static auto Get() {
        using T = Game::UI::ToggleTransition;
        return std::to_array<std::pair<std::string_view, T>>({{"none", T::None}, {"fade", T::Fade}});
    }
};

}  // namespace Brakk::Engine
