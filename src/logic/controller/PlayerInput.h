#pragma once
// The player's side of the level-logic controller: what he points at, taps, clicks and drops becomes a
// player command; under a game controller the hot entity (what the player stands at) is kept each tick
// and its kind posted to the control states; the hover text, the cursor, the screens' pausing and the
// noise the player's movement makes. Part of the level-logic controller.

#include "logic/controlstates/ControlStateTypes.h"

#include "engine/base/Math.h"
#include "engine/scene/Handle.h"

#include <optional>
#include <string>

namespace Brakk::Engine {
struct PointerEvent;
}

namespace Brakk::Game {
class GameEntity;
class InventoryItem;
class LevelRoom;
struct RoomRegion;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

class ActorBrain;
class LogicController;

// What the pointer designates, refreshed on clicks and mouse moves.
struct MouseHoverInfo {
    Engine::Handle<LevelRoom> hoveredRoom;
    // A region of a room (rooms own their regions); read it through HoveredRegion, which forgets it
    // once that room is gone (a level restarted or left under the pointer).
    const RoomRegion* hoveredRegion = nullptr;
    Engine::Handle<LevelRoom> hoveredRegionRoom;
    InventoryItem* hoveredInvItem = nullptr;
    InventoryItem* selectedInvItem = nullptr;
    bool wasMouseButtonPressed = false;
    bool isInvalid = true;
    bool isUIHovered = false;
    bool isInvItemDragged = false;
    bool canUseHoveredEntity = false;
    bool isPortalHovered = false;
    Engine::Handle<GameEntity> hoveredEntity;

    LevelRoom* HoveredRoom() const;
    GameEntity* HoveredEntity() const;
    const RoomRegion* HoveredRegion() const;
    void SetHoveredRegion(const RoomRegion* region, LevelRoom* room);

    // A region is hovered and it is no wall.
    bool IsFLoorHovered() const;
    // A room is hovered that is not the player's (`playerRoom`).
    bool IsOtherRoomHovered(const LevelRoom* playerRoom) const;
    // An inventory item of the HUD's bar is under the pointer.
    bool IsInvItemHovered() const { return isUIHovered && hoveredInvItem; }
    bool IsHoveredEntityInPlayerRoom(const LevelRoom* playerRoom) const;
};

class PlayerInput {
  public:
    explicit PlayerInput(LogicController& logic) : mLogic(logic) {}

    void HandleMouseClick(Engine::PointerEvent& event);
    void HandleMouseDrop(Engine::PointerEvent& event);
    void SetHoveredEntity(GameEntity* entity, Engine::PointerEvent& event);
    // Makes the entity the hovered one and refreshes at the pointer (in window pixels); nothing while the
    // level is paused without its tutorial screen, or while a mini game runs.
    void RefreshHoveredEntity(GameEntity* entity, Engine::Vec2 pointer);
    // The same whatever the level is doing.
    void ForceRefreshHoveredEntity(GameEntity* entity, Engine::Vec2 pointer);
    void SetHoveredRoom(LevelRoom* room, Engine::PointerEvent& event);
    void ResetHoverInfo();
    // At a world point (the pointer's, already turned into world units).
    // `screen`: the window point of the pointer event that asks, when there is one.
    void RefreshHoverInfoAt(Engine::Vec3 worldPoint, std::optional<Engine::Vec2> screen = std::nullopt);
    void RefreshMouseCursor();
    std::string BuildHoverText() const;
    MouseHoverInfo& HoverInfo() { return mHover; }
    // The game camera's world point under a window point, at height 0.
    Engine::Vec3 CalcMouseWorldPos(Engine::Vec2 screen) const;

    void RefreshHotEntity();
    // Posts LeaveHotZone, stores the entity, posts EnterHotZone and raises the change; none clears it.
    void SetHotEntity(GameEntity* entity);
    void TriggerControlStateEvent(StateEventType type, float value);
    void HandleHotEntityChanged(GameEntity* entity);
    void TogglePauseScreen();
    void ToggleZoomCam();
    int CalculateActorNoise(ActorBrain& brain);

  private:
    // The hover refresh itself; `writeText`: the status line shows the result.
    void RefreshHoverAt(Engine::Vec3 worldPoint, std::optional<Engine::Vec2> screen, bool writeText);
    void Post(StateEventType type);
    LevelRoom* PlayerRoom() const;

    LogicController& mLogic;
    MouseHoverInfo mHover;
};

}  // namespace Brakk::Game::Logic
