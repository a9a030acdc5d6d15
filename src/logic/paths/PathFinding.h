#pragma once
// The two searches of the walking jobs. Dijkstra finds the rooms an actor walks through to reach a room:
// rooms are the nodes and active portals the edges, each costing the portal's cost plus the distance walked
// to it. AStar finds a way around an obstacle inside one room on a grid whose cell is the smallest distance
// between two actors. Both are made for one search and dropped.

#include "engine/base/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game {
class Actor;
class GameEntity;
class LevelRoom;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

class ActorBrain;

class Dijkstra {
  public:
    // To a point of `room`, starting at the entity's position in its room.
    std::vector<LevelRoom*> Find(const GameEntity& entity, LevelRoom* room, Engine::Vec3 pos);
    // To the door of `room`.
    std::vector<LevelRoom*> Find(const GameEntity& entity, LevelRoom* room);
    // To the door of `room`, from the zero point of `oriRoom`, with the anchors of the walker `name`.
    std::vector<LevelRoom*> Find(std::string_view name, LevelRoom* oriRoom, LevelRoom* room);

  private:
    struct Node {
        Node* parent = nullptr;
        float costs = 0;
        Engine::Vec3 position{0, 0, 0};
        LevelRoom* room = nullptr;
    };

    std::vector<LevelRoom*> FindIntern(LevelRoom* startRoom, Engine::Vec3 startPos);
    void GenerateSuccessors(Node* node);

    Engine::Vec3 mDestPos{0, 0, 0};
    bool mStopAtDoor = true;
    LevelRoom* mDestRoom = nullptr;
    std::string mEntityName;
    std::vector<Node*> mOpenList;
    // Every node of the search; owns them.
    std::vector<std::unique_ptr<Node>> mClosedList;
};

class AStar {
  public:
    AStar(float width, float height, int maxNodeCount)
        : mNodeSize(width, height, 0), mMaxNodeCount(maxNodeCount) {}
    // True when a detour was found: its way points are then put in front of `path`.
    bool Find(std::vector<Engine::Vec3>& path, LevelRoom* room, ActorBrain& brain, Engine::Vec3 origin,
              Engine::Vec3 destination);
    int CreatedNodeCount() const { return static_cast<int>(mNodes.size()); }

  private:
    struct Node {
        Engine::Vec3 position{0, 0, 0};
        float length = 0;
        float heuristic = 0;
        Node* parent = nullptr;
        std::uint64_t order = 0;  // creation order: equal sums come out first in, first out
    };

    bool IsOccupied(Engine::Vec3 position) const;
    void CreateNode(float x, float y, Node* parent);
    void GenerateSuccessors(Node* node);
    float GetDistance(Engine::Vec3 a, Engine::Vec3 b) const;
    Node* PopOpen();

    std::vector<std::unique_ptr<Node>> mNodes;
    std::vector<Node*> mOpenQueue;
    Engine::Vec3 mOrigin{0, 0, 0};
    Engine::Vec3 mDestination{0, 0, 0};
    Engine::Vec3 mNodeSize;
    int mMaxNodeCount;
    LevelRoom* mRoom = nullptr;
    Actor* mActorEntity = nullptr;
};

}  // namespace Brakk::Game::Logic
