#pragma once
// The small interfaces through which the world's objects are addressed by the layers above (the logic's
// triggers and combinations, the camera, the descriptions), and through which the world reaches the
// layers above it: the level-logic controller (ILevelLogic), the level's HUD (ILevelUI) with its panels,
// the game audio player (IGameAudio), and an entity's action handler (IEntityActionHandler). The world
// never owns these; each registers itself with WorldServices while it exists, or sits as a component on
// the entity's node.

#include "engine/base/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {
class AudioSource;
class Camera;
class MixerGroup;
class Node;
struct PointerEvent;
}  // namespace Brakk::Engine

namespace Brakk::Game {

class Actor;
class DescriptionRecord;
class GameEntity;
class IActorBrain;
class InventoryItem;
class LevelRoom;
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

// Marks the UI elements whose description describes a level (the level-select button, the loading
// screen), so that their description handler fills it with the level's texts.
class IDescribesLevel {
  public:
    virtual ~IDescribesLevel() = default;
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
    // The camera the game shows the level through, or none (the main camera is used then).
    virtual Engine::Camera* GameCamera() const = 0;

    // --- pointer input from the click regions
    // The entity (none: no entity) under the pointer of `event`.
    virtual void SetHoveredEntity(GameEntity* entity, Engine::PointerEvent& event) = 0;
    virtual void SetHoveredRoom(LevelRoom* room, Engine::PointerEvent& event) = 0;
    // A click on what was last set hovered.
    virtual void HandleMouseClick(Engine::PointerEvent& event) = 0;
    // A dragged object (event.dragged) let go over a click region.
    virtual void HandleMouseDrop(Engine::PointerEvent& event) = 0;
};

// The world-position attachment of a HUD panel: keeps the panel over a point of the world.
class IWorldPositionAttachment {
  public:
    virtual ~IWorldPositionAttachment() = default;
    virtual void SetCamera(Engine::Camera* camera) = 0;
    // The node the panel follows (none: stays where it is).
    virtual void SetTarget(Engine::Node* target) = 0;
    // World units from the target.
    virtual void SetAnchoredOffset(Engine::Vec3 offset) = 0;
    virtual void SetAttachmentEnabled(bool enabled) = 0;
};

// An entity's progress bar panel. The HUD makes it; it is a component of the HUD's scene, and the entity
// holds it by handle.
class IProgressDisplay {
  public:
    virtual ~IProgressDisplay() = default;
    // 0 to 1.
    virtual void SetProgress(float progress) = 0;
    virtual void HideDisplay() = 0;
    // None when the bar is not pinned to the world.
    virtual IWorldPositionAttachment* WorldAttachment() = 0;
};

// A character's text bubble panel; the logic makes it and stores it on the entity (a component too).
class ITextBubble {
  public:
    virtual ~ITextBubble() = default;
};

// What the world asks of the level's HUD, which registers itself with WorldServices while it exists.
class ILevelUI {
  public:
    virtual ~ILevelUI() = default;
    // Whether an inventory item is selected in the inventory bar.
    virtual bool IsInvItemSelected() const = 0;
    // A new progress bar for the thing of that logic name; none when the HUD cannot make one.
    virtual IProgressDisplay* CreateProgressBar(std::string_view logicName) = 0;
};

// The game's audio player: plays a sound effect by its content path on an entity's audio source.
class IGameAudio {
  public:
    virtual ~IGameAudio() = default;
    virtual void PlaySound(std::string_view soundPath, Engine::AudioSource* source) = 0;
    // The mixer group the sound effects play through, or none.
    virtual Engine::MixerGroup* SoundEffectGroup() const = 0;
};

// One of an entity's actions; the logic's action type implements it.
class IEntityAction {
  public:
    virtual ~IEntityAction() = default;
    virtual std::string ActionName() const = 0;
};

// An entity's actions, looked up by name (ignoring case); the logic's action handler implements it as a
// component on the entity's node.
class IEntityActionHandler {
  public:
    virtual ~IEntityActionHandler() = default;
    virtual bool HasActions() const = 0;
    virtual bool HasAction(std::string_view actionName) const = 0;
    virtual bool HasActorAction(const IActorBrain* actorBrain, std::string_view actionName) const = 0;
    virtual IEntityAction* GetAction(std::string_view actionName) const = 0;
    virtual IEntityAction* GetActionForActor(std::string_view actionName,
                                             const IActorBrain* actorBrain) const = 0;
    // The action whose object animation has that name.
    virtual IEntityAction* GetActionByObjectAnim(std::string_view animName) const = 0;
};

// The tuning record of a level as far as the world needs it: the inventory items the level's texts
// localise. The logic's level data implements it, a component on the level root's object.
class ILevelItems {
  public:
    virtual ~ILevelItems() = default;
    virtual const std::vector<std::shared_ptr<InventoryItem>>& InventoryItems() const = 0;
};

}  // namespace Brakk::Game
