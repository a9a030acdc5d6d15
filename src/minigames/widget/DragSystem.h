#pragma once
// The pointer areas of one mini game: the inner area (the game itself) and the outer area (everything
// around it). Clicks on either and drag starts on the inner one reach the game with whether they
// happened inside, and with the world point of the press.

#include "minigames/widget/DragArea.h"

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"

namespace Brakk::Game::MiniGames::Widget {

class DragSystem : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("dragInArea", &DragSystem::mDragInArea);
        f.Field("dragOutArea", &DragSystem::mDragOutArea);
        f.Field("showDebug", &DragSystem::mShowDebug);
        f.Field("dragAreaCursorColor", &DragSystem::mDragAreaCursorColor);
        f.Field("dragAreaCursorFeedbackRadius", &DragSystem::mDragAreaCursorFeedbackRadius);
        f.Field("dragAreaCursorFeedbackIsFill", &DragSystem::mDragAreaCursorFeedbackIsFill);
    }

    DragArea* DragInArea() const { return mDragInArea.Get(); }
    DragArea* DragOutArea() const { return mDragOutArea.Get(); }
    void SetAreas(DragArea* inner, DragArea* outer);
    Engine::Vec2 DragInDelta() const;
    Engine::Vec2 DragOutDelta() const;
    // The world movement of drags on both areas since the last call.
    Engine::Vec2 ConsumeDragMovement();

    // (inside the inner area, world point of the press)
    Engine::Event<bool, Engine::Vec2> ClickHandle, BeginDragHandle;

    void OnClickArea(DragArea& area, Engine::PointerEvent& e);
    void OnBeginDragArea(DragArea& area, Engine::PointerEvent& e);
    // Subscribes to the areas' notifications; running it again never doubles a subscription.
    void Subscribe();

  protected:
    void OnCreated() override { Subscribe(); }

  private:
    Engine::Handle<DragArea> mDragInArea;
    Engine::Handle<DragArea> mDragOutArea;
    bool mShowDebug = false;
    Engine::Color mDragAreaCursorColor{1, 1, 1, 0.5f};
    float mDragAreaCursorFeedbackRadius = 0.25f;
    bool mDragAreaCursorFeedbackIsFill = false;
};

}  // namespace Brakk::Game::MiniGames::Widget
