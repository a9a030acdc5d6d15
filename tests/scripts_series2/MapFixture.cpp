/*
 * Builds a small level in memory, runs the engine frame by frame and keeps a log of what the
 * characters do. Rooms, characters, items and their twins, actions and animation names are added
 * first; the names are only queued until Start turns them into clips, sets the level going and
 * waits for the scripts to leave their first state. From then on Frames drives everything: after
 * each engine frame it notes newly started actions as "entity:action" and changes of watched
 * animations as "entity~animation". RunUntil repeats it until a condition holds, and Story,
 * CountOf, Contains and InOrder read the log.
 */
#include "MapFixture.h"

#include "scripts/ScriptTypes.h"
#include "scripts_series2/ScriptsSeries2Types.h"

#include "logic/LogicTypes.h"
#include "logic/jobs/ActionJobs.h"
#include "logic/triggers/Triggers.h"

#include "world/WorldTypes.h"
#include "world/anim/EntityAnimation.h"
#include "world/anim/SpriteAnimPlayer.h"
#include "world/entities/Anchor.h"
#include "world/movement/MoveTypes.h"

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/base/Names.h"

#include <algorithm>

namespace Brakk::Game::Testing {

using Logic::Testing::StillMovement;

MapFixture::MapFixture(std::vector<std::string> roomNames) {
    engine.GetLog().SetEcho(false);
    // The sink writes into this very object, so a fixture must stay where it was built for as long
    // as its engine runs.
    engine.GetLog().AddSink([this](const Engine::LogRecord& r) { logged.push_back(r); });
    Engine::RegisterAnimClasses(engine);
    RegisterWorldTypes(engine.GetRegistry());
    Logic::RegisterLogicTypes(engine.GetRegistry());
    Scripts::RegisterScriptTypes(engine);
    Scripts::RegisterScriptsSeries2Types(engine);
    // The services are handed plain pointers to members of the fixture; the destructor takes them
    // back.
    auto& services = Logic::LogicServices::Of(engine);
    services.SetAudio(&audio);
    services.SetScreens(&screens);
    services.SetUserData(&userData);
    services.SetCamera(&camera);
    logic = engine.CreateNode("master")->AddComponent<Logic::LogicController>();
    Engine::Node* levelNode = engine.CreateNode("map");
    level = levelNode->AddComponent<LevelRoot>();
    level->SetLevelName("level_map");

    for (std::size_t i = 0; i < roomNames.size(); ++i) {
        Engine::Node* node = level->GetNode().CreateChild(roomNames[i]);
        // Rooms are ten units wide and start 20 apart, which leaves a gap of ten between them. The
        // third room, for example, reaches from x 40 to x 50.
        node->SetLocalPosition({static_cast<float>(i) * 20, 0, 0});
        auto* room = node->AddComponent<LevelRoom>();
        room->SetRoomName(roomNames[i]);
        room->SetSize({10, 10, 0});
        // The walking path runs at height 1, the same height at which AddEntity puts everything,
        // so characters and items stand on it.
        room->SetRoomRelativePath(SimplePath({0.5f, 1, 0}, {9.5f, 1, 0}));
        room->RoomRegions().emplace_back(Engine::Vec2{0, 0}, Engine::Vec2{10, 10});
        rooms.push_back(room);
    }
    // A door between each room and the next.
    for (std::size_t i = 0; i + 1 < rooms.size(); ++i) {
        auto* right =
            AddEntity<Portal>(rooms[i], rooms[i]->RoomName() + "/" + rooms[i + 1]->RoomName(), 9, true);
        auto* left =
            AddEntity<Portal>(rooms[i + 1], rooms[i + 1]->RoomName() + "/" + rooms[i]->RoomName(), 1, true);
        // Each door leads to the other, so the way is open in both directions. The right one
        // stands at x 9 of its room and the left one at x 1 of the next.
        right->SetTargetPortal(left);
        left->SetTargetPortal(right);
        right->SetFlag(EntityFlag::ToRight, true);
        left->SetFlag(EntityFlag::ToLeft, true);
    }

    auto* data = levelNode->AddComponent<LevelData>();
    auto trick = std::make_shared<LevelTrick>();
    trick->Initialize("never", 1, 1000);
    data->SetLevelTrickAssets({trick});
    data->SetRequiredCoins(10);
}

MapFixture::~MapFixture() {
    auto& services = Logic::LogicServices::Of(engine);
    services.SetAudio(nullptr);
    services.SetScreens(nullptr);
    services.SetUserData(nullptr);
    services.SetCamera(nullptr);
}

// Gives nullptr for a name that is not among the constructor's rooms. AddEntity uses the room at
// once, so the adding methods must be given one of those names.
LevelRoom* MapFixture::Room(std::string_view name) const {
    for (LevelRoom* room : rooms) {
        if (Engine::NameEquals(room->RoomName(), name)) return room;
    }
    return nullptr;
}

// The x is relative to the room: 5 in the second room is 25 in the world. The key becomes both the
// node's name and the entity's name, and the latter is the first part of every log entry.
template <class T>
T* MapFixture::AddEntity(LevelRoom* room, std::string name, float x, bool inWorld) {
    Engine::Node* node = room->GetNode().CreateChild(name);
    node->SetLocalPosition({x, 1, 0});
    auto* entity = node->AddComponent<T>();
    entity->SetWorldObjectName(std::move(name));
    // Characters are left out because AddCharacter queues their standing clip itself, together
    // with the clips for moving.
    if (!std::is_same_v<T, Actor>) pendingAnims[entity].push_back("ms");
    if (!inWorld) node->SetActive(false);
    return entity;
}

Actor* MapFixture::AddCharacter(std::string_view room, std::string name, float x,
                                std::shared_ptr<Logic::BrainScriptBase> script) {
    auto* actor = AddEntity<Actor>(Room(room), std::move(name), x, true);
    actor->GetNode().AddComponent<StillMovement>();
    actor->GetNode().AddComponent<ActorCollisionHandler>();
    actor->GetNode().AddComponent<ActorBrain>()->SetBrainScriptAsset(std::move(script));
    for (MoveType type : {MoveType::Idle, MoveType::Walk, MoveType::Run, MoveType::Sneak}) {
        for (auto& anim : MoveAnimNames::GetAnimNames(type)) pendingAnims[actor].push_back(anim);
    }
    pendingAnims[actor].push_back("ms");
    pendingAnims[actor].push_back("ms0");
    characters.push_back(actor);
    // The player is recognised by name alone, and the movement component has to be told as well.
    if (Engine::NameEquals(actor->WorldObjectName(), "jasko")) {
        jasko = actor;
        actor->GetNode().GetComponent<StillMovement>()->player = true;
    }
    return actor;
}

Item* MapFixture::AddItem(std::string_view room, std::string key, float x, bool inWorld) {
    return AddEntity<Item>(Room(room), std::move(key), x, inWorld);
}

// Puts the twin in the same room at the same x, out of the world, and lists it among the
// alternatives of the intact item. An item can have several: the neighbour's deckchair has a
// guarded twin and one with the hedgehog. The link goes one way, and the twin's own list is not
// touched here.
Item* MapFixture::AddTwin(Item* intact, std::string key) {
    Item* twin =
        AddEntity<Item>(intact->CurrentRoom(), std::move(key), intact->GetNode().LocalPosition().x, false);
    intact->Alternatives().push_back(twin->GetHandle<GameEntity>());
    return twin;
}

void MapFixture::AddAnchor(GameEntity* entity, std::string targetName, float dx) {
    Anchor* anchor = Anchor::Create(engine, targetName, &entity->GetNode());
    anchor->SetTargetName(std::move(targetName));
    // The offset counts from where the entity stands now. As the anchor is made under the entity's
    // node, it belongs to that entity afterwards.
    anchor->SetPosition(entity->Position() + Engine::Vec3{dx, 0, 0});
}

void MapFixture::AddFocusAnchors() {
    for (LevelRoom* room : rooms) {
        Anchor* anchor = Anchor::Create(engine, "focus", &room->GetNode());
        anchor->SetPosition(room->GetNode().Position() + Engine::Vec3{5, 5, 0});
        room->SetFocusAnchor(anchor, false);
    }
}

// The actor must come from AddCharacter, because the action is bound to its brain. The behaviour
// and its receiver may be left empty, which gives an action that addresses nobody.
Logic::EntityAction* MapFixture::AddAction(GameEntity* entity, std::string name, Actor* actor, float seconds,
                                           std::string behavior, Actor* behaviorActor) {
    auto* handler = entity->GetNode().GetComponent<Logic::EntityActionHandler>();
    if (!handler) handler = entity->GetNode().AddComponent<Logic::EntityActionHandler>();
    // Built before the name is moved into the action below. The actor gets a clip of this name,
    // and Note later recognises the action by its colon.
    std::string actorAnim = entity->WorldObjectName() + ":" + name;
    pendingAnims[actor].push_back(actorAnim);
    auto action = std::make_shared<Logic::EntityAction>(
        std::move(name), actor->WorldObjectName(), "", actorAnim, "", "", std::move(behavior),
        behaviorActor ? behaviorActor->WorldObjectName() : std::string(), false, seconds, 0);
    // Bound to its actor now, so that the same name for another actor is an action of its own.
    auto brainOf = [](Actor* a) { return a ? a->GetNode().GetComponent<ActorBrain>() : nullptr; };
    action->SetRuntimeReferences(brainOf(actor), nullptr, nullptr, nullptr, nullptr, brainOf(behaviorActor),
                                 handler);
    // The handler takes over the action, so the plain pointer is fetched first. The caller does
    // not own it.
    Logic::EntityAction* raw = action.get();
    handler->Add(std::move(action));
    return raw;
}

void MapFixture::AddAnims(GameEntity* entity, std::vector<std::string> names, float seconds) {
    for (auto& name : names) pendingAnims[entity].push_back(name + "@" + std::to_string(seconds));
}

void MapFixture::Start() {
    for (auto& [entity, names] : pendingAnims) {
        std::vector<std::shared_ptr<EntityAnimation>> records;
        for (auto& entry : names) {
            std::string name = entry;
            // Names queued without a length, such as the moving clips and the actor clips of
            // actions, get 0.2 seconds.
            float seconds = 0.2f;
            if (auto at = entry.find('@'); at != std::string::npos) {
                name = entry.substr(0, at);
                seconds = std::stof(entry.substr(at + 1));
            }
            auto clip = std::make_shared<Engine::Clip>(name, seconds, Engine::Clip::DefaultFrameRate,
                                                       Engine::WrapMode::Once);
            records.push_back(std::make_shared<EntityAnimation>(clip, name, entity->WorldObjectName(),
                                                                "level_map", Engine::Vec3{0, 0, 0},
                                                                Engine::Vec3{1, 1, 0}, 8));
        }
        auto set = std::make_shared<EntityAnimSet>();
        set->Initialize(std::move(records));
        entity->SetAnimSet(set);
        Engine::Node* sprite = entity->GetNode().CreateChild("sprite");
        sprite->AddComponent<Engine::ClipPlayer>();
        sprite->AddComponent<SpriteAnimPlayer>();
    }
    // Clips are made only in this method, so names must be queued before it runs.
    pendingAnims.clear();
    started = true;
    engine.RunFrame();
    logic->InitializeLevel(level);
    logic->StartLogic();
    RunUntil([&] {
        for (Actor* actor : characters) {
            auto* brain = actor->GetNode().GetComponent<ActorBrain>();
            // A copy that stood down (and is no longer on its brain's stack) never leaves its first state.
            if (StateOf(brain) == "InitState" && RunsItsScript(brain)) return false;
        }
        return true;
    });
    // Messages from building the level are forgotten here. The noted actions are kept, so an
    // action begun during the wait above is still part of the story.
    logged.clear();
}

bool MapFixture::RunsItsScript(ActorBrain* brain) {
    Logic::BrainScriptBase* script = brain ? brain->GetBrainScript() : nullptr;
    for (int i = 0; script && i < brain->Jobs().Count(); ++i) {
        // The stack holds jobs, so the script is converted to its job base before the addresses
        // are compared. A missing brain or script gives false.
        if (brain->Jobs().At(i).get() == static_cast<Logic::IActorJob*>(script)) return true;
    }
    return false;
}

void MapFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine.RunFrame();
        // Done after every single frame, so that an action which comes and goes during a long wait
        // is still caught.
        for (Actor* actor : characters) Note(actor);
        for (auto& [entity, last] : watchedAnims) {
            const std::string now = entity->CurrentAnimName();
            // Standing still is not worth a note.
            if (now != last && !now.empty() && now != "ms")
                actions.push_back(entity->WorldObjectName() + "~" + now);
            last = now;
        }
    }
}

