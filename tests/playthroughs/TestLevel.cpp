/*
 * Builds the level named "test" in code: a hall and a kitchen joined by doors, with a player, a
 * neighbour and one trick to play. The parts are tied together by name, so a string such as
 * "hall/sofa_sawn" must read the same in the entity, the combination and the script that looks for
 * it. The saw lies in the kitchen box, the combination of saw and sofa names the sawn twin, and
 * the neighbour's script sends him to the "sit" action that carries the trick. Two small brain
 * scripts and a plain movement component stand in for a shipped level's characters. The tree is
 * built inside a build scope and activated only after that scope has closed.
 */
#include "TestLevel.h"

#include "logic/actions/EntityAction.h"
#include "logic/brains/ActorBrain.h"
#include "logic/combinations/CombinationHandler.h"
#include "logic/commands/Command.h"
#include "logic/controller/LogicController.h"
#include "logic/controller/LogicRegistries.h"
#include "logic/controlstates/ControlState.h"
#include "logic/exit/LevelExit.h"
#include "logic/loading/LoadedLevel.h"
#include "logic/score/LevelData.h"
#include "logic/score/LevelTrick.h"
#include "logic/scripts/ActionScript.h"
#include "logic/scripts/BrainScriptBase.h"
#include "logic/services/LogicServices.h"

#include "world/anim/EntityAnimSet.h"
#include "world/anim/EntityAnimation.h"
#include "world/anim/SpriteAnimPlayer.h"
#include "world/entities/EntityKinds.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"
#include "world/movement/ActorMovement.h"
#include "world/regions/RegionHandler.h"

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/base/Names.h"
#include "engine/scene/Engine.h"

#include <cmath>

namespace Brakk::Play::Testing {

using namespace Brakk::Game;
using namespace Brakk::Game::Logic;

namespace {

// Jasko takes every order that may run now and keeps the level's "won" for when it may.
class FollowerScript : public Core::ExtendedSOOf<FollowerScript, BrainScriptBase> {
  public:
    // The player's script hands him the controls, as the shipped levels' do.
    void InitState(ActorBrain& brain) override {
        if (LogicController* logic = LogicServices::Of(brain.GetEngine()).Controller())
            logic->SetInputState(InputState::Game);
    }
    // The permission test comes first, so "won" gets Yes as soon as it may execute and Later only
    // until then. Another order that may not run now gets No.
    HandleAbleTag MayHandleCommand(ActorBrain& brain, const Command& command) override {
        if (command.MayExecute(&brain)) return HandleAbleTag::Yes;
        return Engine::NameEquals(command.Name(), "won") ? HandleAbleTag::Later : HandleAbleTag::No;
    }
    void HandleCommand(ActorBrain& brain, const CommandPtr& command) override {
        // "won" is answered here by ending the game as a success. The return keeps the command's
        // own Execute from running as well.
        if (Engine::NameEquals(command->Name(), "won")) {
            if (LogicController* logic = LogicServices::Of(brain.GetEngine()).Controller())
                logic->EndGame(true);
            return;
        }
        command->Execute(brain);
    }
};

// The neighbour waits in his kitchen until the sofa has been sawn, then goes to sit on it.
class SitterScript : public Core::ExtendedSOOf<SitterScript, BrainScriptBase> {
  public:
    // An early return leaves mWentToSit false, so a later call looks at the sofa again. Once he
    // has been sent, further calls do nothing.
    void InitState(ActorBrain& brain) override {
        if (mWentToSit) return;
        LogicController* logic = LogicServices::Of(brain.GetEngine()).Controller();
        // The sofa in play: the sawn twin once it has taken the sofa's place.
        GameEntity* sofa = logic ? logic->GetEntityByName("hall/sofa") : nullptr;
        // While the sofa is whole this gives no twin to sit on: the lookup yields the sofa itself
        // or nothing, and both end the call below. Only a different entity that is active in the
        // world counts as sawn.
        GameEntity* sawn = sofa ? LogicRegistries::GetActiveEntityOrAlternative(sofa) : nullptr;
        if (!sawn || sawn == sofa || !sawn->IsActiveInWorld()) return;
        // Set before the script starts, so that a call to InitState made while it executes could
        // not send him a second time.
        mWentToSit = true;
        ActionScript(brain).AddAction(sawn, "sit").Execute(NullState, false);
    }
    // He refuses every command, so HandleCommand has nothing to do; his one action is started from
    // InitState.
    HandleAbleTag MayHandleCommand(ActorBrain&, const Command&) override { return HandleAbleTag::No; }
    void HandleCommand(ActorBrain&, const CommandPtr&) override {}

