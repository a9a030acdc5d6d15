/*
 * Turns what the pointer is over into player commands, and keeps the status text, the cursor and
 * the control states in step with it. Pointer events and refreshes go through RefreshHoverInfoAt
 * into RefreshHoverAt, which fills the shared mHover; the hover text, the cursor and
 * HandleMouseClick then read that record and do no hit test of their own, so it has to be
 * refreshed before they run. A click that yields a command locks the status text, and the NoJob
 * event later releases it. RefreshHotEntity works apart from the pointer: it derives the hot
 * entity from the player's parent or position and posts matching state events.
 */
#include "logic/controller/PlayerInput.h"

#include "logic/brains/ActorBrain.h"
#include "logic/combinations/CombinationHandler.h"
#include "logic/commands/Commands.h"
#include "logic/controller/LogicController.h"
#include "logic/controlstates/ControlState.h"
#include "logic/exit/LevelExit.h"
#include "logic/managers/LevelManagers.h"

#include "world/descriptions/DescriptionRecord.h"
#include "world/entities/EntityKinds.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoom.h"
#include "world/movement/ActorMovement.h"
#include "world/regions/RegionHandler.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Names.h"
#include "engine/input/Pointers.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/text/ArabicShaping.h"

#include <algorithm>
#include <vector>

