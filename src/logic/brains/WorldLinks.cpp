/*
 * Connects the logic to a character's movement controller and to an entity's sprite animations.
 * FindMovement prefers a component that already implements the movement face; failing that, it
 * adds a link to a node that carries an ActorMovementBase, and the link forwards calls to that
 * controller. When the controller is gone the link gives neutral answers and ignores setters. The
 * animation functions work through the entity itself, and the answer of Play tells a caller
 * whether waiting for the end callback makes sense.
 */
#include "logic/brains/WorldLinks.h"

#include "world/anim/EntityAnimation.h"
#include "world/anim/SpriteAnimPlayer.h"
#include "world/entities/GameEntity.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/scene/Node.h"

namespace Brakk::Game::Logic {

namespace {

// The logic's face on the world's movement controller of the same node.
class MovementLink : public Engine::Component, public IActorMovement {
  public:
    template <class F>
    static void Reflect(F&) {}

    // The controller is held by handle, and the node is searched again whenever that handle is
    // empty. The result can still be null, so callers test it before each use.
    ActorMovementBase* Base() const {
        if (!mBase) {
            if (auto* base = GetNode().GetComponent<ActorMovementBase>())
                mBase = base->GetHandle<ActorMovementBase>();
        }
        return mBase.Get();
    }
    // Null for a character whose controller is of another kind, which turns sneaking and the
    // direct move vector into no-ops for that character.
    JaskoMovement* Player() const { return dynamic_cast<JaskoMovement*>(Base()); }

    bool IsMovementEnabled() const override { return Base() && Base()->Enabled(); }
    MoveType ActiveMoveType() const override {
        return Base() ? Base()->GetActiveMoveType() : MoveType::Undefined;
    }
    void SetActiveMoveType(MoveType type) override {
        if (Base()) Base()->SetActiveMoveType(type, true);
    }
    bool HasMoveType(MoveType type) const override { return Base() && Base()->HasMoveType(type); }
    const Game::MoveSpeed* GetMoveSpeed(MoveType type) const override {
        return Base() ? Base()->GetMoveSpeed(type, true) : nullptr;
    }
    MoveDir ActiveMoveDir() const override {
        return Base() ? Base()->GetActiveMoveDir() : MoveDir::Undefined;
    }
    void SetActiveMoveDir(MoveDir dir) override {
        if (Base()) Base()->SetActiveMoveDir(dir);
    }
    Engine::Vec2 Velocity() const override { return Base() ? Base()->CurrentVelocity() : Engine::Vec2{0, 0}; }
    void SetVelocity(Engine::Vec2 velocity) override {
        // The controller keeps no velocity of its own outside direct control: a stop is all there is.
        if (Base() && velocity.x == 0 && velocity.y == 0) Base()->SetVelocityZero();
    }
    bool IsDirectMove() const override { return Base() && Base()->IsDirectMoveActive(); }
    void SetDirectMove(bool direct) override {
        if (Base()) Base()->SetIsDirectMoveActive(direct);
    }
    void SetDirectMoveVector(Engine::Vec2 vector) override {
        if (JaskoMovement* player = Player()) player->UpdateDirectMoveVector(vector);
    }
    Engine::Vec2 MoveVector() const override {
        return Base() ? Base()->CurrentMoveVector() : Engine::Vec2{0, 0};
    }
    bool IsPlayerMovement() const override { return Player() != nullptr; }
    bool ShouldSneak() const override { return Player() && Player()->ShouldSneak(); }
    void SetSneak(bool sneak) override {
        if (JaskoMovement* player = Player()) player->SetShouldSneak(sneak);
    }
    // An undefined direction is shown facing down, so a character that has not moved yet still
    // gets a stand animation name.
    std::string StandAnimName(MoveDir dir) const override {
        return std::string(
            MoveAnimNames::GetAnimName(MoveType::Idle, dir == MoveDir::Undefined ? MoveDir::Down : dir));
    }

  private:
    // Mutable because the const queries fill it on first use.
    mutable Engine::Handle<ActorMovementBase> mBase;
};

}  // namespace

// The link added by one call is met by the loop in the next, so repeated calls do not pile up
// links on the node. The answer is null when the node has neither a movement face nor a
// controller.
IActorMovement* FindMovement(const GameEntity& entity) {
    for (auto& component : entity.GetNode().Components()) {
        // A component awaiting destruction is still listed on the node; handing it out would leave
        // the caller with a face about to vanish.
        if (component->IsDestroyRequested()) continue;
        if (auto* movement = Engine::ComponentCast<IActorMovement>(component.get())) return movement;
    }
    if (!entity.GetNode().GetComponent<ActorMovementBase>()) return nullptr;
    return entity.GetNode().AddComponent<MovementLink>();
}

namespace EntityAnims {

// False covers two cases: without a player nothing was changed, while a single-frame or clipless
// animation has still been handed to the entity.
bool Play(GameEntity& entity, const EntityAnimation& anim, int startFrame, std::function<void()> onEnd) {
    Game::SpriteAnimPlayer* player = entity.SpriteAnimPlayer();
    if (!player) return false;
    auto* record = const_cast<EntityAnimation*>(&anim);
    // Start frames of 0 and below mean from the beginning: 3 goes to PlayAnimFromFrame, -1 to
    // PlayAnim.
    if (startFrame > 0) {
        entity.PlayAnimFromFrame(record, startFrame, std::move(onEnd));
    } else {
        entity.PlayAnim(record, std::move(onEnd));
    }
    // Without a clip, or with a single frame, the animation stands still and never reports its end.
    return anim.AnimClip() && anim.IsMultiFrame() && anim.Length() > 0;
}

bool PlayByName(GameEntity& entity, std::string_view animName, int startFrame, std::function<void()> onEnd) {
    EntityAnimation* anim = entity.GetAnimByName(animName);
    // The callback is dropped without being called, so a caller that waits for the end has to act
    // on the false answer.
    if (!anim) {
        Engine::Log::Warning("GameEntity '{0}': no animation named '{1}'", entity.WorldObjectName(),
                             animName);
        return false;
    }
    return Play(entity, *anim, startFrame, std::move(onEnd));
}

EntityAnimation* Current(GameEntity& entity) {
    return entity.CurrentAnim();
}

std::string CurrentName(GameEntity& entity) {
    EntityAnimation* anim = Current(entity);
    return anim ? anim->Name() : std::string{};
}

// Looks only at which animation is current, not at whether it is advancing.
bool IsPlaying(GameEntity& entity, std::string_view animName) {
    EntityAnimation* anim = Current(entity);
    return anim && Engine::NameEquals(anim->Name(), animName);
}

void PauseCurrent(GameEntity& entity) {
    entity.PauseCurrentAnim();
}

void ResumeCurrent(GameEntity& entity) {
    entity.UnpauseCurrentAnim();
}

void ClearEndCallback(GameEntity& entity) {
    entity.ClearOnAnimEndCallback();
}

}  // namespace EntityAnims
}  // namespace Brakk::Game::Logic
