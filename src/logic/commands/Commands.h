#pragma once
// The kinds of command: the player's (approach, use, combine, walk to a point, stop, nothing) and those of
// the behaviour triggers (a plain trigger, fight, die, go to an object, run to a room, do an action). Each
// is made by its factory for one offer and carries its values unchanged.

#include "logic/commands/Command.h"
#include "logic/triggers/Triggers.h"

#include "engine/base/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>

namespace Brakk::Game {
class Actor;
class GameEntity;
class ICombinable;
class InventoryItem;
class ITriggerSubject;
class LevelRoom;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

// An ingredient of a combination as a command or job holds it: an entity or a room by handle (so that a
// destroyed one reads as none), an inventory item shared.
class CombinableRef {
  public:
    CombinableRef() = default;
    CombinableRef(ICombinable* combinable);
    ICombinable* Get() const;
    GameEntity* Entity() const;
    LevelRoom* Room() const;
    InventoryItem* Item() const;
    explicit operator bool() const { return Get() != nullptr; }

  private:
    Engine::Handle<Engine::Component> mComponent;
    ICombinable* mOther = nullptr;  // an inventory item: owned by the level's data
};

class ApproachObjectCommand : public Command {
  public:
    static CommandPtr Create(GameEntity* target, std::string text, bool sneak = false);
    ApproachObjectCommand(GameEntity* target, std::string text, bool sneak);
    bool Execute(ActorBrain& brain) override;
    LevelRoom* GetDestinationRoom() const override;

  private:
    Engine::Handle<GameEntity> mTarget;
    std::string mActionText;
    bool mShouldSneak;
};

class UseObjectCommand : public Command {
  public:
    static CommandPtr Create(GameEntity* target, std::string text, bool sneaking, bool silent);
    UseObjectCommand(GameEntity* target, std::string text, bool sneaking, bool silent);
    bool Execute(ActorBrain& brain) override;
    LevelRoom* GetDestinationRoom() const override;
    GameEntity* Target() const { return mTarget.Get(); }

  private:
    Engine::Handle<GameEntity> mTarget;
    std::string mActionText;
    bool mEnableSneaking;
    bool mPlayStopSound;
};

class CombineObjectsCommand : public Command {
  public:
    static CommandPtr Create(ICombinable* itemA, ICombinable* itemB, Engine::Vec3 position,
                             std::string actionText, bool sneaking);
    CombineObjectsCommand(ICombinable* itemA, ICombinable* itemB, Engine::Vec3 position,
                          std::string actionText, bool sneaking);
    bool Execute(ActorBrain& brain) override;
    LevelRoom* GetDestinationRoom() const override;

  private:
    CombinableRef mItemA;
    CombinableRef mItemB;
    std::string mActionText;
    Engine::Vec3 mResultPosition;
    bool mEnableSneak;
};

class GotoPositionCommand : public Command {
  public:
    static CommandPtr Create(LevelRoom* destRoom, Engine::Vec3 destWorldPos, std::string actionText,
                             bool stopAtDoor, bool sneaking);
    GotoPositionCommand(LevelRoom* destRoom, Engine::Vec3 destWorldPos, std::string actionText,
                        bool stopAtDoor, bool sneaking);
    bool Execute(ActorBrain& brain) override;
    LevelRoom* GetDestinationRoom() const override { return mDestRoom.Get(); }

  private:
    Engine::Handle<LevelRoom> mDestRoom;
    Engine::Vec3 mDestination;
    std::string mActionText;
    bool mStopAtDoor;
    bool mEnableSneaking;
};

class StopJobCommand : public Command {
  public:
    StopJobCommand() : Command("stop") {}
    static CommandPtr Create() { return std::make_shared<StopJobCommand>(); }
    bool Execute(ActorBrain&) override { return true; }
};

class DoNothingCommand : public Command {
  public:
    DoNothingCommand() : Command("donothing") {}
    static CommandPtr Create() { return std::make_shared<DoNothingCommand>(); }
    bool Execute(ActorBrain&) override { return true; }
};

class TriggerCommand : public Command {
  public:
    Engine::Event<TriggerCommand*, ActorBrain*> OnTriggerExecute;

    TriggerCommand(std::string name, ITriggerSubject* subject, TriggerFlag flags);
    static CommandPtr Create(std::string commandName, ITriggerSubject* subject, TriggerFlag flags);
    // The command of a fired trigger, by its behaviour name.
    static CommandPtr GetTriggerCommand(std::string_view behaviorName, ITriggerSubject* subject,
                                        TriggerFlag flags);

    bool Execute(ActorBrain& brain) override;
    LevelRoom* GetDestinationRoom() const override;
    ITriggerSubject* Subject() const;
    TriggerFlag Flags() const { return mFlags; }
    bool GetFlag(TriggerFlag flag) const { return HasAnyFlag(mFlags, flag); }

  protected:
    Actor* SubjectActor() const;

  private:
    Engine::Handle<Engine::Component> mSubject;
    TriggerFlag mFlags;
};

class FightCommand : public TriggerCommand {
  public:
    using TriggerCommand::TriggerCommand;
    static CommandPtr Create(std::string behaviorName, ITriggerSubject* subject, TriggerFlag flags);
    bool Execute(ActorBrain& brain) override;
    bool MayExecute(ActorBrain* brain) const override;
};

class DieCommand : public TriggerCommand {
  public:
    using TriggerCommand::TriggerCommand;
    static CommandPtr Create(std::string behaviorName, ITriggerSubject* subject, TriggerFlag flags);
    bool Execute(ActorBrain& brain) override;
    bool MayExecute(ActorBrain* brain) const override;
};

class GotoObjectCommand : public TriggerCommand {
  public:
    using TriggerCommand::TriggerCommand;
    static CommandPtr Create(std::string behaviorName, ITriggerSubject* subject, TriggerFlag flags);
    bool Execute(ActorBrain& brain) override;
};

class RunToRoomCommand : public TriggerCommand {
  public:
    using TriggerCommand::TriggerCommand;
    static CommandPtr Create(std::string behaviorName, ITriggerSubject* subject, TriggerFlag flags);
    bool Execute(ActorBrain& brain) override;
    bool MayExecute(ActorBrain* brain) const override;
};

class DoActionCommand : public TriggerCommand {
  public:
    DoActionCommand(std::string behaviorName, std::string actionName, TriggerFlag flags);
    static CommandPtr Create(std::string behaviorName, std::string actionName, TriggerFlag flags);
    bool Execute(ActorBrain& brain) override;

  private:
    std::string mActionName;
};

// The shared rule of fights and deaths: may `self` fight `other` (or be killed by it) now?
bool MayFight(ActorBrain* self, Actor* other, std::string_view notActorError);

}  // namespace Brakk::Game::Logic
