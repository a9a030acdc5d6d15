#include "LogicFixture.h"

#include "logic/commands/Command.h"

namespace Brakk::Game::Logic::Testing {

void TestScript::HandleCommand(ActorBrain& brain, const CommandPtr& command) {
    handled.push_back(command->Name());
    command->Execute(brain);
}

LogicFixture::LogicFixture() {
    engine.GetLog().SetEcho(false);
    masterNode = engine.CreateNode("master");
    logic = masterNode->AddComponent<LogicController>();

    levelNode = engine.CreateNode("level");
    level = levelNode->AddComponent<LevelRoot>();
    level->SetLevelName("level_test");
    hall = AddRoom("hall", {0, 0, 0});
    kitchen = AddRoom("kitchen", {20, 0, 0});
    hallDoor = AddEntity<Portal>(hall, "hall/door", {5, 0, 0});
    kitchenDoor = AddEntity<Portal>(kitchen, "kitchen/door", {1, 0, 0});
    hallDoor->SetTargetPortal(kitchenDoor);
    kitchenDoor->SetTargetPortal(hallDoor);
    sofa = AddEntity<Item>(hall, "hall/sofa", {3, 0, 0});
    jaskoBrain = AddCharacter(hall, "jasko", {1, 0, 0}, jaskoScriptAsset, jasko);
    neighborBrain = AddCharacter(kitchen, "neighbor", {2, 0, 0}, neighborScriptAsset, neighbor);
}

LogicFixture::~LogicFixture() = default;

LevelRoom* LogicFixture::AddRoom(std::string name, Engine::Vec3 position) {
    Engine::Node* node = levelNode->CreateChild(name);
    node->SetLocalPosition(position);
    auto* room = node->AddComponent<LevelRoom>();
    room->SetRoomName(std::move(name));
    room->SetSize({10, 10, 0});
    return room;
}

template <class T>
T* LogicFixture::AddEntity(LevelRoom* room, std::string name, Engine::Vec3 local) {
    Engine::Node* node = room->GetNode().CreateChild(name);
    node->SetLocalPosition(local);
    auto* entity = node->AddComponent<T>();
    entity->SetWorldObjectName(std::move(name));
    return entity;
}

ActorBrain* LogicFixture::AddCharacter(LevelRoom* room, std::string name, Engine::Vec3 local,
                                       std::shared_ptr<TestScript> script, Actor*& actor) {
    actor = AddEntity<Actor>(room, std::move(name), local);
    actor->GetNode().AddComponent<StillMovement>();
    auto* brain = actor->GetNode().AddComponent<ActorBrain>();
    brain->SetBrainScriptAsset(std::move(script));
    return brain;
}

void LogicFixture::Start() {
    engine.RunFrame();
    logic->InitializeLevel(level);
    logic->StartLogic();
}

void LogicFixture::Tick(int count) {
    for (int i = 0; i < count; ++i) logic->UpdateLogic();
}

}  // namespace Brakk::Game::Logic::Testing
