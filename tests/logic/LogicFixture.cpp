/*
 * Wires a small playable level together in code and gives tests the means to drive it. The
 * constructor goes from the engine's services to rooms, entities, characters and level data, then
 * to animations and actions, since later steps refer to earlier objects by pointer or by name. A
 * test adjusts the result, calls Start, and can then advance it with Tick, Frames or RunUntil,
 * while the scripts, the fakes and the log sink record what happens. The destructor detaches the
 * fakes again.
 */
#include "LogicFixture.h"

#include "logic/combinations/CombinationHandler.h"
#include "logic/commands/Command.h"
#include "logic/triggers/Triggers.h"

#include "world/anim/EntityAnimation.h"
#include "world/anim/SpriteAnimPlayer.h"

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/base/Names.h"

#include <algorithm>
#include <cmath>

namespace Brakk::Game::Logic::Testing {

// The fixed answer applies only while followCommands is off. Otherwise the command's own check
// comes first, so a "won" that may run now gets Yes; only one that may not run yet gets Later,
// where another command would get No.
HandleAbleTag TestScript::MayHandleCommand(ActorBrain& brain, const Command& command) {
    if (!followCommands) return answer;
    if (command.MayExecute(&brain)) return HandleAbleTag::Yes;
    return Engine::NameEquals(command.Name(), "won") ? HandleAbleTag::Later : HandleAbleTag::No;
}

// The name is recorded before Execute and the callback runs after it, so onHandled already finds
// the command in `handled` and its immediate effects in place.
void TestScript::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    handled.push_back(command->Name());
    command->Execute(brain);
    if (onHandled) onHandled(brain, command);
}

// Finds only jingles played by type: FakeAudio ignores PlayJingleByName, so those leave no entry
// to match.
bool FakeAudio::Heard(JingleType jingle) const {
    return std::find(jingles.begin(), jingles.end(), jingle) != jingles.end();
}

