#pragma once
// What the level builder records while it makes a level's nodes, for the checks that follow: each built
// thing with the place in the content that it came from.

#include "logic/loading/LevelLoader.h"

#include "world/movement/MoveTypes.h"

#include "engine/scene/Value.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Brakk::Engine {
class Node;
}

namespace Brakk::Game {
class Actor;
class ActorMovementBase;
class EntityAnimSet;
class GameEntity;
class LevelExit;
class LevelRoom;
class LevelTrick;
class Portal;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

class ActorBrain;
class BrainScriptBase;
class EntityAction;

enum class CastRole { Player, Enemy, Pet, Sleeper, Extra };

struct BuiltEntity {
    GameEntity* entity = nullptr;
    const Engine::Value* at = nullptr;  // where it was written
    std::shared_ptr<EntityAnimSet> anims;
    std::vector<std::string> anchors;
    std::string icon;  // its hint icon's name, when it has one
    // Animations left out because their pictures are missing (already logged): not reported again.
    std::vector<std::string> skippedAnims;
};

struct BuiltCast {
    std::string name;
    CastRole role = CastRole::Extra;
    Actor* actor = nullptr;
    ActorBrain* brain = nullptr;
    ActorMovementBase* movement = nullptr;
    std::shared_ptr<BrainScriptBase> script;
    const Engine::Value* at = nullptr;
    std::string room;
};

struct BuiltPortal {
    Portal* portal = nullptr;
    const Engine::Value* at = nullptr;
    std::string room;
    std::string target;
    bool hasDirection = false;
};

struct BuiltAction {
    EntityAction* action = nullptr;
    GameEntity* entity = nullptr;
    const Engine::Value* at = nullptr;
};

struct BuiltTrick {
    std::shared_ptr<LevelTrick> trick;
    const Engine::Value* at = nullptr;
    int coins = 1;
};

struct LevelBuildState {
    LevelBuildState(Engine::Engine& e, const ParsedLevel& p) : engine(e), parsed(p) {}

    void Error(const Engine::Value* at, std::string_view message) {
        errors.push_back(at ? fmt::format("{0}: {1}", at->Where(), message)
                            : fmt::format("{0}:0: {1}", parsed.path, message));
    }
    BuiltEntity* Find(std::string_view name) {
        auto it = entities.find(name);
        return it == entities.end() ? nullptr : &it->second;
    }
    BuiltCast* FindCast(std::string_view name) {
        for (BuiltCast& c : cast)
            if (c.name == name) return &c;
        return nullptr;
    }
    BuiltCast* Player() {
        for (BuiltCast& c : cast)
            if (c.role == CastRole::Player) return &c;
        return nullptr;
    }

    Engine::Engine& engine;
    const ParsedLevel& parsed;
    std::string levelName;
    Engine::Node* rootNode = nullptr;
    LevelRoot* root = nullptr;
    std::vector<std::string> errors;
    std::map<std::string, LevelRoom*, std::less<>> rooms;
    std::map<std::string, const Engine::Value*, std::less<>> roomAt;  // each room's entry in the map
    std::set<std::string, std::less<>> noRespawn;
    std::map<std::string, BuiltEntity, std::less<>> entities;  // by world object name, the cast included
    std::vector<BuiltCast> cast;
    std::vector<BuiltPortal> portals;
    std::vector<BuiltAction> actions;
    std::map<std::string, BuiltTrick, std::less<>> tricks;
    LevelExit* exit = nullptr;
    const Engine::Value* exitAt = nullptr;
};

// The checks of a built level; each problem goes into the state's errors.
void CheckLevel(LevelBuildState& state);

}  // namespace Brakk::Game::Logic
