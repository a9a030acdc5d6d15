/*
 * Places a UI element over a point in the world: the anchor's position if one is set, otherwise a
 * fixed one. Follow maps that point through the camera to the output and from there into the
 * element's parent, so it needs a canvas and a camera; without them the element stays where it is.
 * WorldToCanvasPosition is the shorter way for callers that measure from the canvas itself.
 */
#include "ui/hud/WorldAttachment.h"

#include "world/entities/Anchor.h"

#include "engine/scene/Node.h"

namespace Brakk::Game::UI {

namespace {

// Takes the nearest canvas of whatever mode, the node's own included.
Engine::UI::Canvas* FirstScreenSpaceCanvasAbove(Engine::Node& node) {
    for (Engine::Node* at = &node; at; at = at->Parent()) {
        if (auto* canvas = at->GetComponent<Engine::UI::Canvas>()) return canvas;
    }
    return nullptr;
}

}  // namespace

void AttachToWorldPosition::OnCreated() {
    SetReferenceCanvas(refCanvas.Get());
}

Engine::Camera* AttachToWorldPosition::WorldCamera() const {
    if (auto* camera = _worldCamera.Get()) return camera;
    return Engine::Camera::Main(GetEngine());
}

void AttachToWorldPosition::SetReferenceCanvas(Engine::UI::Canvas* canvas) {
    // Null asks for the search up the tree, which is how OnCreated fills in an unassigned canvas.
    if (!canvas) canvas = FirstScreenSpaceCanvasAbove(GetNode());
    refCanvas = canvas ? canvas->GetHandle<Engine::UI::Canvas>() : nullptr;
}

void AttachToWorldPosition::SetAnchor(Anchor* anchor) {
    anchorTransform = anchor ? anchor->GetNode().GetHandle() : nullptr;
}

Engine::Vec2 AttachToWorldPosition::WorldToCanvasPosition(const Engine::UI::UIRect& canvasRect,
                                                          const Engine::Camera& camera, Engine::Vec3 world,
                                                          bool centred) {
    Engine::Vec2 viewport = camera.WorldToViewport({world.x, world.y});
    Engine::Vec2 size = canvasRect.RectSize();
    // The camera's viewport counts y downwards, the canvas upwards.
    Engine::Vec2 position{viewport.x * size.x, (1 - viewport.y) * size.y};
    // On an 800 by 600 canvas, viewport (0.25, 0.25) gives (200, 450) from the corner; with the
    // pivot at (0.5, 0.5) the centred result is (-200, 150).
    if (centred) position -= size * canvasRect.Pivot();
    return position;
}

void AttachToWorldPosition::Follow() {
    Engine::UI::Canvas* canvas = refCanvas.Get();
    Engine::Camera* camera = WorldCamera();
    if (!canvas || !camera) return;
    auto* rect = GetNode().GetComponent<Engine::UI::UIRect>();
    Engine::Node* parent = GetNode().Parent();
    auto* parentRect = parent ? parent->GetComponent<Engine::UI::UIRect>() : nullptr;
    // An element right under the canvas (the HUD's text bubbles and world progress bars) has the
    // canvas's own rectangle for its parent's.
    const bool underCanvas = parent && parent == &canvas->GetNode();
    if (!rect || (!parentRect && !underCanvas)) return;
    Engine::Vec3 world = anchoredPosition;
    if (Engine::Node* anchor = anchorTransform.Get()) world = anchor->Position();
    // Through the canvas's place on the output into the parent's rectangle, then from the anchors.
    Engine::Vec2 viewport = camera->WorldToViewport({world.x, world.y});
    Engine::Rect screen = canvas->ScreenRect();
    Engine::Vec2 onScreen{screen.x + viewport.x * screen.width, screen.y + (1 - viewport.y) * screen.height};
    if (!parentRect) {
        // The canvas's rectangle is the screen's, in the canvas's units.
        const float scale = canvas->ScaleFactor();
        // On a 1600 by 1200 screen at scale 2, viewport (0.5, 0.25) becomes (400, 450) here, the
        // anchor (0.5, 0.5) lies at (400, 300), and the position is (0, 150).
        const Engine::Vec2 local = (onScreen - Engine::Vec2{screen.x, screen.y}) / scale;
        const Engine::Vec2 anchorPoint =
            rect->AnchorMin() * Engine::Vec2{screen.width, screen.height} / scale;
        rect->SetPosition(local - anchorPoint);
        return;
    }
    auto local = parentRect->ScreenToLocal(onScreen);
    if (!local) return;
    Engine::Rect parentLocal = parentRect->LocalRect();
    // The parent's local rectangle need not start at 0: for x = -100, width 200 and an anchor of
    // 0.5 the anchor point is x = 0.
    Engine::Vec2 anchorPoint{parentLocal.x + rect->AnchorMin().x * parentLocal.width,
                             parentLocal.y + rect->AnchorMin().y * parentLocal.height};
    rect->SetPosition(*local - anchorPoint);
}

}  // namespace Brakk::Game::UI
