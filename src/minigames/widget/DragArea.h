#pragma once
// A pointer-sensitive area of a mini game on the pointer layer "MiniGame": it turns drags into world
// movement and tells its listeners of drag starts, drag events, drag ends and clicks. The area is the
// pointer target's authored rectangle or polygon (or a collider's shape).

#include "engine/base/Math.h"
#include "engine/input/PointerTarget.h"
#include "engine/scene/Event.h"

namespace Brakk::Game::MiniGames::Widget {

class DragArea : public Engine::PointerTarget {
  public:
    // The pointer layer of every mini game's targets.
    static constexpr std::string_view MiniGameLayerName = "MiniGame";

    template <class F>
    static void Reflect(F& f) {
        Engine::PointerTarget::Reflect(f);
        f.Field("showDebug", &DragArea::mShowDebug);
        f.Field("debugAreaColor", &DragArea::mDebugAreaColor);
    }

    DragArea();

    bool IsDragging() const { return mIsDragging; }
    // World movement between the last two drag events; kept until the next drag event or the drag's end.
    Engine::Vec3 DragDelta() const { return mDragDelta; }
    Engine::Vec3 DragPosition() const { return mDragPosition; }
    // Where the last press on the area was, in the world.
    Engine::Vec2 PressPosition() const { return mPressPosition; }
    // The world movement of every drag event since the last call, handed out once.
    Engine::Vec2 ConsumeDragMovement();

    void ResetDragValue(const Engine::PointerEvent& e);
    void CalculateDragDelta(const Engine::PointerEvent& e);
    // The world point under a pointer event, through the main camera.
    Engine::Vec2 WorldPoint(const Engine::PointerEvent& e) const;

    Engine::Event<DragArea&, Engine::PointerEvent&> BeginDragHandle, DragHandle, EndDragHandle, ClickHandle;

    void OnPointerDown(Engine::PointerEvent& e) override;
    void OnPointerClick(Engine::PointerEvent& e) override;
    void OnBeginDrag(Engine::PointerEvent& e) override;
    void OnDrag(Engine::PointerEvent& e) override;
    void OnEndDrag(Engine::PointerEvent& e) override;

  private:
    bool mShowDebug = false;
    Engine::Color mDebugAreaColor{1, 0, 0, 0.3f};
    Engine::Vec3 mDragPosition{0, 0, 0};
    bool mIsDragging = false;
    Engine::Vec3 mDragDelta{0, 0, 0};
    Engine::Vec3 mNewDragPosition{0, 0, 0};
    Engine::Vec3 mOldDragPosition{0, 0, 0};
    Engine::Vec2 mPressPosition{0, 0};
    Engine::Vec2 mUnreadMovement{0, 0};
};

}  // namespace Brakk::Game::MiniGames::Widget
