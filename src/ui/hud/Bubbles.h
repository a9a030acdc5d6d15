#pragma once
// Speech bubbles: a panel showing a picture (an icon), which can hide itself a while after it was shown
// and can be pinned over a point of the world; and the text bubble, which adds a text below its title.

#include "ui/framework/PanelHandlerBase.h"
#include "ui/hud/WorldAttachment.h"

#include "world/WorldInterfaces.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string_view>

namespace Brakk::Game {
class Anchor;
}

namespace Brakk::Game::UI {

class BubbleHandler : public PanelHandlerBase {
  public:
    static constexpr std::string_view AutoHideMethodName = "Hide";

    template <class F>
    static void Reflect(F& f) {
        PanelHandlerBase::Reflect(f);
        f.Field("contentImage", &BubbleHandler::contentImage);
        f.Field("autoHideTimeout", &BubbleHandler::autoHideTimeout);
    }

    using PanelHandlerBase::IsVisible;
    void SetIsVisible(bool visible) override;
    // Hides the bubble `autoHideTimeout` seconds of game time from now.
    void InitiateAutoHide();
    float AutoHideTimeout() const { return autoHideTimeout; }
    void SetAutoHideTimeout(float seconds) { autoHideTimeout = seconds; }

    std::shared_ptr<Engine::Sprite> ContentSprite() const;
    void SetContentSprite(std::shared_ptr<Engine::Sprite> sprite);
    Engine::UI::Image* ContentImage() const { return contentImage.Get(); }

    void PinToWorldSpace(Anchor* anchor, Engine::Vec3 worldPosition);
    void PinToWorldSpace(Engine::Node* target, Engine::Vec3 worldPosition);
    void UnPinFromWorldSpace();
    AttachToWorldPosition* WorldAttacher() const { return worldAttacher.Get(); }

  protected:
    void OnCreated() override;
    void OnDestroyed() override;

    Engine::Handle<Engine::UI::Image> contentImage;
    float autoHideTimeout = 0;  // seconds of game time; 0 keeps the bubble up
    Engine::Handle<AttachToWorldPosition> worldAttacher;
};

class TextBubble : public BubbleHandler, public ITextBubble {
  public:
    template <class F>
    static void Reflect(F& f) {
        BubbleHandler::Reflect(f);
        f.Field("textField", &TextBubble::textField);
        f.Field("emptyOnStart", &TextBubble::emptyOnStart);
    }

    void SetText(std::string_view text);
    std::string Text() const;
    Engine::UI::Text* TextField() const { return textField.Get(); }

  protected:
    void OnCreated() override;

  private:
    Engine::Handle<Engine::UI::Text> textField;
    bool emptyOnStart = true;
};

}  // namespace Brakk::Game::UI
