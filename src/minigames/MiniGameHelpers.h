#pragma once
// Small components of the mini games' templates: one keeps its node on a body of the physics, the
// other logs what the pointer does on a game's target (a look at the pointer path under mouse or touch).

#include "engine/input/PointerTarget.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Node.h"

namespace Brakk::Game::MiniGames {

class BindToRigidBody : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("target", &BindToRigidBody::mTarget);
    }
    void SetTarget(Engine::Node* target);

  protected:
    void OnStarted() override;
    void OnPhysicsStep() override;

  private:
    Engine::Handle<Engine::Node> mTarget;
};

class MiniGameEventHandler : public Engine::PointerTarget {
  public:
    template <class F>
    static void Reflect(F& f) {
        Engine::PointerTarget::Reflect(f);
    }
    MiniGameEventHandler();
    void OnPointerEnter(Engine::PointerEvent& e) override;
    void OnPointerExit(Engine::PointerEvent& e) override;
    void OnPointerClick(Engine::PointerEvent& e) override;
    void OnDrag(Engine::PointerEvent& e) override;

  protected:
    void OnCreated() override;
};

}  // namespace Brakk::Game::MiniGames
