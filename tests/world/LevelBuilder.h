#pragma once
// A level's pieces built in code: rooms under the level's node, entities under a room or another node.

#include "world/level/LevelRoom.h"

#include "engine/scene/Node.h"

#include <string>
#include <utility>

namespace Brakk::Game::Testing {

inline LevelRoom* AddRoom(Engine::Node& level, std::string name, Engine::Vec3 position) {
    Engine::Node* node = level.CreateChild(name);
    node->SetLocalPosition(position);
    auto* room = node->AddComponent<LevelRoom>();
    room->SetRoomName(std::move(name));
    return room;
}

template <class T>
T* AddEntity(Engine::Node* parent, std::string name, Engine::Vec3 local = {0, 0, 0}) {
    Engine::Node* node = parent->CreateChild(name);
    node->SetLocalPosition(local);
    auto* entity = node->AddComponent<T>();
    entity->SetWorldObjectName(std::move(name));
    return entity;
}

}  // namespace Brakk::Game::Testing