LogicFixture::LogicFixture() {
    engine.GetLog().SetEcho(false);
    engine.GetLog().AddSink([this](const Engine::LogRecord& r) { logged.push_back(r.text); });
    Engine::RegisterAnimClasses(engine);
    LogicServices::Of(engine).SetAudio(&audio);
    LogicServices::Of(engine).SetScreens(&screens);
    masterNode = engine.CreateNode("master");
    logic = masterNode->AddComponent<LogicController>();

    levelNode = engine.CreateNode("level");
    level = levelNode->AddComponent<LevelRoot>();
    level->SetLevelName("level_test");
    // Each room is 10 by 10 and the origins lie 20 apart, so the rooms never overlap. Entity
    // positions are local to their room: the kitchen door at x 1 stands at world x 21.
    hall = AddRoom("hall", {0, 0, 0});
    kitchen = AddRoom("kitchen", {20, 0, 0});
    attic = AddRoom("attic", {0, 20, 0});

    hallDoor = AddEntity<Portal>(hall, "hall/door", {8, 1, 0});
    kitchenDoor = AddEntity<Portal>(kitchen, "kitchen/door", {1, 1, 0});
    // Each portal needs the other's pointer, so both are created first and then linked in both
    // directions.
    hallDoor->SetTargetPortal(kitchenDoor);
    kitchenDoor->SetTargetPortal(hallDoor);
    hallDoor->SetFlag(EntityFlag::ToRight, true);
    kitchenDoor->SetFlag(EntityFlag::ToLeft, true);
    hallStairs = AddEntity<Portal>(hall, "hall/stairs", {2, 1, 0});
    atticStairs = AddEntity<Portal>(attic, "attic/stairs", {2, 1, 0});
    hallStairs->SetTargetPortal(atticStairs);
    atticStairs->SetTargetPortal(hallStairs);
    hallStairs->SetFlag(EntityFlag::Stairs | EntityFlag::ToBack, true);
    atticStairs->SetFlag(EntityFlag::Stairs | EntityFlag::ToFront, true);

    sofa = AddEntity<Item>(hall, "hall/sofa", {5, 1, 0});
    sofaBroken = AddEntity<Item>(hall, "hall/sofa_broken", {5, 1, 0});
    // The twin shares the sofa's position, so it starts inactive and only one of the two is
    // present at a time.
    sofaBroken->GetNode().SetActive(false);
    sofa->SetAlternatives({sofaBroken->GetHandle<GameEntity>()});
    wardrobe = AddEntity<Item>(hall, "hall/wardrobe", {4, 1, 0});
    wardrobe->SetFlag(EntityFlag::HideOut, true);
    exit = AddEntity<LevelExit>(hall, "endgame_exit", {9, 1, 0});
    exit->SetFlag(EntityFlag::EndGame, true);
    box = AddEntity<Item>(kitchen, "kitchen/box", {5, 1, 0});
    box->SetFlag(EntityFlag::Container, true);
    bed = AddEntity<Item>(kitchen, "kitchen/bed", {7, 1, 0});
    bed->SetFlag(EntityFlag::HideOutNeighbor, true);

    jaskoBrain = AddCharacter(hall, "jasko", {1, 1, 0}, jaskoScriptAsset, jasko);
    // Only this character's movement counts as the player's; ShouldSneak also stays false without
    // the flag, whatever SetSneak was told.
    jasko->GetNode().GetComponent<StillMovement>()->player = true;
    neighborBrain = AddCharacter(kitchen, "neighbor", {3, 1, 0}, neighborScriptAsset, neighbor);
    neighbor->SetFlag(EntityFlag::Bad, true);

    // The level's data: one trick, the saw, and the sawing of the sofa.
    levelData = levelNode->AddComponent<LevelData>();
    sofaTrick = std::make_shared<LevelTrick>();
    sofaTrick->Initialize("sofa", 1, 60000);
    // The trick's time of 0.1 seconds falls inside the 0.4 second "fall" action it is attached to
    // below. A test can move it past the end, for example to 5 seconds.
    sofaTrick->SetStartTime(0.1f);
    levelData->SetLevelTrickAssets({sofaTrick});
    levelData->SetRequiredCoins(1);
    saw = std::make_shared<InventoryItem>();
    saw->Initialize("saw", "saw", "", nullptr, nullptr, nullptr);
    levelData->AddInventoryItem(saw);
    box->AddInventory()->Add(saw, 1);
    auto* combinations = levelNode->AddComponent<CombinationHandler>();
    auto sawing = std::make_shared<Combination>();
    // Result and ingredients are given by name, so these strings must match the names passed to
    // AddEntity and to the saw's Initialize.
    sawing->Initialize("hall/sofa_broken", "", 0, true, false,
                       {Ingredient("saw", true), Ingredient("hall/sofa", true)});
    combinations->AddCombination(sawing);

    // These names must cover the animations that the actions below ask for. Both "fly_away" names
    // are present because a test swaps one flight for the other.
    AddAnims(jasko, {{"ms2", 0.5f},
                     {"fear1", 0.2f},
                     {"fear1_loop", -0.4f},
                     {"fear3", 0.2f},
                     {"fear3_loop", -0.4f},
                     {"fly_away_neighbor", 0.3f},
                     {"fly_away", 0.3f},
                     {"respawn", 0.2f}});
    AddAnims(neighbor, {{"ms2", 0.5f}, {"beat", 0.3f}});
    AddAction(sofa, "saw", "jasko", 0.3f);
    EntityAction* fall = AddAction(sofaBroken, "fall", "neighbor", 0.4f);
    fall->TrickAssets().push_back(sofaTrick);
    AddAction(wardrobe, "enter", "jasko", 0.1f);
    AddAction(wardrobe, "leave", "jasko", 0.1f);
    AddAction(box, "open", "jasko", 0.1f);
    AddAction(box, "take", "jasko", 0.1f);
    AddAction(bed, "enter", "neighbor", 0.1f);
    AddAction(bed, "leave", "neighbor", 0.1f);
    // As in content: leaving by the exit tells the player's script "endgame".
    exit->GetNode().AddComponent<EntityActionHandler>()->Add(std::make_shared<EntityAction>(
        "endgame", "jasko", "", "", "", "", "endgame", "jasko", false, 0.1f, 0));
    AddAction(jasko, "fear1", "jasko", 0.2f, "fear1", "", "fear1_loop");
    AddAction(jasko, "fear3", "jasko", 0.2f, "fear3", "", "fear3_loop");
    AddAction(jasko, "respawn", "jasko", 0.2f, "respawn", "", "ms2");
    AddAction(jasko, "decline", "jasko", 0.1f);
    AddAction(jasko, "lookat", "jasko", 0.1f);
    // Here the neighbour is the actor and jasko the object: the neighbour plays "beat" while jasko
    // plays "fly_away_neighbor", and both go on to "ms2".
    AddAction(jasko, "fight", "neighbor", 0.3f, "beat", "fly_away_neighbor", "ms2", "ms2");
    AddAction(neighbor, "search", "neighbor", 0.1f);
}