void MapFixture::Note(Actor* actor) {
    auto* brain = actor->GetNode().GetComponent<ActorBrain>();
    for (int i = 0; i < brain->Jobs().Count(); ++i) {
        auto job = std::dynamic_pointer_cast<Logic::ActionJob>(brain->Jobs().At(i));
        // A job that has not begun is passed over without being marked as seen, so a later frame
        // picks it up once it starts.
        if (!job || job->GetState() == Logic::ActionJob::State::Init) continue;
        if (!seenJobs.insert(job.get()).second) continue;
        // Jobs are told apart by address. Holding on to each one keeps its memory from being
        // reused, since a new job at an old address would be taken for one already noted.
        heldJobs.push_back(job);
        // A started action plays its actor animation, "<entity>:<action>".
        const std::string playing = actor->CurrentAnimName();
        if (playing.find(':') != std::string::npos) actions.push_back(playing);
    }
}

// The condition is tested before each frame and once more after the last, so a limit of 3 means at
// most three frames and four tests. If it holds at once, no frame runs. Tests rely on this to
// sample things that last only briefly.
bool MapFixture::RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Frames(1);
    }
    return done();
}

void MapFixture::Trigger(ActorBrain* brain, std::string_view name, GameEntity* subject) {
    logic->Triggers()->CauseTrigger(name, brain, subject);
}

