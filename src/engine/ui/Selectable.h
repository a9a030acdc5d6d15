#pragma once
// The base of the controls: it can be selected (the event system's current selection, which keys and
// pads move between and submit and cancel go to), shows its state (normal, highlighted under the
// pointer, pressed, selected, disabled) by tinting its target graphic or swapping its sprite, and finds
// its neighbours for four-way navigation: the ones named, or the nearest control in that direction.

#include "engine/base/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvents.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

namespace Brakk::Engine::UI {

enum class SelectionState : std::uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };
enum class Transition : std::uint8_t { None, ColorTint, SpriteSwap };
enum class NavigationMode : std::uint8_t { None, Horizontal, Vertical, Automatic, Explicit };

// The tints of the states, multiplied by `multiplier`; a change of state fades over `fadeDuration`
// seconds of real time.
struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color highlighted = Color::FromRgba8(0xf5, 0xf5, 0xf5);
    Color pressed = Color::FromRgba8(0xc8, 0xc8, 0xc8);
    Color selected = Color::FromRgba8(0xf5, 0xf5, 0xf5);
    Color disabled = Color::FromRgba8(0xc8, 0xc8, 0xc8, 0x80);
    float multiplier = 1;
    float fadeDuration = 0.1f;

    template <class F>
    static void Reflect(F& f) {
        f.Field("normal", &ColorBlock::normal);
        f.Field("highlighted", &ColorBlock::highlighted);
        f.Field("pressed", &ColorBlock::pressed);
        f.Field("selected", &ColorBlock::selected);
        f.Field("disabled", &ColorBlock::disabled);
        f.Field("multiplier", &ColorBlock::multiplier);
        f.Field("fadeDuration", &ColorBlock::fadeDuration);
    }
};

// The sprites of the states for a sprite swap; none shows the image's own sprite.
struct SpriteState {
    std::shared_ptr<Sprite> highlighted;
    std::shared_ptr<Sprite> pressed;
    std::shared_ptr<Sprite> selected;
    std::shared_ptr<Sprite> disabled;

    template <class F>
    static void Reflect(F& f) {
        f.Field("highlighted", &SpriteState::highlighted);
        f.Field("pressed", &SpriteState::pressed);
        f.Field("selected", &SpriteState::selected);
        f.Field("disabled", &SpriteState::disabled);
    }
};

class Selectable;

struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    // Explicit mode: the neighbours (none: nothing that way).
    Handle<Selectable> up, down, left, right;

    template <class F>
    static void Reflect(F& f) {
        f.Field("mode", &Navigation::mode);
        f.Field("up", &Navigation::up);
        f.Field("down", &Navigation::down);
        f.Field("left", &Navigation::left);
        f.Field("right", &Navigation::right);
    }
};

class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler {
  public:
    // Its own flag, whatever the groups above say.
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool interactable) { mInteractable = interactable; }
    // Its own flag and the groups above it allow it, and it is active and enabled.
    bool IsInteractable() const;

    Transition GetTransition() const { return mTransition; }
    void SetTransition(Transition transition) { mTransition = transition; }
    Graphic* TargetGraphic() const { return mTargetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return mColors; }
    void SetColors(const ColorBlock& colors) { mColors = colors; }
    const SpriteState& Sprites() const { return mSprites; }
    void SetSprites(SpriteState sprites) { mSprites = std::move(sprites); }
    const Navigation& GetNavigation() const { return mNavigation; }
    void SetNavigation(Navigation navigation) { mNavigation = std::move(navigation); }

    // The state shown now.
    SelectionState State() const;
    bool IsSelected() const;
    bool IsHovered() const { return mHovered; }
    bool IsPressed() const { return mPressed; }
    // Makes it the event system's selection.
    void Select();

    // The neighbour that way: the named one in explicit mode, else the nearest interactable control whose
    // centre lies that way on screen (within the mode's axes); nullptr for none.
    Selectable* FindSelectable(MoveDirection direction) const;
    Selectable* FindSelectableOnUp() const { return FindSelectable(MoveDirection::Up); }
    Selectable* FindSelectableOnDown() const { return FindSelectable(MoveDirection::Down); }
    Selectable* FindSelectableOnLeft() const { return FindSelectable(MoveDirection::Left); }
    Selectable* FindSelectableOnRight() const { return FindSelectable(MoveDirection::Right); }

    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnSelect(UIEvent& event) override;
    void OnDeselect(UIEvent& event) override;

    template <class F>
    static void Reflect(F& f) {
        f.Field("interactable", &Selectable::mInteractable);
        f.Field("transition", &Selectable::mTransition);
        f.Field("targetGraphic", &Selectable::mTargetGraphic);
        f.Field("colors", &Selectable::mColors);
        f.Field("sprites", &Selectable::mSprites);
        f.Field("navigation", &Selectable::mNavigation);
    }

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    // Shows the current state at once (no fade).
    void ApplyStateNow();
    // A short press shown for a submit from keys or a pad, in real seconds.
    void FlashPressed(float seconds = 0.1f);

  private:
    void ApplyState(bool instant);

    bool mInteractable = true;
    Transition mTransition = Transition::ColorTint;
    Handle<Graphic> mTargetGraphic;
    ColorBlock mColors;
    SpriteState mSprites;
    Navigation mNavigation;

    bool mHovered = false;
    bool mPressed = false;
    float mFlashSeconds = 0;
    Color mTintFrom{1, 1, 1, 1};
    Color mTintTo{1, 1, 1, 1};
    Color mTintNow{1, 1, 1, 1};
    float mTintTime = 1;  // 0..1 of the fade
    bool mHasShownState = false;
};

}  // namespace Brakk::Engine::UI

namespace Brakk::Engine {

template <>
struct EnumNames<UI::Transition> {
    static constexpr bool kDefined = true;
    static auto Get() {
        return std::to_array<std::pair<std::string_view, UI::Transition>>(
            {{"none", UI::Transition::None},
             {"colorTint", UI::Transition::ColorTint},
             {"spriteSwap", UI::Transition::SpriteSwap}});
    }
};
template <>
struct EnumNames<UI::NavigationMode> {
    static constexpr bool kDefined = true;
    static auto Get() {
        using M = UI::NavigationMode;
        return std::to_array<std::pair<std::string_view, M>>({{"none", M::None},
                                                              {"horizontal", M::Horizontal},
                                                              {"vertical", M::Vertical},
                                                              {"automatic", M::Automatic},
                                                              {"explicit", M::Explicit}});
    }
};

}  // namespace Brakk::Engine
