#pragma once
// Keeps a HUD element over a point of the world, after every frame's updates: an anchor of an entity
// (any node), or a fixed world point while there is none. The speech bubbles, the text bubbles and the
// entities' progress displays use it.

#include "world/WorldInterfaces.h"

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"

namespace Brakk::Game {
class Anchor;
}

namespace Brakk::Game::UI {

class AttachToWorldPosition : public Engine::Component, public IWorldPositionAttachment {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("refCanvas", &AttachToWorldPosition::refCanvas);
        f.Field("worldCamera", &AttachToWorldPosition::_worldCamera);
        f.Field("anchorTransform", &AttachToWorldPosition::anchorTransform);
        f.Field("anchoredPosition", &AttachToWorldPosition::anchoredPosition);
    }

    // The main camera when none is set.
    Engine::Camera* WorldCamera() const;
    void SetWorldCamera(Engine::Camera* camera) {
        _worldCamera = camera ? camera->GetHandle<Engine::Camera>() : nullptr;
    }
    // The canvas whose place on the screen is used; for none the first canvas among the parents (every
    // canvas of the engine draws in screen space).
    void SetReferenceCanvas(Engine::UI::Canvas* canvas);
    Engine::UI::Canvas* ReferenceCanvas() const { return refCanvas.Get(); }
    void SetAnchor(Anchor* anchor);
    void SetAnchor(Engine::Node* target) { anchorTransform = target ? target->GetHandle() : nullptr; }
    void SetAnchoredPosition(Engine::Vec3 world) { anchoredPosition = world; }
    Engine::Vec3 AnchoredPosition() const { return anchoredPosition; }
    // Moves the element now.
    void Follow();

    // --- IWorldPositionAttachment
    void SetCamera(Engine::Camera* camera) override { SetWorldCamera(camera); }
    void SetTarget(Engine::Node* target) override { SetAnchor(target); }
    void SetAnchoredOffset(Engine::Vec3 offset) override { anchoredPosition = offset; }
    void SetAttachmentEnabled(bool enabled) override { SetEnabled(enabled); }

    // The canvas position of a world point seen through the camera, for a canvas rectangle whose
    // origin is its lower-left corner; with `centred`, measured from the canvas's pivot instead.
    static Engine::Vec2 WorldToCanvasPosition(const Engine::UI::UIRect& canvasRect,
                                              const Engine::Camera& camera, Engine::Vec3 world, bool centred);

  protected:
    void OnCreated() override;
    void OnLateFrame() override { Follow(); }

  private:
    Engine::Handle<Engine::UI::Canvas> refCanvas;
    Engine::Handle<Engine::Camera> _worldCamera;
    Engine::Handle<Engine::Node> anchorTransform;
    Engine::Vec3 anchoredPosition{0, 0, 0};
};

}  // namespace Brakk::Game::UI