namespace Brakk::Game::Logic {

namespace {
// The words of a language written right to left come in drawing order, each as it is drawn left to
// right: the sentence is drawn from its last word to its first, or it reads backwards.
std::string Join(std::initializer_list<std::string_view> parts) {
    // Empty parts are dropped before joining, so a name that is missing leaves no double space:
    // "Use", "" and "With" give "Use With". The views may refer to temporaries in the caller's
    // argument list, which live until the call's full expression ends; the result is therefore
    // built as a string of its own.
    std::vector<std::string_view> words;
    for (std::string_view part : parts) {
        if (!part.empty()) words.push_back(part);
    }
    // The first non-empty word alone decides the direction for the whole sentence. The emptiness
    // test must come first, because front() on an empty vector is undefined.
    if (!words.empty() && Engine::HasRightToLeftText(words.front())) std::reverse(words.begin(), words.end());
    std::string out;
    for (std::string_view word : words) {
        if (!out.empty()) out += ' ';
        out += word;
    }
    return out;
}
}  // namespace

LevelRoom* MouseHoverInfo::HoveredRoom() const {
    return hoveredRoom.Get();
}

GameEntity* MouseHoverInfo::HoveredEntity() const {
    return hoveredEntity.Get();
}

const RoomRegion* MouseHoverInfo::HoveredRegion() const {
    return hoveredRegion && hoveredRegionRoom.Get() ? hoveredRegion : nullptr;
}

void MouseHoverInfo::SetHoveredRegion(const RoomRegion* region, LevelRoom* room) {
    // Region and room are stored as a pair or cleared as a pair. A region given without its room
    // is dropped, since HoveredRegion could not tell whether the owner still exists.
    hoveredRegion = room ? region : nullptr;
    hoveredRegionRoom = room && region ? room->GetHandle<LevelRoom>() : Engine::Handle<LevelRoom>{};
}

bool MouseHoverInfo::IsFLoorHovered() const {
    const RoomRegion* region = HoveredRegion();
    return region && !region->isWall;
}

bool MouseHoverInfo::IsOtherRoomHovered(const LevelRoom* playerRoom) const {
    LevelRoom* room = HoveredRoom();
    // With no player room (null), whatever room is hovered counts as another one; with no hovered
    // room the answer is false.
    return room && room != playerRoom;
}

bool MouseHoverInfo::IsHoveredEntityInPlayerRoom(const LevelRoom* playerRoom) const {
    GameEntity* entity = HoveredEntity();
    return entity && entity->CurrentRoom() == playerRoom;
}

LevelRoom* PlayerInput::PlayerRoom() const {
    Actor* player = mLogic.PlayerActor();
    return player ? player->CurrentRoom() : nullptr;
}

void PlayerInput::Post(StateEventType type) {
    // Reaches the state machine only, with value 0. Unlike TriggerControlStateEvent it does not
    // raise OnControlStateEvent, so listeners of that event do not hear the hot zone posts made
    // through here.
    if (ControlStateMachine* machine = mLogic.StateMachine()) machine->Notify(type, 0);
}

Engine::Vec3 PlayerInput::CalcMouseWorldPos(Engine::Vec2 screen) const {
    Engine::Camera* camera = mLogic.GameCamera();
    // Without a camera the window coordinates are passed through unconverted, so callers still get
    // a point but not one in world units.
    if (!camera) return {screen.x, screen.y, 0};
    Engine::Vec2 world = camera->ScreenToWorld(screen);
    return {world.x, world.y, 0};
}

// --- pointer

void PlayerInput::SetHoveredEntity(GameEntity* entity, Engine::PointerEvent& event) {
    ILevelInput* input = mLogic.Services().Input();
    // A finger that is moving the camera must not change the target; the hover stays as it was
    // before this event.
    if (input && input->IsFingerUsingCamera(event.pointerId)) return;
    RefreshHoveredEntity(entity, event.position);
}

void PlayerInput::RefreshHoveredEntity(GameEntity* entity, Engine::Vec2 pointer) {
    ILevelScreens* screens = mLogic.Services().Screens();
    if ((mLogic.IsPaused() && !(screens && screens->IsTutorialShown())) || mLogic.IsMiniGameRunning()) return;
    ForceRefreshHoveredEntity(entity, pointer);
}

void PlayerInput::ForceRefreshHoveredEntity(GameEntity* entity, Engine::Vec2 pointer) {
    // The entity has to be stored before the refresh, because RefreshHoverAt reads it back to
    // choose between the entity's own room and a lookup by position. It may also clear it again
    // when the pointer is over the UI. Clearing isInvalid afterwards is what lets clicks and the
    // cursor use the hover; it starts out true.
    mHover.hoveredEntity = entity ? entity->GetHandle<GameEntity>() : Engine::Handle<GameEntity>{};
    RefreshHoverInfoAt(CalcMouseWorldPos(pointer), pointer);
    mHover.isInvalid = false;
}

void PlayerInput::SetHoveredRoom(LevelRoom*, Engine::PointerEvent& event) {
    ILevelInput* input = mLogic.Services().Input();
    mHover.isInvalid = false;
    mHover.hoveredEntity.Reset();
    // The room passed in is not used: the refresh finds the room from the point. For a finger that
    // moves the camera the point is taken from window position (0, 0), and no screen position is
    // handed on, so the UI test falls back to IsPointOverUi instead of testing the event's own
    // position.
    const bool camera = input && input->IsFingerUsingCamera(event.pointerId);
    if (camera)
        RefreshHoverInfoAt(CalcMouseWorldPos({0, 0}));
    else
        RefreshHoverInfoAt(CalcMouseWorldPos(event.position), event.position);
}

void PlayerInput::ResetHoverInfo() {
    mHover.hoveredEntity.Reset();
    RefreshHoverInfoAt(CalcMouseWorldPos({0, 0}));
    mHover.isInvalid = false;
}

void PlayerInput::RefreshHoverInfoAt(Engine::Vec3 point, std::optional<Engine::Vec2> screen) {
    // A floor clicked last that the pointer has left: the status line tells of the room under the
    // pointer (another room's floor is the way to that room, not the floor clicked before), while
    // what a tap does keeps to the hover as it stands.
    if (GameEntity* clicked = mHover.HoveredEntity(); clicked && clicked->IsFloor() && !screen) {
        // `shaped` records that the floor has at least one click region with colliders. Without
        // one there is nothing to be outside of, and the ordinary refresh below runs. Child
        // regions may belong to other entities, hence the owner test in the loop.
        bool shaped = false, inside = false;
        for (ClickRegion* region : clicked->GetNode().GetComponentsInChildren<ClickRegion>(false)) {
            if (region->Entity() != clicked || region->Colliders().empty()) continue;
            shaped = true;
            inside = inside || region->IsInsideRegion({point.x, point.y});
        }
        if (shaped && !inside) {
            // Two passes are made. The first runs without the clicked floor, so room, region and
            // flags describe the place under the pointer, and writes the text. The saved copy is
            // then put back and refreshed silently, so that a tap still acts on the clicked floor.
            // Restoring the whole record matters: the second pass does not look up a region while
            // an entity is hovered, and would otherwise keep the one found by the first.
            MouseHoverInfo kept = mHover;
            mHover.hoveredEntity.Reset();
            RefreshHoverAt(point, screen, true);
            mHover = kept;
            RefreshHoverAt(point, screen, false);
            return;
        }
    }
    RefreshHoverAt(point, screen, true);
}

void PlayerInput::RefreshHoverAt(Engine::Vec3 point, std::optional<Engine::Vec2> screen, bool writeText) {
    ILevelHud* hud = mLogic.Services().Hud();
    ILevelInput* input = mLogic.Services().Input();
    // Both item pointers are read afresh from the HUD on each refresh and are null without a HUD.
    // A drag counts only together with a selected item, so code that sees isInvItemDragged may
    // rely on selectedInvItem being set.
    mHover.selectedInvItem = hud ? hud->SelectedInventoryItem() : nullptr;
    mHover.hoveredInvItem = hud ? hud->HoveredInventoryItem() : nullptr;
    mHover.isInvItemDragged = hud && hud->IsInventoryItemDragged() && mHover.selectedInvItem;
    // A pointer event tells where it happened: the frame's mouse position may still be the one before
    // the pointer jumped, over the HUD, and the click would be lost.
    const bool overUi = input && (screen ? input->IsPointOverUiAt(*screen) : input->IsPointOverUi());
    mHover.isUIHovered = mHover.hoveredInvItem || overUi;
    // The UI wins over the world. Entity, room and region are all emptied, so the kind tests
    // further down find no entity and leave both flags false, and a click through the HUD finds no
    // target.
    if (mHover.isUIHovered) {
        mHover.hoveredEntity.Reset();
        mHover.hoveredRoom.Reset();
        mHover.SetHoveredRegion(nullptr, nullptr);
        mHover.canUseHoveredEntity = false;
        mHover.isPortalHovered = false;
    } else if (GameEntity* entity = mHover.HoveredEntity()) {
        // A hovered entity settles the room by where it stands, not by the point. The region is
        // not looked up on this path and keeps its earlier value.
        LevelRoom* room = entity->CurrentRoom();
        mHover.hoveredRoom = room ? room->GetHandle<LevelRoom>() : Engine::Handle<LevelRoom>{};
    } else {
        const RoomRegion* region = nullptr;
        LevelRoom* room = mLogic.Registries().GetRoomAt(point, &region);
        mHover.hoveredRoom = room ? room->GetHandle<LevelRoom>() : Engine::Handle<LevelRoom>{};
        mHover.SetHoveredRegion(region, room);
    }
    GameEntity* entity = mHover.HoveredEntity();
    Actor* player = mLogic.PlayerActor();
    LevelRoom* playerRoom = player ? player->CurrentRoom() : nullptr;
    mHover.canUseHoveredEntity = false;
    mHover.isPortalHovered = false;
    if (entity && entity->IsFloor()) {
        // A floor is usable as an object only when it has a name. An unnamed one stays unusable,
        // which sends a click on it to the walking branch of HandleMouseClick.
        mHover.canUseHoveredEntity = !entity->PrettyName().empty();
    } else if (auto* portal = dynamic_cast<Portal*>(entity)) {
        // A portal seen from the player's own room stands for the room behind it. With the player
        // in room A and a door from A to B, hoveredRoom becomes B, so IsOtherRoomHovered is true
        // and a click walks to B. A portal in another room keeps the room it stands in.
        // canUseHoveredEntity stays false here, so portals are walked to and not used; without a
        // target room the portal does not count as hovered either.
        if (mHover.HoveredRoom() == playerRoom) {
            LevelRoom* target = portal->TargetRoom();
            mHover.hoveredRoom = target ? target->GetHandle<LevelRoom>() : Engine::Handle<LevelRoom>{};
        }
        mHover.isPortalHovered = mHover.HoveredRoom() != nullptr;
    } else if (auto* exit = dynamic_cast<LevelExit*>(entity)) {
        LevelRoom* room = exit->CurrentRoom();
        // An exit swaps its room for the target under the same condition as a portal, but only if
        // it has a target; otherwise its own room remains. Unlike a portal it is usable, so a
        // click can produce a use command.
        if (room == playerRoom && exit->TargetRoom()) room = exit->TargetRoom();
        mHover.hoveredRoom = room ? room->GetHandle<LevelRoom>() : Engine::Handle<LevelRoom>{};
        mHover.canUseHoveredEntity = true;
    } else if (entity) {
        mHover.canUseHoveredEntity = true;
    }
    // While the text is locked it describes the command in progress, and hover changes update
    // mHover without touching it.
    if (writeText && hud && !hud->IsStatusTextLocked()) hud->SetStatusText(BuildHoverText(), 0);
}

std::string PlayerInput::BuildHoverText() const {
    ILevelHud* hud = mLogic.Services().Hud();
    if (!hud) return {};
    auto word = [&](HudWord w) { return hud->Word(w); };
    const std::string ellipsis = "...";
    InventoryItem* selected = mHover.selectedInvItem;
    GameEntity* entity = mHover.HoveredEntity();
    LevelRoom* room = mHover.HoveredRoom();
    const bool otherRoom = mHover.IsOtherRoomHovered(PlayerRoom());
    auto roomName = [&](LevelRoom* r) {
        DescriptionRecord* description = r ? r->Description() : nullptr;
        return description ? description->PrettyName() : std::string{};
    };
    // An inventory item is tested first, because hovering one has already emptied the world entity
    // and room. The cases below run from the most specific to the most general, and the first that
    // fits gives the text.
    if (mHover.IsInvItemHovered())
        return Join({word(HudWord::Use), mHover.hoveredInvItem->PrettyName(), word(HudWord::With), ellipsis});
    if (mHover.canUseHoveredEntity && entity) {
        const std::string name = entity->PrettyName();
        if (name.empty()) return word(HudWord::Goto);
        // Looks for a text written for this object and category and falls back to the plain name,
        // so the sentence is complete even for objects without such a text.
        auto categorized = [&](TextCategory category) {
            return mLogic.Presentation()
                .ResolveCategorizedText(entity->WorldObjectName(), category)
                .value_or(name);
        };
        // An item in hand outranks the kind of object: a hideout, container or exit then reads as
        // a combination, just as HandleMouseClick creates a combine command before looking at the
        // kind.
        if (selected)
            return Join({word(HudWord::Use), selected->PrettyName(), word(HudWord::With),
                         categorized(TextCategory::With)});
        // A hideout's hide text is the place that follows the verb ("behind the curtains"). The hideout
        // that holds him is the way out, as its pointer says.
        if (entity->IsHideout()) {
            const Actor* player = mLogic.PlayerActor();
            const bool inside = player && player->IsHidden() && player->ParentEntity() == entity;
            if (inside) return word(HudWord::UnHide);
            return Join({word(HudWord::Hide), categorized(TextCategory::Hide)});
        }
        // The room named here is the hovered room, which RefreshHoverAt may have replaced by the
        // one beyond. If that room has no description its name is empty and Join leaves the verb
        // alone; the entity's own name is used only when there is no room at all.
        if (entity->IsPortal() && !entity->GetFlag(EntityFlag::Stairs))
            return Join({word(HudWord::Goto), room ? roomName(room) : name});
        if (entity->IsContainer() && entity->Inventory()) return Join({word(HudWord::Open), name});
        if (auto* exit = dynamic_cast<LevelExit*>(entity))
            return exit->IsLocked() ? Join({word(HudWord::Look), name}) : name;
        // A click on a single-use object that can still be prepared prepares it, with nothing in hand:
        // the text offers that use, not a look.
        if (entity->GetFlag(EntityFlag::SingleUse)) {
            CombinationHandler* combinations = mLogic.TheCombinationHandler();
            if (combinations && combinations->GetFirstCombinationUsingSingleCombinable(entity))
                return Join({word(HudWord::Use), name});
        }
        // The verb comes from the object's default action; an action for which the HUD has no verb
        // reads as a look.
        std::optional<std::string> verb = hud->ActionVerb(entity->DefaultActionName());
        return Join({verb ? *verb : word(HudWord::Look), name});
    }
    const bool floor = mHover.IsFLoorHovered();
    if (selected && floor && room && room->AllowFloorCombine())
        return Join(
            {word(HudWord::Use), selected->PrettyName(), word(HudWord::With), room->FloorPrettyName()});
    // In the player's own room a portal or floor gives the bare verb, and a wall gives an empty
    // text. A dragged item takes the same path even over another room, so that room's name is not
    // offered as a destination during a drag.
    if (!otherRoom || mHover.isInvItemDragged)
        return mHover.isPortalHovered || floor ? word(HudWord::Goto) : std::string{};
    return Join({word(HudWord::Goto), roomName(room)});
}

void PlayerInput::RefreshMouseCursor() {
    ILevelHud* hud = mLogic.Services().Hud();
    ILevelCamera* camera = mLogic.Services().Camera();
    ILevelInput* input = mLogic.Services().Input();
    // The tests are in order of precedence and the first match returns. Camera, mini game and UI
    // state come before the isInvalid test, so they set the cursor even when there is no valid
    // hover; past that test an invalid hover leaves the cursor as it is.
    if (!hud) return;
    if (camera && camera->IsTrickCamActive()) return hud->SetCursor("camera");
    if (mLogic.IsMiniGameRunning()) return hud->SetCursor("empty");
    if (input && input->State() == InputState::UI) return hud->SetCursor("arrow");
    if (mHover.isInvalid) return;
    if (mHover.isUIHovered) return hud->SetCursor("arrow");
    GameEntity* entity = mHover.HoveredEntity();
    LevelRoom* room = mHover.HoveredRoom();
    const bool floor = mHover.IsFLoorHovered();
    if (mHover.isInvItemDragged) {
        // A drag has no target over nothing, over a wall, or over the floor of a room that does
        // not allow combining. A hovered entity overrules all three, so an object hanging on a
        // wall still accepts the item.
        const bool noTarget = (!entity && !mHover.HoveredRegion()) ||
                              (mHover.HoveredRegion() && mHover.HoveredRegion()->isWall && !entity) ||
                              (!entity && room && !room->AllowFloorCombine());
        if (noTarget) return hud->SetCursor("nocombine");
        return hud->SetCursor(entity && entity->GetFlag(EntityFlag::MiniGame) ? "use_with_game" : "use_with");
    }
    if (mHover.isPortalHovered && entity) {
        return hud->SetCursor(entity->GetFlag(EntityFlag::ToLeft) || entity->GetFlag(EntityFlag::ToRight)
                                  ? "door_x"
                                  : "door_y");
    }
    if (mHover.canUseHoveredEntity && entity) {
        if (mHover.selectedInvItem)
            return hud->SetCursor(entity->GetFlag(EntityFlag::MiniGame) ? "use_with_game" : "use_with");
        if (entity->IsHideout()) {
            Actor* player = mLogic.PlayerActor();
            return hud->SetCursor(player && player->IsHidden() ? "unhide" : "hide");
        }
        if (entity->GetFlag(EntityFlag::EndGame)) return hud->SetCursor("endgame");
        if (Engine::NameEquals(entity->DefaultActionName(), "look")) return hud->SetCursor("look");
        return hud->SetCursor(entity->GetFlag(EntityFlag::MiniGame) ? "use_game" : "use");
    }
    const bool otherRoom = mHover.IsOtherRoomHovered(PlayerRoom());
    // Only region-less points and walls are left here: another room can still be walked to, while
    // the player's own wall offers nothing.
    if (!floor) return hud->SetCursor(otherRoom ? "move" : "arrow");
    if (room && room->AllowFloorCombine() && mHover.selectedInvItem) return hud->SetCursor("use_with");
    hud->SetCursor("move");
    // Reached only over a floor with no usable object and no item combination; the cases above
    // return before the player's bubble is set to null.
    hud->SetBubble(HeadOwner::Player, nullptr, true);
}

void PlayerInput::HandleMouseClick(Engine::PointerEvent& event) {
    ILevelInput* input = mLogic.Services().Input();
    ILevelHud* hud = mLogic.Services().Hud();
    ActorBrain* brain = mLogic.PlayerBrain();
    // The click acts on mHover; the event supplies only the pointer id, the button and the
    // position. A refresh for the same pointer must therefore come first, as HandleMouseDrop does
    // explicitly.
    if (mLogic.IsNeedSpecialMiniGameBehaviour()) {
        Engine::Log::Info("Deny Mouse Click Handle");
        return;
    }
    if ((input && input->IsFingerUsingCamera(event.pointerId)) || mHover.isInvalid || !brain) return;
    std::optional<bool> sneakButton = hud ? hud->SneakButtonState() : std::nullopt;
    // Either source is enough: the HUD's sneak button or the right mouse button. The value is set
    // on the movement for this click and also handed to the command, so a plain left click ends
    // sneaking unless the button is on.
    const bool sneak = sneakButton.value_or(false) || event.button == Engine::MouseButton::Right;
    if (IActorMovement* movement = brain->Movement()) movement->SetSneak(sneak);
    // Done before any command is built, and also when nothing is hovered: clicking an empty spot
    // clears the hot entity.
    SetHotEntity(mHover.HoveredEntity());

    CommandPtr command;
    InventoryItem* selected = hud ? hud->SelectedInventoryItem() : nullptr;
    if (mHover.canUseHoveredEntity && mHover.HoveredEntity()) {
        GameEntity* entity = mHover.HoveredEntity();
        // The order decides the command for objects of several kinds. A selected item combines
        // with anything usable; next come end exits, single-use objects, hideouts and plain use. A
        // single-use hideout is thus combined, with no item, and not entered.
        if (selected) {
            command = CombineObjectsCommand::Create(entity, selected, {0, 0, 0}, "", sneak);
        } else if (auto* exit = dynamic_cast<LevelExit*>(entity);
                   exit && entity->GetFlag(EntityFlag::EndGame)) {
            // An unlocked end exit passes the use on to its exit portal if it has one. A locked
            // exit, or one without a portal, is used itself.
            GameEntity* target =
                !exit->IsLocked() && exit->ExitPortal() ? static_cast<GameEntity*>(exit->ExitPortal()) : exit;
            command = UseObjectCommand::Create(target, "", sneak, false);
        } else if (entity->GetFlag(EntityFlag::SingleUse)) {
            command = CombineObjectsCommand::Create(entity, nullptr, {0, 0, 0}, "", sneak);
        } else if (entity->IsHideout()) {
            Actor* player = mLogic.PlayerActor();
            // The hideout the player is already in is approached, any other is used.
            command = player && player->ParentEntity() == entity
                          ? ApproachObjectCommand::Create(entity, "", sneak)
                          : UseObjectCommand::Create(entity, "", sneak, true);
        } else {
            command = UseObjectCommand::Create(entity, "", sneak, true);
        }
    } else {
        const RoomRegion* region = mHover.HoveredRegion();
        Engine::Vec3 world = CalcMouseWorldPos(event.position);
        LevelRoom* room = mHover.HoveredRoom();
        const bool otherRoom = mHover.IsOtherRoomHovered(PlayerRoom());
        // A floor without a name of its own is still its room's floor: a tap on it in his own room walks
        // there even when the hover has not met the room's floor regions (a touch has no hover between
        // taps).
        GameEntity* hovered = mHover.HoveredEntity();
        const bool onFloor = (region && !region->isWall) ||
                             (hovered && hovered->IsFloor() && !mHover.isPortalHovered && !otherRoom);
        if (!onFloor) {
            // Off the floor, a click in the player's own room that is on no portal gives no
            // command, only the interrupt sound if an item is selected. A portal or another room
            // becomes a walk there. Only the pointer's x is kept: a click at world (3.5, 2) asks
            // for (3.5, 0, 0). The fourth argument is true here and false for a click on the
            // floor.
            if (!mHover.isPortalHovered && !otherRoom) {
                if (selected) mLogic.PlaySoundFx(JingleType::ActionInterrupt);
            } else {
                command = GotoPositionCommand::Create(room, {world.x, 0, 0}, "", true, sneak);
            }
        } else if (room && room->AllowFloorCombine() && selected) {
            command = CombineObjectsCommand::Create(room->FloorEntity(), selected, {0, 0, 0}, "", sneak);
        } else {
            command = GotoPositionCommand::Create(room, {world.x, 0, 0}, "", false, sneak);
        }
    }
    if (command) {
        if (hud) {
            // The lock of an earlier command is lifted so the new text can be shown, then set
            // again so hover refreshes leave it alone while the command runs.
            // TriggerControlStateEvent lifts it on NoJob. The text is written before the brain
            // gets the command, while the hover still describes what was clicked.
            hud->SetStatusTextLock(false);
            hud->SetStatusText(BuildHoverText(), 0);
            hud->SetStatusTextLock(true);
        }
        brain->HandleTriggerCommand(command);
    }
    // Consumes the press once, whether or not a command came of it; the item is deselected only
    // now because the command and the text above both needed it.
    if (mHover.wasMouseButtonPressed) {
        if (hud) hud->SetSelectedInventoryItem(nullptr);
        mHover.wasMouseButtonPressed = false;
    }
}

void PlayerInput::HandleMouseDrop(Engine::PointerEvent& event) {
    if (event.used || !event.dragged) return;
    // Only an item dragged out of the inventory bar drops into the world: a drag of any other control
    // released over the world is no tap.
    ILevelHud* hud = mLogic.Services().Hud();
    if (!hud || !hud->IsInventoryItemDragged()) return;
    // It lands on an object's click region: a click there.
    Engine::PointerHandler* target = event.currentHit ? event.currentHit : event.entered;
    auto* region = dynamic_cast<ClickRegion*>(target);
    if (!region || !region->Entity()) return;
    // The object it lands on is the one hovered, whatever was clicked before.
    SetHoveredEntity(region->Entity(), event);
    HandleMouseClick(event);
    // Marked even if the click produced no command, so a further call with the same event stops at
    // the first test.
    event.used = true;
}

// --- hot entity

void PlayerInput::SetHotEntity(GameEntity* entity) {
    if (entity == mLogic.HotEntity()) return;
    Post(StateEventType::LeaveHotZone);
    // Stored between the two posts, so whoever reads the hot entity while handling EnterHotZone or
    // the change event gets the new one.
    mLogic.SetHotEntity(entity, false);
    Post(StateEventType::EnterHotZone);
    mLogic.OnHotEntityChanged.Raise(entity);
}

// Works out the hot entity anew on each call: none without an active player brain, the parent
// entity if the player has one, else the entity of the hot region he stands in. Unlike
// SetHotEntity, it also posts the kind of place on each call, not just on a change.
void PlayerInput::RefreshHotEntity() {
    ActorBrain* brain = mLogic.PlayerBrain();
    GameEntity* before = mLogic.HotEntity();
    GameEntity* hot = before;
    Actor* player = brain ? brain->GetActor() : nullptr;
    if (!brain || brain->IsPaused() || !player) {
        hot = nullptr;
    } else if (GameEntity* parent = player->ParentEntity()) {
        // Being attached to an entity outranks the position. No enter or leave is posted on this
        // path; InHideOut is repeated for as long as he is hidden.
        hot = parent;
        if (player->IsHidden()) Post(StateEventType::InHideOut);
    } else {
        LevelRoom* room = player->CurrentRoom();
        GameEntity* found = room ? room->GetRegionEntityFromPosition(player->Position(),
                                                                     RegionHandler::RegionTypeTag::HotRegion)
                                 : nullptr;
        if (before && found != before) Post(StateEventType::LeaveHotZone);
        if (found) {
            if (found != before) {
                Post(StateEventType::LeaveHotZone);
                hot = found;
                mLogic.SetHotEntity(found, false);
                Post(StateEventType::EnterHotZone);
            }
            if (!found->IsHidden()) Post(StateEventType::UnHidden);
            auto flag = [&](EntityFlag f) { return found->GetFlag(f); };
            std::optional<StateEventType> event;
            // The first match wins, so direction flags must be tested before the plain hideout:
            // HideOut with ToLeft posts AtHideOutLeft, HideOut alone AtHideOut. A room alarm posts
            // NotNearObject, yet it remains the hot entity, which CalculateActorNoise depends on.
            if (!found->IsPortal()) {
                if (flag(EntityFlag::HideOut) && flag(EntityFlag::ToBack))
                    event = StateEventType::AtHideOutBack;
                else if (flag(EntityFlag::HideOut) && flag(EntityFlag::ToFront))
                    event = StateEventType::AtHideOutFront;
                else if (flag(EntityFlag::HideOut) && flag(EntityFlag::ToLeft))
                    event = StateEventType::AtHideOutLeft;
                else if (flag(EntityFlag::HideOut) && flag(EntityFlag::ToRight))
                    event = StateEventType::AtHideOutRight;
                else if (flag(EntityFlag::HideOut))
                    event = StateEventType::AtHideOut;
                else if (flag(EntityFlag::Container))
                    event = StateEventType::AtContainer;
                else if (flag(EntityFlag::MiniGame))
                    event = StateEventType::AtObjectMiniGame;
                else if (flag(EntityFlag::SingleUse))
                    event = StateEventType::AtSingleUse;
                else if (flag(EntityFlag::EndGame))
                    event = StateEventType::AtEndGame;
                else if (flag(EntityFlag::RoomAlarm))
                    event = StateEventType::NotNearObject;
                else
                    event = StateEventType::AtObject;
            } else if (found->IsLocked() && flag(EntityFlag::EndGame)) {
                // Only a locked end portal counts as an end; an unlocked one is judged by its
                // stairs and direction flags. A portal with none of these flags leaves `event`
                // empty and posts nothing.
                event = StateEventType::AtEndGame;
            } else if (flag(EntityFlag::Stairs)) {
                event =
                    flag(EntityFlag::ToBack) ? StateEventType::AtStairsBack : StateEventType::AtStairsFront;
            } else if (flag(EntityFlag::ToBack)) {
                event = StateEventType::AtDoorBack;
            } else if (flag(EntityFlag::ToLeft)) {
                event = StateEventType::AtDoorLeft;
            } else if (flag(EntityFlag::ToRight)) {
                event = StateEventType::AtDoorRight;
            }
            if (event) Post(*event);
        } else {
            Post(StateEventType::NotNearObject);
            hot = nullptr;
        }
    }
    mLogic.SetHotEntity(hot, false);
    // The entity is stored on each call, but bubble and change event follow only a real change.
    // They also need the brain, so losing the brain clears the hot entity without raising the
    // event.
    if (hot != before && brain) {
        if (!hot) {
            mLogic.ClearActorBubble(*brain);
        } else {
            mLogic.Presentation().SetActorBubble(*brain, hot->Icon());
        }
        mLogic.OnHotEntityChanged.Raise(hot);
    }
}

void PlayerInput::HandleHotEntityChanged(GameEntity* entity) {
    if (!entity) return;
    TutorialID id = entity->Tutorial();
    // A search object that is already empty is introduced as a container instead. One without an
    // inventory keeps its own tutorial.
    if (id == TutorialID::MinigameSearch && entity->Inventory() && entity->Inventory()->IsEmpty())
        id = TutorialID::Container;
    if (id != TutorialID::None) mLogic.TriggerTutorial(id, true);
}

void PlayerInput::TriggerControlStateEvent(StateEventType type, float value) {
    ILevelHud* hud = mLogic.Services().Hud();
    ILevelInput* input = mLogic.Services().Input();
    // The job is over, so the text locked by HandleMouseClick is released and rewritten at once
    // from the current mouse position, without waiting for the pointer to move.
    if (type == StateEventType::NoJob && mLogic.IsMouseOrTouchControlled() && hud &&
        hud->IsStatusTextLocked()) {
        hud->SetStatusTextLock(false);
        if (input) RefreshHoverInfoAt(CalcMouseWorldPos(input->MousePosition()));
    }
    if (type == StateEventType::InRoom) {
        Actor* player = mLogic.PlayerActor();
        if (player && player->CurrentRoom() && player->CurrentRoom()->HasSleepingEnemy())
            mLogic.TriggerTutorial(TutorialID::Sneak, true);
    }
    if (ControlStateMachine* machine = mLogic.StateMachine()) machine->Notify(type, value);
    mLogic.OnControlStateEvent.Raise(type, value);
}

void PlayerInput::TogglePauseScreen() {
    ILevelScreens* screens = mLogic.Services().Screens();
    // MayTogglePause governs closing the screen as well as opening it. The screen's own state
    // decides the direction, so no pause flag is kept here.
    if (!mLogic.IsCurrentLevelInitialized() || !screens || !screens->MayTogglePause()) return;
    if (screens->IsPauseScreenShown()) {
        screens->SetPauseScreenShown(false);
        mLogic.UnPauseGame();
    } else {
        screens->SetPauseScreenShown(true);
        mLogic.PauseGame(true);
    }
}

void PlayerInput::ToggleZoomCam() {
    ILevelCamera* camera = mLogic.Services().Camera();
    if (!camera) return;
    if (camera->IsZoomed()) {
        camera->ZoomReset(0, mLogic.IsMouseOrTouchControlled());
    } else {
        camera->ZoomOut(0);
    }
}

int PlayerInput::CalculateActorNoise(ActorBrain& brain) {
    int noise = 0;
    if (brain.IsMoving()) {
        if (const MoveSpeed* speed = brain.GetMoveSpeed(brain.GetMoveType())) noise = speed->NoiseLevel;
    }
    GameEntity* hot = mLogic.HotEntity();
    if (hot && hot->GetFlag(EntityFlag::RoomAlarm)) {
        float value = 0;
        // An alarm's noise replaces the movement noise and is not added to it: moving at level 3
        // near an alarm whose "noise" is 7 gives 7, even if the actor stands still. Without that
        // value the movement noise stands, or 0 at rest.
        if (hot->NamedValues().TryGetValue("noise", value)) noise = Engine::RoundToInt(value);
    }
    return noise;
}

}  // namespace Brakk::Game::Logic
