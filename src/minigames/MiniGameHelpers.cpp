/*
 * Keeps a node at the position of another on each physics step, and logs pointer events on a mini
 * game's target before handing them on to PointerTarget. The following component switches itself
 * off at the start when no target is set; the logging one stays on only under mouse or touch
 * control.
 */
#include "minigames/MiniGameHelpers.h"

#include "minigames/widget/DragArea.h"

#include "logic/controller/LogicController.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Node.h"

namespace Brakk::Game::MiniGames {

void BindToRigidBody::SetTarget(Engine::Node* target) {
    mTarget = target ? target->GetHandle() : Engine::Handle<Engine::Node>{};
}

void BindToRigidBody::OnStarted() {
    if (mTarget) return;
    Engine::Log::Error("BindToRigidBody: no bind target set --> deactivating");
    SetEnabled(false);
}

void BindToRigidBody::OnPhysicsStep() {
    // The handle is resolved on each step, and when it yields no node this one stays where it is.
    // Only the position is taken over, not the rotation.
    if (Engine::Node* target = mTarget.Get()) GetNode().SetPosition(target->Position());
}

MiniGameEventHandler::MiniGameEventHandler() {
    SetLayer(std::string(Widget::DragArea::MiniGameLayerName));
}

void MiniGameEventHandler::OnCreated() {
    Logic::LogicController* logic = Logic::LogicController::Instance();
    if (logic && logic->IsMouseOrTouchControlled()) return;
    // Also reached without a LogicController; collider and handler are switched off together.
    if (auto* collider = GetNode().GetComponent<Engine::Collider2D>()) collider->SetEnabled(false);
    SetEnabled(false);
}

void MiniGameEventHandler::OnPointerEnter(Engine::PointerEvent& e) {
    Engine::Log::Info("Minigame: pointer ENTER");
    PointerTarget::OnPointerEnter(e);
}

void MiniGameEventHandler::OnPointerExit(Engine::PointerEvent& e) {
    Engine::Log::Info("Minigame: pointer EXIT");
    PointerTarget::OnPointerExit(e);
}

void MiniGameEventHandler::OnPointerClick(Engine::PointerEvent& e) {
    if (e.button == Engine::MouseButton::Left)
        Engine::Log::Info("Minigame: Wheel UP");
    else
        Engine::Log::Info("Minigame: Wheel DOWN");
    PointerTarget::OnPointerClick(e);
}

void MiniGameEventHandler::OnDrag(Engine::PointerEvent& e) {
    Engine::Log::Info("Minigame: Wheel MOVE ({0}, {1})", e.delta.x, e.delta.y);
    PointerTarget::OnDrag(e);
}

}  // namespace Brakk::Game::MiniGames
