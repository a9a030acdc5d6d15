#pragma once
// The selection and the keys: one event system (the last enabled) holds the selected widget, moves it
// with the navigation actions (a step at once, then repeats while held, on real time so that menus work
// at time scale 0), and sends the submit and cancel actions to it. Pressing a control with the pointer
// selects it; pressing anything else of the UI clears the selection. The actions are the input module's,
// by name.

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"
#include "engine/ui/UIEvents.h"

#include <string>

namespace Brakk::Engine::UI {

class EventSystem : public Component {
  public:
    // The current event system of the engine, or nullptr.
    static EventSystem* Current(Engine& engine);

    Node* Selected() const { return mSelected.Get(); }
    // Selects `node` (nullptr: nothing): deselect for the old one, select for the new. Ignored (with a
    // warning) while a selection is being changed.
    void SetSelected(Node* node);
    bool IsSelecting() const { return mSelecting; }
    // Selected when the event system starts, and by a navigation step while nothing is selected.
    Node* FirstSelected() const { return mFirstSelected.Get(); }
    void SetFirstSelected(Node* node) { mFirstSelected = node ? node->GetHandle() : Handle<Node>(); }

    // Whether the navigation, submit and cancel actions are read.
    bool SendNavigationEvents() const { return mSendNavigation; }
    void SetSendNavigationEvents(bool send) { mSendNavigation = send; }

    // The events as the actions would send them, for code that drives the UI itself.
    void Move(MoveDirection direction, Vec2 vector = {0, 0});
    void Submit();
    void Cancel();

    template <class F>
    static void Reflect(F& f) {
        f.Field("firstSelected", &EventSystem::mFirstSelected);
        f.Field("sendNavigationEvents", &EventSystem::mSendNavigation);
        f.Field("horizontalAction", &EventSystem::mHorizontalAction);
        f.Field("verticalAction", &EventSystem::mVerticalAction);
        f.Field("submitAction", &EventSystem::mSubmitAction);
        f.Field("cancelAction", &EventSystem::mCancelAction);
        f.Field("repeatDelay", &EventSystem::mRepeatDelay);
        f.Field("repeatRate", &EventSystem::mRepeatRate);
    }

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;
    void OnFrame() override;

  private:
    void ReadActions();

    Handle<Node> mSelected;
    Handle<Node> mFirstSelected;
    bool mSelecting = false;
    bool mSendNavigation = true;
    std::string mHorizontalAction = "MenuNavStickX";
    std::string mVerticalAction = "MenuNavStickY";
    std::string mSubmitAction = "MenuConfirm";
    std::string mCancelAction = "MenuCancel";
    // Real seconds before a held direction repeats, and between repeats.
    float mRepeatDelay = 0.5f;
    float mRepeatRate = 0.1f;

    bool mMoveHeld = false;
    MoveDirection mHeldDirection = MoveDirection::Up;
    float mNextRepeat = 0;
};

}  // namespace Brakk::Engine::UI
