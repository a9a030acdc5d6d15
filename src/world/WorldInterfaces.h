#pragma once
// The small interfaces through which the world's objects are addressed by the layers above (the logic's
// triggers and combinations, the camera, the descriptions), and through which the world reaches the
// logic, whose level-logic controller implements ILevelLogic.

#include "engine/base/Math.h"

#include <string>

namespace Brakk::Engine {
class Node;
}

namespace Brakk::Game {

class Actor;
class DescriptionRecord;
class LevelRoot;

// What a trigger refers to: an entity or a room.
class ITriggerSubject {
  public:
    virtual ~ITriggerSubject() = default;
    virtual std::string GetLogicName() const = 0;
};

// Anything that can take part in a combination: inventory items, entities, rooms, ingredients.
class ICombinable {
  public:
    virtual ~ICombinable() = default;
    virtual std::string GetLogicName() const = 0;
};

// A thing with a description: its logic name, its level and its record.
class IDescribable {
  public:
    virtual ~IDescribable() = default;
    virtual std::string GetLogicName() const = 0;
    virtual std::string GetLevelName() const = 0;
    virtual DescriptionRecord* Description() const = 0;
};

// What the game camera can follow: entities, anchors and rooms.
class IFocusable {
  public:
    virtual ~IFocusable() = default;
    virtual Engine::Node* Transform() const = 0;
    virtual Engine::Vec3 FocusCenter() const = 0;
    virtual bool IsFocused() const = 0;
    virtual void SetIsFocused(bool focused) = 0;
};

// What the world asks of the level-logic controller. The controller registers itself with WorldServices
// while it exists; without it the world answers as in a level that is not running.
class ILevelLogic {
  public:
    virtual ~ILevelLogic() = default;
    // Logic ticks a second.
    virtual int LogicTickRate() const = 0;
    // The level being played, or none.
    virtual LevelRoot* CurrentLevel() const = 0;
    // The player's actor ("jasko"), or none.
    virtual Actor* PlayerActor() const = 0;
    // Whether the input comes from the mouse or a touch screen (rather than a game controller).
    virtual bool IsMouseOrTouchControlled() const = 0;
    // The player's move vector under direct control.
    virtual void SetLogicMoveVector(Engine::Vec2 moveVector) = 0;
};

}  // namespace Brakk::Game
