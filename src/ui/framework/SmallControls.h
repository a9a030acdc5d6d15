#pragma once
// One-purpose components of the UI: skip a disabled neighbour in navigation, keep drags from a scroll
// view below, size a spacer by slots, stretch to the canvas height, link font sizes, snap to the pixel
// grid, swap background sprites, cross-fade a slideshow, switch an arrow sprite.

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/UIRect.h"

#include <memory>
#include <vector>

namespace Brakk::Game::UI {

// Jumps over one neighbour that cannot be used; two in a row stop the jump.
class SkipNonInteractable : public Engine::Component, public Engine::UI::MoveHandler {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("selectableToSkip", &SkipNonInteractable::selectableToSkip);
    }
    void OnMove(Engine::UI::MoveEvent& evt) override;

  protected:
    void OnCreated() override;

  private:
    Engine::Handle<Engine::UI::Selectable> selectableToSkip;
    Engine::Handle<Engine::UI::Selectable> mSelectable;
};

// Takes every drag that reaches it, so that a scroll view below does not scroll by dragging.
class ConsumeDragEvent : public Engine::Component, public Engine::UI::DragHandler {
  public:
    template <class F>
    static void Reflect(F&) {}
    void OnBeginDrag(Engine::PointerEvent& event) override { event.used = true; }
    void OnDrag(Engine::PointerEvent& event) override { event.used = true; }
    void OnEndDrag(Engine::PointerEvent& event) override { event.used = true; }
};

// A spacer as wide as a number of slots.
class SpacerSlotHandler : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("slotCount", &SpacerSlotHandler::_slotCount);
        f.Field("slotWidth", &SpacerSlotHandler::_slotWidth);
    }
    int SlotCount() const { return _slotCount; }
    void SetSlotCount(int count);
    float SlotWidth() const { return _slotWidth; }
    void SetSlotWidth(float width);
    void MakeFirstSibling() { GetNode().SetSiblingIndex(0); }
    void MakeLastSibling();

  protected:
    void OnCreated() override { Apply(); }

  private:
    void Apply();
    int _slotCount = 1;
    float _slotWidth = 120;  // canvas units
};

// Keeps the nearest rectangle (its own included) as tall as the canvas.
class HeightAjustor : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F&) {}

  protected:
    void OnCreated() override { Apply(); }
    void OnFrame() override { Apply(); }

  private:
    void Apply();
};

// Gives the current text the font size of the parent text.
class FontSizeLinker : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("parentText", &FontSizeLinker::parentText);
        f.Field("currentText", &FontSizeLinker::currentText);
    }

  protected:
    void OnFrame() override;

  private:
    Engine::Handle<Engine::UI::Text> parentText;
    Engine::Handle<Engine::UI::Text> currentText;
};

// After the frame's updates, offsets the node so that its parent's world position lands on the pixel grid.
class SnapToPixelGrid : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("pixelsPerUnit", &SnapToPixelGrid::pixelsPerUnit);
    }
    // The local offset for a parent at `parent`, ties rounding to even.
    static Engine::Vec2 SnapOffset(Engine::Vec2 parent, float pixelsPerUnit);

  protected:
    void OnStarted() override;
    void OnLateFrame() override;

  private:
    float pixelsPerUnit = 100;
    Engine::Handle<Engine::Node> mParent;
};

// Shows its sprites in turn, each after 4 to 11 seconds of game time.
class BackgroundSwapper : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("sprites", &BackgroundSwapper::sprites);
    }

  protected:
    void OnCreated() override;
    void OnStarted() override;

  private:
    Engine::Routine Swap();
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    Engine::Handle<Engine::SpriteRenderer> mRenderer;
};

// A cross-fading slideshow: the image on the node shows one picture, `blendImage` above it the next,
// and the blend value (the blend image's alpha, 0..1) fades between them.
class TextureSequencer : public Engine::Component {
  public:
    static constexpr std::string_view BlendValueName = "_BlendValue";

    template <class F>
    static void Reflect(F& f) {
        f.Field("sequenceTextures", &TextureSequencer::sequenceTextures);
        f.Field("blendDuration", &TextureSequencer::blendDuration);
        f.Field("stayDuration", &TextureSequencer::stayDuration);
        f.Field("blendImage", &TextureSequencer::blendImage);
    }
    float BlendValue() const;
    int Index() const { return mIndex; }

  protected:
    void OnCreated() override;
    void OnStarted() override;

  private:
    void Step();
    const std::shared_ptr<Engine::Sprite>& NextTexture();
    void SetBlendValue(float value);

    std::vector<std::shared_ptr<Engine::Sprite>> sequenceTextures;
    float blendDuration = 1;  // seconds
    float stayDuration = 3;   // seconds
    Engine::Handle<Engine::UI::Image> blendImage;
    Engine::Handle<Engine::UI::Image> mMain;
    bool mShowsA = true;
    int mIndex = 0;
};

class ArrowSpriteSwitcher : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("currentImage", &ArrowSpriteSwitcher::currentImage);
        f.Field("blueSprite", &ArrowSpriteSwitcher::blueSprite);
        f.Field("greenSprite", &ArrowSpriteSwitcher::greenSprite);
    }
    void SwitchToBlueSprite();
    void SwitchToGreenSprite();

  private:
    Engine::Handle<Engine::UI::Image> currentImage;
    std::shared_ptr<Engine::Sprite> blueSprite;
    std::shared_ptr<Engine::Sprite> greenSprite;
};

// Left in scenes for their authors; it does nothing.
class EventSystemDebugger : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F&) {}
};

}  // namespace Brakk::Game::UI
