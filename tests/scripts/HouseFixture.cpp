/*
 * Builds a small house in code, runs the engine frame by frame and turns what the characters do
 * into a list of "<entity>:<action>" entries that tests compare. The constructor and the Add and
 * Furnish methods place objects and only collect animation names; Begin makes clips from them and
 * starts the level, so objects and actions have to be added before it. Start also plays the
 * opening. From then on Frames advances the engine and lets Note extend the shared list, which
 * Story, Did, CountOf and Before read.
 */
#include "HouseFixture.h"

#include "scripts/PetBrain.h"
#include "scripts/ScriptTypes.h"

#include "logic/LogicTypes.h"
#include "logic/commands/Commands.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/jobs/RoomChangeJobs.h"
#include "logic/triggers/Triggers.h"

#include "world/WorldTypes.h"
#include "world/anim/EntityAnimation.h"
#include "world/anim/SpriteAnimPlayer.h"
#include "world/movement/MoveTypes.h"

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/base/Names.h"

#include <algorithm>
#include <map>

namespace Brakk::Game::Testing {

using Logic::Testing::StillMovement;

HouseFixture::HouseFixture(std::shared_ptr<Logic::BrainScriptBase> neighborScript, HouseOptions options) {
    engine.GetLog().SetEcho(false);
    // The sink holds this, so the fixture has to stay at one address while the engine logs.
    // Records pile up from here on, setup included, until Start clears them.
    engine.GetLog().AddSink([this](const Engine::LogRecord& r) { logged.push_back(r); });
    Engine::RegisterAnimClasses(engine);
    RegisterWorldTypes(engine.GetRegistry());
    Logic::RegisterLogicTypes(engine.GetRegistry());
    Scripts::RegisterScriptTypes(engine);
    // The services get plain pointers to members of this fixture, which the destructor takes back.
    Logic::LogicServices::Of(engine).SetAudio(&audio);
    Logic::LogicServices::Of(engine).SetScreens(&screens);
    Logic::LogicServices::Of(engine).SetInput(&input);
    Engine::Node* master = engine.CreateNode("master");
    logic = master->AddComponent<Logic::LogicController>();
    Engine::Node* levelNode = engine.CreateNode("house");
    level = levelNode->AddComponent<LevelRoot>();
    level->SetLevelName("level_house");

    // Each room is 10 by 10 and the origins lie 20 apart in x or 10 in y, so no two overlap: the
    // hall covers x 0 to 10 and the living room 20 to 30. The short names are the prefixes of the
    // objects inside, as in "kit/window".
    porch = AddRoom("fro", {-20, 0, 0});
    hall = AddRoom("anc", {0, 0, 0});
    living = AddRoom("lir", {20, 0, 0});
    kitchen = AddRoom("kit", {40, 0, 0});
    bathroom = AddRoom("toi", {0, 10, 0});
    basement = AddRoom("bas", {0, -10, 0});
    balcony = AddRoom("bal", {20, 10, 0});
    bedroom = AddRoom("bed", {20, -10, 0});
    // The front door is the one pair of which both sides are kept, because tests switch each side
    // on and off by itself.
    doorOut = AddDoor(hall, "anc/fro", 1, porch, "fro/anc", 9, &doorIn);
    AddDoor(hall, "anc/lir", 9, living, "lir/anc", 1);
    AddDoor(living, "lir/kit", 9, kitchen, "kit/lir", 1);
    AddDoor(hall, "anc/toi", 3, bathroom, "toi/anc", 3);
    AddDoor(hall, "anc/bas", 4, basement, "bas/anc", 4);
    AddDoor(living, "lir/bal", 5, balcony, "bal/lir", 2);
    AddDoor(hall, "anc/bed", 2, bedroom, "bed/anc", 2);

    // Stands at the same spot as the hall side of the front door, (1, 1), and starts out of the
    // world, so that one can take the other's place.
    levelExit = AddEntity<LevelExit>(hall, "endgame_exit", {1, 1, 0}, false);
    levelExit->SetFlag(EntityFlag::EndGame, true);
    wardrobe = AddEntity<Item>(hall, "anc/wardrobe", {6, 1, 0});
    wardrobe->SetFlag(EntityFlag::HideOut, true);
    mum = AddEntity<Item>(hall, "anc/mum", {5, 1, 0});
    mumSmeared = AddTwin(mum, "anc/mum_smeared");

    sofa = AddEntity<Item>(living, "lir/sofa", {4, 1, 0});
    sofaBroken = AddTwin(sofa, "lir/sofa_broken");
    sofaFartBag = AddTwin(sofa, "lir/sofa_fartbag");
    tv = AddEntity<Item>(living, "lir/tv", {7, 1, 0});
    antennaTwisted = AddTwin(tv, "lir/twistedantenna");
    // Starts out of the world with no twin relation; a test that needs it puts it into a room
    // itself.
    soap = AddEntity<Item>(living, "lir/soap", {6, 1, 0}, false);

    fridge = AddEntity<Item>(kitchen, "kit/fridge", {3, 1, 0});
    beer = AddEntity<Item>(kitchen, "kit/beer", {3, 1, 0});
    laxativeBeer = AddTwin(beer, "kit/laxativebeer");
    microwave = AddEntity<Item>(kitchen, "kit/microwave", {5, 1, 0});
    microwaveDirty = AddTwin(microwave, "kit/microwavedirty");
    binoculars = AddEntity<Item>(kitchen, "kit/binoculars", {8, 1, 0});
    binocularsGlue = AddTwin(binoculars, "kit/binoculars_glue");
    window = AddEntity<Item>(kitchen, "kit/window", {8, 1, 0});

    toilet = AddEntity<Item>(bathroom, "toi/toilet", {5, 1, 0});
    toiletStuffed = AddTwin(toilet, "toi/toiletstuffed");
    paperHolder = AddEntity<Item>(bathroom, "toi/paperbracket", {7, 1, 0});
    toiletPaper = std::make_shared<InventoryItem>();
    toiletPaper->Initialize("toiletpaper", "toiletpaper", "", nullptr, nullptr, nullptr);
    paperHolder->AddInventory()->Add(toiletPaper, 1);

    outlet = AddEntity<Item>(basement, "bas/outlet", {4, 1, 0});
    electroTrap = AddTwin(outlet, "bas/electrotrap");

    // Builds a character and returns its brain. The actor itself goes out through the reference,
    // which fills the fixture's own field; AddAction depends on that field when it looks up who
    // performs.
    auto addCharacter = [&](LevelRoom* room, std::string name, Engine::Vec3 local,
                            std::shared_ptr<Logic::BrainScriptBase> script, Actor*& actor) {
        actor = AddEntity<Actor>(room, std::move(name), local);
        actor->GetNode().AddComponent<StillMovement>();
        actor->GetNode().AddComponent<ActorCollisionHandler>();
        auto* brain = actor->GetNode().AddComponent<ActorBrain>();
        brain->SetBrainScriptAsset(std::move(script));
        return brain;
    };
    jaskoBrain = options.jaskoOnPorch
                     ? addCharacter(porch, "jasko", {5, 1, 0}, std::make_shared<JaskoBrain>(), jasko)
                     : addCharacter(hall, "jasko", {7.5f, 1, 0}, std::make_shared<JaskoBrain>(), jasko);
    jasko->GetNode().GetComponent<StillMovement>()->player = true;
    neighborBrain = addCharacter(living, "neighbor", {2, 1, 0}, std::move(neighborScript), neighbor);
    neighbor->GetNode().GetComponent<StillMovement>()->speeds.emplace(
        MoveType::RunToToilet, MoveSpeed("RunToToilet", {5, 2}, {0, 0}, 90, 0.4f));
    dogBrain =
        addCharacter(basement, "dog", {2, 1, 0},
                     options.dogScript ? options.dogScript : std::make_shared<Unknown::PetBrain>(), dog);

    auto* data = levelNode->AddComponent<LevelData>();
    auto trick = std::make_shared<LevelTrick>();
    trick->Initialize("never", 1, 1000);
    data->SetLevelTrickAssets({trick});
    data->SetRequiredCoins(10);

    // The level's actions, each a short one.
    const float s = 0.2f;
    // Every seat needs both, since he gets on and off it by actions of its own. Story leaves these
    // entries out.
    for (Item* seat : {sofa, sofaBroken, sofaFartBag, toilet}) {
        AddAction(seat, "enter", "neighbor", 0.1f);
        AddAction(seat, "leave", "neighbor", 0.1f);
    }
    AddAction(wardrobe, "enter", "jasko", 0.1f);
    AddAction(wardrobe, "leave", "jasko", 0.1f);
    for (const char* sit : {"sit", "sit_beer", "sit_remo"}) AddAction(sofa, sit, "neighbor", s);
    AddAction(sofa, "surprise", "neighbor", s);
    AddAction(sofaBroken, "fall", "neighbor", s);
    AddAction(sofaFartBag, "surprise", "neighbor", s);
    AddAction(beer, "take", "neighbor", s);
    AddAction(laxativeBeer, "take", "neighbor", s);
    AddAction(toilet, "shit_with_paper", "neighbor", s);
    AddAction(toilet, "grabpaper", "neighbor", s);
    AddAction(toilet, "shit_without_paper", "neighbor", s);
    AddAction(toilet, "nopaper", "neighbor", s);
    AddAction(toiletStuffed, "anger", "neighbor", s);
    AddAction(toiletStuffed, "clean", "neighbor", s);
    AddAction(microwaveDirty, "anger", "neighbor", s);
    AddAction(microwaveDirty, "clean", "neighbor", s);
    AddAction(mumSmeared, "anger", "neighbor", s);
    AddAction(mumSmeared, "clean", "neighbor", s);
    AddAction(antennaTwisted, "anger", "neighbor", s);
    AddAction(antennaTwisted, "repair", "neighbor", s);
    AddAction(binoculars, "peep", "neighbor", s);
    AddAction(binocularsGlue, "peep_glue", "neighbor", s);
    AddAction(window, "peep_no_binoculars", "neighbor", s);
    AddAction(soap, "clean", "neighbor", s);
    AddAction(soap, "anger", "neighbor", s);
    AddAction(electroTrap, "repair", "neighbor", s);
    for (const char* own : {"wakeup", "bark1", "bark3", "whine1", "whine3", "fallasleep"})
        AddAction(dog, own, "dog", s);
    // Only an animation, with no action behind it, so it goes straight to the pending names.
    pendingAnims[dog].push_back("poor1");
    for (const char* own : {"spit", "slip1", "slip3", "doubletake1", "doubletake3", "discover3", "shout0",
                            "shout2", "shout0_medium", "shout2_extra", "shout2_hard", "freakout1",
                            "freakout2", "freakout3", "electroshock"})
        AddAction(neighbor, own, "neighbor", s);
    AddAction(jasko, "start", "jasko", s);
    AddAction(jasko, "triumph", "jasko", s);
    for (Actor* character : {jasko, neighbor}) {
        // Moving plays animations by these names, so both walkers need a clip for each of them.
        // The dog is given none here.
        for (MoveType type :
             {MoveType::Idle, MoveType::Walk, MoveType::Run, MoveType::RunToToilet, MoveType::Sneak}) {
            for (auto& name : MoveAnimNames::GetAnimNames(type)) pendingAnims[character].push_back(name);
        }
    }
    pendingAnims[neighbor].push_back("take_short");
    pendingAnims[neighbor].push_back("scared1");
    pendingAnims[neighbor].push_back("scared3");
    // Comes last because these objects may rely on the rooms and characters made above.
    AddHobbyObjects(options);
}

// The body runs before the members are destroyed, so the services let go of audio, screens and
// input while these still exist.
HouseFixture::~HouseFixture() {
    Logic::LogicServices::Of(engine).SetAudio(nullptr);
    Logic::LogicServices::Of(engine).SetScreens(nullptr);
    Logic::LogicServices::Of(engine).SetInput(nullptr);
}

// The walking path is relative to the room, at height 1 where the entities stand too. For the
// kitchen at x 40 it runs from 40.5 to 49.5 in the world.
LevelRoom* HouseFixture::AddRoom(std::string name, Engine::Vec3 position) {
    Engine::Node* node = level->GetNode().CreateChild(name);
    node->SetLocalPosition(position);
    auto* room = node->AddComponent<LevelRoom>();
    room->SetRoomName(std::move(name));
    room->SetSize({10, 10, 0});
    room->SetRoomRelativePath(SimplePath({0.5f, 1, 0}, {9.5f, 1, 0}));
    room->RoomRegions().emplace_back(Engine::Vec2{0, 0}, Engine::Vec2{10, 10});
    return room;
}

// Makes a child node of the room, with the position relative to it. The name is copied for the
// node before it is moved into the entity. Anything but an Actor also gets an "ms" animation.
// Switching the node off comes last, once the entity is complete.
template <class T>
T* HouseFixture::AddEntity(LevelRoom* room, std::string name, Engine::Vec3 local, bool inWorld) {
    Engine::Node* node = room->GetNode().CreateChild(name);
    node->SetLocalPosition(local);
    auto* entity = node->AddComponent<T>();
    entity->SetWorldObjectName(std::move(name));
    if (!std::is_same_v<T, Actor>) pendingAnims[entity].push_back("ms");
    if (!inWorld) node->SetActive(false);
    return entity;
}

// The kinds that the fixture's other files place.
template Item* HouseFixture::AddEntity<Item>(LevelRoom*, std::string, Engine::Vec3, bool);
// The template's body is in this source file, so a further kind placed from another one needs its
// own line here or it will not link. Portal and LevelExit are instantiated by their use in this
// file.
template Actor* HouseFixture::AddEntity<Actor>(LevelRoom*, std::string, Engine::Vec3, bool);

// The prepared twin shares the room and spot of the intact object and waits out of the world. The
// link is made one way: the intact object lists the twin among its alternatives.
Item* HouseFixture::AddTwin(Item* intact, std::string name) {
    Engine::Vec3 local = intact->GetNode().LocalPosition();
    Item* twin = AddEntity<Item>(intact->CurrentRoom(), std::move(name), local, false);
    intact->Alternatives().push_back(twin->GetHandle<GameEntity>());
    return twin;
}

// Makes two portals that lead to each other and returns the first; the second goes out through
// otherOut, which may be null.
Portal* HouseFixture::AddDoor(LevelRoom* from, std::string name, float x, LevelRoom* to,
                              std::string otherName, float otherX, Portal** otherOut) {
    auto* door = AddEntity<Portal>(from, std::move(name), {x, 1, 0});
    auto* other = AddEntity<Portal>(to, std::move(otherName), {otherX, 1, 0});
    door->SetTargetPortal(other);
    other->SetTargetPortal(door);
    // The middle of the 10 wide room decides the side: a door at 9 faces right, one at 1 faces
    // left, and one at exactly 5, such as "lir/bal", counts as left.
    door->SetFlag(x > 5 ? EntityFlag::ToRight : EntityFlag::ToLeft, true);
    other->SetFlag(otherX > 5 ? EntityFlag::ToRight : EntityFlag::ToLeft, true);
    if (otherOut) *otherOut = other;
    return door;
}

// The handler is created with the entity's first action and reused after that. It takes over the
// action, and the pointer returned is only for looking at or adjusting it.
Logic::EntityAction* HouseFixture::AddAction(GameEntity* entity, std::string name, std::string actor,
                                             float seconds, std::string behavior, std::string behaviorActor) {
    auto* handler = entity->GetNode().GetComponent<Logic::EntityActionHandler>();
    if (!handler) handler = entity->GetNode().AddComponent<Logic::EntityActionHandler>();
    // The acting character plays "<entity>:<action>", which is how the tests see what he did.
    std::string actorAnim = entity->WorldObjectName() + ":" + name;
    // Any other performer acts on itself (the football flies).
    GameEntity* actorEntity = actor == "jasko"      ? jasko
                              : actor == "dog"      ? dog
                              : actor == "neighbor" ? neighbor
                                                    : entity;
    // The animation belongs to the performer, not to the object: "take" on the beer gives the
    // neighbour "kit/beer:take". The characters must exist by now, or the name would be queued
    // under a null entity.
    pendingAnims[actorEntity].push_back(actorAnim);
    auto action = std::make_shared<Logic::EntityAction>(std::move(name), std::move(actor), "", actorAnim, "",
                                                        "", std::move(behavior), std::move(behaviorActor),
                                                        false, seconds, 0);
    Logic::EntityAction* raw = action.get();
    handler->Add(std::move(action));
    return raw;
}

// A shorthand for tests: the height is fixed at 1 and each action is a 0.2 second one done by the
// neighbour.
Item* HouseFixture::Furnish(LevelRoom* room, std::string name, float x,
                            std::vector<std::string> neighborActions) {
    Item* item = AddEntity<Item>(room, std::move(name), {x, 1, 0});
    for (auto& action : neighborActions) AddAction(item, std::move(action), "neighbor", 0.2f);
    return item;
}

Item* HouseFixture::FurnishTwin(Item* intact, std::string name, std::vector<std::string> neighborActions) {
    Item* twin = AddTwin(intact, std::move(name));
    for (auto& action : neighborActions) AddAction(twin, std::move(action), "neighbor", 0.2f);
    return twin;
}

// Actions he performs on himself, which appear in the story as "neighbor:<name>".
void HouseFixture::NeighborActions(std::vector<std::string> names) {
    for (auto& name : names) AddAction(neighbor, std::move(name), "neighbor", 0.2f);
}

// Like the constructor's characters, but also entered in addedActors, because Frames would not
// watch it otherwise. It gets no movement animations; Anims can add what it needs.
Actor* HouseFixture::AddActor(LevelRoom* room, std::string name, float x,
                              std::shared_ptr<Logic::BrainScriptBase> script) {
    auto* actor = AddEntity<Actor>(room, std::move(name), {x, 1, 0});
    actor->GetNode().AddComponent<StillMovement>();
    actor->GetNode().AddComponent<ActorCollisionHandler>();
    actor->GetNode().AddComponent<ActorBrain>()->SetBrainScriptAsset(std::move(script));
    pendingAnims[actor].push_back("ms");
    addedActors.push_back(actor);
    return actor;
}

// Only x is taken over from the intact actor, as AddActor sets the height to 1. The twin is
// switched off after it is complete, yet stays among the watched actors.
Actor* HouseFixture::AddActorTwin(Actor* intact, std::string name,
                                  std::shared_ptr<Logic::BrainScriptBase> script) {
    Actor* twin = AddActor(intact->CurrentRoom(), std::move(name), intact->GetNode().LocalPosition().x,
                           std::move(script));
    twin->GetNode().SetActive(false);
    intact->Alternatives().push_back(twin->GetHandle<GameEntity>());
    return twin;
}

void HouseFixture::Anims(GameEntity* entity, std::vector<std::string> names) {
    auto& pending = pendingAnims[entity];
    pending.insert(pending.end(), names.begin(), names.end());
}

// Each name becomes a clip of 0.2 seconds that plays once, and the whole set is given to the
// entity in one go. This is why names are gathered first and handed over together in Begin.
void HouseFixture::AddAnims(GameEntity* entity, std::vector<std::string> names) {
    std::vector<std::shared_ptr<EntityAnimation>> records;
    for (auto& name : names) {
        auto clip = std::make_shared<Engine::Clip>(name, 0.2f, Engine::Clip::DefaultFrameRate,
                                                   Engine::WrapMode::Once);
        records.push_back(std::make_shared<EntityAnimation>(clip, name, entity->WorldObjectName(),
                                                            "level_house", Engine::Vec3{0, 0, 0},
                                                            Engine::Vec3{1, 1, 0}, 8));
    }
    auto set = std::make_shared<EntityAnimSet>();
    set->Initialize(std::move(records));
    entity->SetAnimSet(set);
    Engine::Node* sprite = entity->GetNode().CreateChild("sprite");
    sprite->AddComponent<Engine::ClipPlayer>();
    sprite->AddComponent<SpriteAnimPlayer>();
}

void HouseFixture::Begin() {
    for (auto& [entity, names] : pendingAnims) AddAnims(entity, names);
    pendingAnims.clear();
    // From here on Prepare swaps twins in a running level instead of setting up one that has yet
    // to begin.
    started = true;
    engine.RunFrame();
    logic->InitializeLevel(level);
    logic->StartLogic();
}

void HouseFixture::Start() {
    Begin();
    // The opening: the start action, the exit in place of the front door, the house tutorials.
    RunUntil([&] {
        // The opening is over when the neighbour has left his first two states and Jasko is in his
        // move state with a single job left. An empty name means that no state has been entered
        // yet.
        const std::string_view neighborState = Neighbor().GetState().Name();
        return !neighborState.empty() && neighborState != "IdleState" && neighborState != "InitState" &&
               Jasko().GetState() == Jasko().MoveState() && jaskoBrain->Jobs().Count() == 1;
    });
    // Drops messages from the setup, so tests judge only what comes later. The list of actions is
    // kept, which is why a full story begins with "jasko:start".
    logged.clear();
}

void HouseFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine.RunFrame();
        // Looks after every single frame, because a short animation could come and go unseen
        // between rarer looks. Entries from the same frame are listed in this order, the neighbour
        // first.
        Note(neighbor);
        Note(jasko);
        Note(dog);
        for (Actor* actor : addedActors) Note(actor);
        if (dove) Note(dove);
    }
}