  private:
    bool mWentToSit = false;
};

// The player's and the neighbour's movement, kept by the jobs that move them.
class PlainMovement : public Engine::Component, public IActorMovement {
  public:
    bool IsMovementEnabled() const override { return Enabled(); }
    MoveType ActiveMoveType() const override { return type; }
    void SetActiveMoveType(MoveType t) override { type = t; }
    bool HasMoveType(MoveType t) const override { return speeds.contains(t); }
    // Gives a pointer into the speeds map, or null for a type without an entry. The pointer is
    // good only while that entry stays in the map.
    const Game::MoveSpeed* GetMoveSpeed(MoveType t) const override {
        auto it = speeds.find(t);
        return it == speeds.end() ? nullptr : &it->second;
    }
    MoveDir ActiveMoveDir() const override { return dir; }
    void SetActiveMoveDir(MoveDir d) override { dir = d; }
    Engine::Vec2 Velocity() const override { return velocity; }
    void SetVelocity(Engine::Vec2 v) override { velocity = v; }
    bool IsDirectMove() const override { return direct; }
    void SetDirectMove(bool d) override { direct = d; }
    void SetDirectMoveVector(Engine::Vec2 v) override { moveVector = v; }
    Engine::Vec2 MoveVector() const override { return moveVector; }
    bool IsPlayerMovement() const override { return player; }
    // The sneak wish is stored for whoever sets it but counts only for the player: with player
    // false, SetSneak(true) still leaves this false.
    bool ShouldSneak() const override { return player && sneak; }
    void SetSneak(bool s) override { sneak = s; }
    // Always the idle animation for the asked direction, whatever move type is active.
    std::string StandAnimName(MoveDir d) const override {
        return std::string(MoveAnimNames::GetAnimName(MoveType::Idle, d));
    }

    // World units a second along x and y; the noise a tick.
    std::map<MoveType, Game::MoveSpeed> speeds{
        {MoveType::Idle, Game::MoveSpeed("Idle", {2.5f, 1}, {0, 0}, 0, 0)},
        {MoveType::Sneak, Game::MoveSpeed("Sneak", {1.25f, 0.5f}, {0, 0}, 0, 0)},
        {MoveType::Walk, Game::MoveSpeed("Walk", {2.5f, 1}, {0, 0}, 0, 0.5f)},
        {MoveType::Run, Game::MoveSpeed("Run", {5, 2}, {0, 0}, 0, 0.4f)},
        {MoveType::Stair, Game::MoveSpeed("Stair", {2.5f, 1}, {0, 0}, 0, 0)}};
    MoveType type = MoveType::Idle;
    MoveDir dir = MoveDir::Right;
    Engine::Vec2 velocity{0, 0};
    Engine::Vec2 moveVector{0, 0};
    bool direct = false;
    // False for the neighbour; Build sets it on Jasko's component after creating him.
    bool player = false;
    bool sneak = false;
};

// Puts the level together piece by piece. It keeps a reference to the engine, which must outlive
// it, and the Add helpers hang their nodes under the level node or a room that Build has already
// made.
class Builder {
  public:
    explicit Builder(Engine::Engine& engine) : mEngine(engine) {}