LogicFixture::~LogicFixture() {
    // The services hold plain pointers to `audio` and `screens`. Both are declared after `engine`
    // and so are destroyed before it; clearing the pointers here keeps the engine from outliving
    // what it points to.
    LogicServices::Of(engine).SetAudio(nullptr);
    LogicServices::Of(engine).SetScreens(nullptr);
}

LevelRoom* LogicFixture::AddRoom(std::string name, Engine::Vec3 position) {
    Engine::Node* node = levelNode->CreateChild(name);
    node->SetLocalPosition(position);
    auto* room = node->AddComponent<LevelRoom>();
    room->SetRoomName(std::move(name));
    room->SetSize({10, 10, 0});
    // The walk line runs at local y 1 and stops half a unit short of each side. In the kitchen
    // that is world x 20.5 to 29.5, which is why entities are placed at y 1.
    room->SetRoomRelativePath(SimplePath({0.5f, 1, 0}, {9.5f, 1, 0}));
    room->RoomRegions().emplace_back(Engine::Vec2{0, 0}, Engine::Vec2{10, 10});
    return room;
}

template <class T>
T* LogicFixture::AddEntity(LevelRoom* room, std::string name, Engine::Vec3 local) {
    // The node takes a copy of the name first; the move into the entity must stay last, or the
    // node would be named from an emptied string.
    Engine::Node* node = room->GetNode().CreateChild(name);
    node->SetLocalPosition(local);
    auto* entity = node->AddComponent<T>();
    entity->SetWorldObjectName(std::move(name));
    return entity;
}

// The actor is handed back through the reference parameter and the brain as the return value, so
// one call fills both of the fixture's pointers.
ActorBrain* LogicFixture::AddCharacter(LevelRoom* room, std::string name, Engine::Vec3 local,
                                       std::shared_ptr<TestScript> script, Actor*& actor) {
    actor = AddEntity<Actor>(room, std::move(name), local);
    actor->GetNode().AddComponent<StillMovement>();
    auto* brain = actor->GetNode().AddComponent<ActorBrain>();
    brain->SetBrainScriptAsset(std::move(script));
    return brain;
}