// Checks before each frame and once more at the end: with a limit of 2 that is check, frame,
// check, frame, check. A condition that already holds costs no frame. Since the condition is
// called every time, tests also use it to observe or to send triggers.
bool HouseFixture::RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Frames(1);
    }
    return done();
}

void HouseFixture::Watch(int frames) {
    Frames(frames);
}

// Works in two steps: it first collects jobs that have started, then turns each into an entry when
// the matching animation is seen. The entity must have an ActorBrain.
void HouseFixture::Note(GameEntity* entity) {
    auto* brain = entity->GetNode().GetComponent<ActorBrain>();
    auto& pending = pendingJobs[entity];
    for (int i = 0; i < brain->Jobs().Count(); ++i) {
        auto job = std::dynamic_pointer_cast<Logic::ActionJob>(brain->Jobs().At(i));
        // A job still in Init is not marked as seen, so it is looked at again on the next frame.
        if (!job || job->GetState() == Logic::ActionJob::State::Init) continue;
        if (!seenJobs.insert(job.get()).second) continue;
        // Keeps the job alive after the brain has dropped it. Otherwise a new job could get the
        // same address, and seenJobs would take it for one already noted.
        heldJobs.push_back(job);
        pending.push_back(job);
    }
    // A started action is noted once its character plays the action's animation ("<entity>:<action>").
    EntityAnimation* anim = entity->CurrentAnim();
    const std::string playing = anim ? anim->Name() : std::string();
    const auto colon = playing.find(':');
    for (auto it = pending.begin(); it != pending.end();) {
        const std::string info = (*it)->GetStateInfo(*brain);
        // The marker "Actions: " is 9 characters long, so what is left is the action's name.
        const std::string action = info.substr(info.find("Actions: ") + 9);
        // For "kit/beer:take" the colon is at index 8 and "take" is compared, while the entry
        // keeps the full text. This comes before the check for finished jobs, so a job that ends
        // on the very frame its animation is seen still counts.
        if (colon != std::string::npos && Engine::NameEquals(playing.substr(colon + 1), action)) {
            actions.push_back(playing);
            it = pending.erase(it);
        } else if ((*it)->GetState() == Logic::ActionJob::State::Finish) {
            // Finished without its animation ever being seen: it is dropped and leaves no entry.
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
}

// Queues the job and gives it ten frames to get him into the wardrobe, whose enter action takes
// 0.1 seconds.
void HouseFixture::HideJasko() {
    jaskoBrain->AddJob(Logic::EnterJob::Create(wardrobe));
    Frames(10);
}

// Takes a position inside the room: (3, 1) in the kitchen at x 40 ends up at (43, 1) in the world.
// It is set after the change of room, so it is the one that stands.
void HouseFixture::Teleport(Actor* actor, LevelRoom* room, Engine::Vec3 local) {
    logic->MoveEntityToRoom(actor, room);
    actor->SetPosition(room->GetNode().Position() + local);
}

// The trigger is raised with the neighbour's brain as its cause, whatever the subject is.
void HouseFixture::Trigger(std::string_view name, GameEntity* subject) {
    logic->Triggers()->CauseTrigger(name, neighborBrain, subject);
}

// Passing on started lets the same call serve before Begin and in the middle of a running level.
void HouseFixture::Prepare(GameEntity* intact, GameEntity* prepared) {
    Logic::Testing::PutTwinInPlace(*logic, started, intact, prepared);
}

std::vector<std::string> HouseFixture::WarningsAndErrors() const {
    return Logic::Testing::WarningsAndErrors(logged);
}

std::string HouseFixture::StateName() const {
    return std::string(Neighbor().GetState().Name());
}

// A reference cast, so a script that does not derive from NeighborBrakk1 throws std::bad_cast here
// rather than giving a null pointer.
NeighborBrakk1& HouseFixture::Neighbor() const {
    return dynamic_cast<NeighborBrakk1&>(*neighborBrain->GetBrainScript());
}

JaskoBrain& HouseFixture::Jasko() const {
    return dynamic_cast<JaskoBrain&>(*jaskoBrain->GetBrainScript());
}

// The start index counts raw actions, including the enter and leave entries skipped here, so a
// mark taken from actions.size() fits. An index at or past the end gives an empty story.
std::vector<std::string> HouseFixture::Story(std::size_t from) const {
    std::vector<std::string> story;
    for (std::size_t i = from; i < actions.size(); ++i) {
        const std::string& a = actions[i];
        if (a.ends_with(":enter") || a.ends_with(":leave")) continue;
        story.push_back(a);
    }
    return story;
}

// The steps must stand next to each other: a, b, c contains b, c but not a, c. With a single step
// this is a plain lookup.
bool HouseFixture::Contains(const std::vector<std::string>& story, const std::vector<std::string>& steps) {
    return std::search(story.begin(), story.end(), steps.begin(), steps.end()) != story.end();
}

bool HouseFixture::Did(std::string_view entry) const {
    return CountOf(entry) > 0;
}

// Compares whole entries, so "wor/book:take" does not count "wor/book_replaced:take". Enter and
// leave entries are counted here, unlike in Story.
int HouseFixture::CountOf(std::string_view entry) const {
    return static_cast<int>(std::count(actions.begin(), actions.end(), entry));
}

// Compares the first occurrence of each and ignores repeats. An entry that never happened makes
// the answer false, whichever of the two it is.
bool HouseFixture::Before(std::string_view first, std::string_view second) const {
    auto a = std::find(actions.begin(), actions.end(), first);
    auto b = std::find(actions.begin(), actions.end(), second);
    return a != actions.end() && b != actions.end() && a < b;
}

}  // namespace Brakk::Game::Testing
