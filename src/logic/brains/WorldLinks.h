#pragma once
// How the logic reaches two services of the world: a character's movement controller and an entity's
// sprite animations. Both are small faces kept in this one file, so that the brain, the jobs and the
// callbacks never depend on how the world plays or moves things. A character whose node carries the
// world's movement controller is reached through a link component made on first use; a component that
// implements the face itself (a test's stand-in) is taken as it is.

// The world's movement header needs the entity kinds first.
#include "world/entities/EntityKinds.h"
#include "world/movement/ActorMovement.h"
#include "world/movement/MoveTypes.h"

#include "engine/base/Math.h"

#include <functional>
#include <string>
#include <string_view>

namespace Brakk::Game {
class EntityAnimation;
class GameEntity;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

// A character's movement controller, found on the character's node.
class IActorMovement {
  public:
    virtual ~IActorMovement() = default;
    virtual bool IsMovementEnabled() const = 0;
    virtual MoveType ActiveMoveType() const = 0;
    virtual void SetActiveMoveType(MoveType type) = 0;
    virtual bool HasMoveType(MoveType type) const = 0;
    // The speed record of that move type (world units a second per axis, walk cycle, noise); none when
    // it has none.
    virtual const Game::MoveSpeed* GetMoveSpeed(MoveType type) const = 0;
    virtual MoveDir ActiveMoveDir() const = 0;
    virtual void SetActiveMoveDir(MoveDir dir) = 0;
    virtual Engine::Vec2 Velocity() const = 0;
    virtual void SetVelocity(Engine::Vec2 velocity) = 0;
    // Steering by stick or keys.
    virtual bool IsDirectMove() const = 0;
    virtual void SetDirectMove(bool direct) = 0;
    virtual void SetDirectMoveVector(Engine::Vec2 vector) = 0;
    // The last move vector (-1..1 on each axis).
    virtual Engine::Vec2 MoveVector() const = 0;
    // The player's sneak switch; false for the others.
    virtual bool IsPlayerMovement() const = 0;
    virtual bool ShouldSneak() const = 0;
    virtual void SetSneak(bool sneak) = 0;
    // The stand animation name for a direction ("ms2").
    virtual std::string StandAnimName(MoveDir dir) const = 0;
};

IActorMovement* FindMovement(const GameEntity& entity);

// Sprite animations of an entity, played on its node's clip player.
namespace EntityAnims {
// Plays `anim` from `startFrame` on the entity's sprite animation player; `onEnd` is called once when it
// ends. False when it cannot start (no clip or no player), in which case `onEnd` is never called. An
// animation that cannot end (single frame, or without clip) answers false too: waiting for it is futile.
bool Play(GameEntity& entity, const EntityAnimation& anim, int startFrame, std::function<void()> onEnd);
bool PlayByName(GameEntity& entity, std::string_view animName, int startFrame, std::function<void()> onEnd);
// The animation whose clip plays, or none.
EntityAnimation* Current(GameEntity& entity);
std::string CurrentName(GameEntity& entity);
bool IsPlaying(GameEntity& entity, std::string_view animName);
void PauseCurrent(GameEntity& entity);
void ResumeCurrent(GameEntity& entity);
void ClearEndCallback(GameEntity& entity);
}  // namespace EntityAnims

}  // namespace Brakk::Game::Logic