// Seconds below 0 make a looping clip of that length.
void LogicFixture::AddAnims(GameEntity* entity, std::vector<std::pair<std::string, float>> anims) {
    std::vector<std::shared_ptr<EntityAnimation>> records;
    for (auto& [name, seconds] : anims) {
        // The sign only selects the wrap mode and the length is its absolute value: -0.4 gives a
        // 0.4 second loop, 0.3 a clip that plays once.
        auto clip =
            std::make_shared<Engine::Clip>(name, std::fabs(seconds), Engine::Clip::DefaultFrameRate,
                                           seconds < 0 ? Engine::WrapMode::Loop : Engine::WrapMode::Once);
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

EntityAction* LogicFixture::AddAction(GameEntity* entity, std::string name, std::string actor, float duration,
                                      std::string actorAnim, std::string objectAnim, std::string actorNext,
                                      std::string objectNext) {
    // An existing handler is reused, so all of jasko's six actions gather in one component instead
    // of each getting its own.
    auto* handler = entity->GetNode().GetComponent<EntityActionHandler>();
    if (!handler) handler = entity->GetNode().AddComponent<EntityActionHandler>();
    // The constructor takes the object's animation before the actor's, the reverse of this
    // method's parameters, for both the main and the following animation. Keep the swap when
    // editing either list.
    auto action = std::make_shared<EntityAction>(std::move(name), std::move(actor), std::move(objectAnim),
                                                 std::move(actorAnim), std::move(objectNext),
                                                 std::move(actorNext), "", "", false, duration, 0);
    // Taken before the move, which leaves `action` empty. The caller gets a non-owning pointer,
    // good for adding tricks to the action.
    EntityAction* raw = action.get();
    handler->Add(std::move(action));
    return raw;
}

// The triggers are crossed: the neighbour's "fight" names jasko and jasko's "die" names the
// neighbour, so meeting in one room concerns both brains.
void LogicFixture::AddCatchTriggers() {
    auto fight = std::make_shared<ObjectTrigger>();
    fight->Initialize("fight", "", TriggerFlag::InSameRoom, true, "jasko");
    neighborBrain->AddTriggerAsset(fight);
    auto die = std::make_shared<ObjectTrigger>();
    die->Initialize("die", "", TriggerFlag::InSameRoom, true, "neighbor");
    jaskoBrain->AddTriggerAsset(die);
}

// Sets the flag on the script assets, not on the scripts the brains hand out through JaskoScript
// and NeighborScript; the tests call it before Start.
void LogicFixture::FollowCommands() {
    jaskoScriptAsset->followCommands = true;
    neighborScriptAsset->followCommands = true;
}

void LogicFixture::Start() {
    engine.RunFrame();
    logic->InitializeLevel(level);
    logic->StartLogic();
}

// Runs no engine frame, so use Frames when a test depends on animations or time.
void LogicFixture::Tick(int count) {
    for (int i = 0; i < count; ++i) logic->UpdateLogic();
}

// At 50 frames a second, 40 frames are 0.8 seconds of virtual time.
void LogicFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) engine.RunFrame();
}

// The condition is tested before each frame, so one that already holds costs no frame, and once
// more after the last. With a limit of 5 it may be called six times; tests also use it to note
// states in passing.
bool LogicFixture::RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        engine.RunFrame();
    }
    return done();
}

// Matches a substring of any record's text, whatever its level. An empty part matches as soon as
// anything has been logged.
bool LogicFixture::Logged(std::string_view part) const {
    return std::any_of(logged.begin(), logged.end(),
                       [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

void PutTwinInPlace(LogicController& logic, bool started, GameEntity* intact, GameEntity* prepared) {
    if (!started) {
        intact->SetIsActiveInWorld(false);
        prepared->SetIsActiveInWorld(true);
        return;
    }
    // The room is read before the intact object leaves the world, so the twin's destination does
    // not depend on what removal does to that object.
    LevelRoom* room = intact->CurrentRoom();
    logic.RemoveEntityFromWorld(intact);
    logic.AddEntityToWorld(prepared, room, -1, "ms");
}

std::vector<std::string> WarningsAndErrors(const std::vector<Engine::LogRecord>& records) {
    std::vector<std::string> found;
    for (const auto& record : records) {
        // Other levels are dropped, so an empty result means that the records held no warning or
        // error.
        if (record.level == Engine::LogLevel::Warning || record.level == Engine::LogLevel::Error)
            found.push_back(record.text);
    }
    return found;
}

}  // namespace Brakk::Game::Logic::Testing