    void Build() {
        // Whole before its first hooks run, as a loaded level is.
        Engine::Engine::BuildScope building(mEngine);
        Engine::Node* levelNode = mEngine.CreateNode("level_test");
        auto* level = levelNode->AddComponent<LevelRoot>();
        level->SetLevelName("level_test");
        level->SetDescriptionSetAsset(std::make_shared<DescriptionSet>());
        // Pointer play needs no control states.
        levelNode->AddComponent<LoadedLevel>()->SetControlStateSet(std::make_shared<ControlStateSet>());
        // Must be set before the first AddRoom, which creates the room as a child of this node.
        mLevelNode = levelNode;
        LevelRoom* hall = AddRoom("hall", {0, 0, 0});
        // Rooms are 10 units wide, so the hall spans x 0 to 10 and the kitchen 20 to 30, with a
        // gap between them that is crossed by way of the doors.
        LevelRoom* kitchen = AddRoom("kitchen", {20, 0, 0});

        auto* hallDoor = AddEntity<Portal>(hall, "hall/door", {9, 1, 0});
        auto* kitchenDoor = AddEntity<Portal>(kitchen, "kitchen/door", {1, 1, 0});
        // Both doors have to exist before they can be linked. Each names the other as its target,
        // so the way is open in both directions.
        hallDoor->SetTargetPortal(kitchenDoor);
        kitchenDoor->SetTargetPortal(hallDoor);
        hallDoor->SetFlag(EntityFlag::ToRight, true);
        kitchenDoor->SetFlag(EntityFlag::ToLeft, true);

        auto* sofa = AddEntity<Item>(hall, "hall/sofa", {5, 1, 0});
        // The twin stands on the very spot of the sofa and starts inactive, so only one of the two
        // is in play. Listing it as the sofa's alternative is what lets the neighbour's script
        // find it from the name "hall/sofa".
        auto* sawn = AddEntity<Item>(hall, "hall/sofa_sawn", {5, 1, 0});
        sawn->GetNode().SetActive(false);
        sofa->SetAlternatives({sawn->GetHandle<GameEntity>()});
        auto* wardrobe = AddEntity<Item>(hall, "hall/wardrobe", {2.5f, 1, 0});
        wardrobe->SetFlag(EntityFlag::HideOut, true);
        auto* box = AddEntity<Item>(kitchen, "kitchen/box", {6, 1, 0});
        box->SetFlag(EntityFlag::Container, true);
        auto* exit = AddEntity<LevelExit>(hall, "endgame_exit", {0.8f, 1, 0});
        exit->SetFlag(EntityFlag::EndGame, true);

        Actor* jasko = nullptr;
        AddCharacter(hall, "jasko", {1.5f, 1, 0}, std::make_shared<FollowerScript>(), jasko);
        // AddCharacter has just added this component, so the lookup finds it.
        jasko->GetNode().GetComponent<PlainMovement>()->player = true;
        Actor* neighbor = nullptr;
        AddCharacter(kitchen, "neighbor", {3, 1, 0}, std::make_shared<SitterScript>(), neighbor);
        neighbor->SetFlag(EntityFlag::Bad, true);

        auto* data = levelNode->AddComponent<LevelData>();
        auto trick = std::make_shared<LevelTrick>();
        trick->Initialize("sofa", 1, 60000);
        trick->SetStartTime(0.1f);
        data->SetLevelTrickAssets({trick});
        data->SetRequiredCoins(1);
        auto saw = std::make_shared<InventoryItem>();
        saw->Initialize("saw", "saw", "", nullptr, nullptr, nullptr);
        data->AddInventoryItem(saw);
        // The same item object is registered with the level data above and laid in the box, so
        // both speak of one saw.
        box->AddInventory()->Add(saw, 1);
        auto* combinations = levelNode->AddComponent<CombinationHandler>();
        auto sawing = std::make_shared<Combination>();
        // The first name is the result, and the ingredients go by item name and world object name.
        // They must match the saw and the two sofa entities created above.
        sawing->Initialize("hall/sofa_sawn", "", 0, true, false,
                           {Ingredient("saw", true), Ingredient("hall/sofa", true)});
        combinations->AddCombination(sawing);

        AddAnims(jasko, {{"ms2", 0.5f}});
        AddAnims(neighbor, {{"ms2", 0.5f}});
        AddAction(sofa, "saw", "jasko", 0.5f);
        // The name "sit" is what the neighbour's script asks for on the sawn sofa, and the actor
        // name must be his world object name.
        EntityAction* sit = AddAction(sawn, "sit", "neighbor", 0.6f);
        // The same trick object that the level data lists, not a second one, so the action and the
        // level's list share its state.
        sit->TrickAssets().push_back(trick);
        AddAction(wardrobe, "enter", "jasko", 0.2f);
        AddAction(wardrobe, "leave", "jasko", 0.2f);
        AddAction(box, "open", "jasko", 0.2f);
        AddAction(box, "take", "jasko", 0.2f);
        AddAction(exit, "endgame", "jasko", 0.2f);
    }

  private:
    LevelRoom* AddRoom(std::string name, Engine::Vec3 position) {
        Engine::Node* node = mLevelNode->CreateChild(name);
        node->SetLocalPosition(position);
        auto* room = node->AddComponent<LevelRoom>();
        room->SetRoomName(std::move(name));
        room->SetSize({10, 10, 0});
        // The walking line runs at height 1 and stops half a unit short of either wall. Entities
        // are placed at y 1 with x between 0.5 and 9.5, which puts them on it; the exit at 0.8 is
        // the nearest to an end.
        room->SetRoomRelativePath(SimplePath({0.5f, 1, 0}, {9.5f, 1, 0}));
        // The floor up to the height of a table; above it, the wall.
        room->RoomRegions().emplace_back(Engine::Vec2{0, 0}, Engine::Vec2{10, 3});
        // Given as corner and size: it starts at height 3, where the floor region ends, and its 7
        // units reach the room's full height of 10.
        RoomRegion wall(Engine::Vec2{0, 3}, Engine::Vec2{10, 7});
        wall.isWall = true;
        room->RoomRegions().push_back(wall);
        RegionHandler::Create(RegionHandler::RegionTypeTag::ClickRegion, *node)
            ->AddBoxCollider2D({5, 5}, {10, 10}, true);
        return room;
    }