void MapFixture::Prepare(Item* intact, Item* prepared) {
    // The flag tells the helper whether the level is already running, as tests prepare items both
    // before and after Start.
    Logic::Testing::PutTwinInPlace(*logic, started, intact, prepared);
}

std::vector<std::string> MapFixture::WarningsAndErrors() const {
    return Logic::Testing::WarningsAndErrors(logged);
}

// Gives an empty string when there is no brain or no script, which equals no state name a test
// asks for.
std::string MapFixture::StateOf(ActorBrain* brain) const {
    Logic::BrainScriptBase* script = brain ? brain->GetBrainScript() : nullptr;
    return script ? std::string(script->GetState().Name()) : std::string();
}

// Counts whole entries over the entire log, so to wait for a further one a test remembers the
// count and asks for more.
int MapFixture::CountOf(std::string_view entry) const {
    return static_cast<int>(std::count(actions.begin(), actions.end(), entry));
}

std::vector<std::string> MapFixture::Story(std::size_t from) const {
    std::vector<std::string> story;
    // The starting index counts raw entries, including those for entering and leaving that are
    // dropped below. An index past the end gives an empty story.
    for (std::size_t i = from; i < actions.size(); ++i) {
        const std::string& a = actions[i];
        if (a.ends_with(":enter") || a.ends_with(":leave")) continue;
        story.push_back(a);
    }
    return story;
}

bool MapFixture::Contains(const std::vector<std::string>& story, const std::vector<std::string>& steps) {
    // The steps must follow one another without a gap, whereas InOrder lets other entries come
    // between.
    return std::search(story.begin(), story.end(), steps.begin(), steps.end()) != story.end();
}

bool MapFixture::InOrder(const std::vector<std::string>& story, const std::vector<std::string>& steps) {
    auto at = story.begin();
    for (const std::string& step : steps) {
        at = std::find(at, story.end(), step);
        if (at == story.end()) return false;
        // Moving past the match means that a step listed twice needs two entries. With the story
        // a, b, a the steps a, a are found, but b, b are not.
        ++at;
    }
    return true;
}

}  // namespace Brakk::Game::Testing