    // Creates an entity of kind T at a place local to its room. The name serves the node first and
    // is moved into the entity last, so it must not be read after that.
    template <class T>
    T* AddEntity(LevelRoom* room, std::string name, Engine::Vec3 local) {
        Engine::Node* node = room->GetNode().CreateChild(name);
        node->SetLocalPosition(local);
        auto* entity = node->AddComponent<T>();
        entity->SetWorldObjectName(std::move(name));
        // The click box is centred one unit above the entity's foot, 1.4 wide and 2 high. For the
        // sofa at x 5, y 1 it covers x 4.3 to 5.7 and y 1 to 3, clear of the wardrobe's, which
        // ends at x 3.2.
        RegionHandler::Create(RegionHandler::RegionTypeTag::ClickRegion, *node)
            ->AddBoxCollider2D({0, 1}, {1.4f, 2}, true);
        return entity;
    }

    // Hands the new actor back through the last parameter. Unlike AddEntity it gives the node no
    // click region, and it adds the movement before the brain.
    void AddCharacter(LevelRoom* room, std::string name, Engine::Vec3 local,
                      std::shared_ptr<BrainScriptBase> script, Actor*& actor) {
        Engine::Node* node = room->GetNode().CreateChild(name);
        node->SetLocalPosition(local);
        actor = node->AddComponent<Actor>();
        actor->SetWorldObjectName(std::move(name));
        node->AddComponent<PlainMovement>();
        auto* brain = node->AddComponent<ActorBrain>();
        brain->SetBrainScriptAsset(std::move(script));
    }

    // Makes one play-once clip and its record for each name and length in seconds. The records
    // take the entity's world object name, so that must be set before this is called.
    void AddAnims(GameEntity* entity, std::vector<std::pair<std::string, float>> anims) {
        std::vector<std::shared_ptr<EntityAnimation>> records;
        for (auto& [name, seconds] : anims) {
            auto clip = std::make_shared<Engine::Clip>(name, seconds, Engine::Clip::DefaultFrameRate,
                                                       Engine::WrapMode::Once);
            records.push_back(std::make_shared<EntityAnimation>(clip, name, entity->WorldObjectName(),
                                                                "level_test", Engine::Vec3{0, 0, 0},
                                                                Engine::Vec3{1, 1, 0}, 8));
        }
        auto set = std::make_shared<EntityAnimSet>();
        set->Initialize(std::move(records));
        entity->SetAnimSet(set);
        Engine::Node* sprite = entity->GetNode().CreateChild("sprite");
        sprite->AddComponent<Engine::ClipPlayer>();
        sprite->AddComponent<SpriteAnimPlayer>();
    }

    EntityAction* AddAction(GameEntity* entity, std::string name, std::string actor, float duration) {
        auto* handler = entity->GetNode().GetComponent<EntityActionHandler>();
        // Entities with several actions, such as the wardrobe with "enter" and "leave", share one
        // handler, which the first call creates.
        if (!handler) handler = entity->GetNode().AddComponent<EntityActionHandler>();
        auto action = std::make_shared<EntityAction>(std::move(name), std::move(actor), "", "", "", "", "",
                                                     "", false, duration, 0);
        // Taken before the move below, which leaves the shared pointer empty. The caller gets a
        // borrowed pointer and does not own the action.
        EntityAction* raw = action.get();
        handler->Add(std::move(action));
        return raw;
    }

    Engine::Engine& mEngine;
    Engine::Node* mLevelNode = nullptr;
};

}  // namespace

// Returns false for another name and leaves the engine untouched, so a caller can tell that this
// level was not the one meant.
bool BuildTestLevel(Engine::Engine& engine, std::string_view levelName) {
    if (levelName != "test") return false;
    Builder(engine).Build();
    // Build has returned by now and its build scope is closed, so activation meets the finished
    // tree.
    if (Engine::Node* level = engine.FindNode("level_test", true)) engine.Activate(*level);
    return true;
}

}  // namespace Brakk::Play::Testing
