/*
 * Finds walking routes in two ways: from room to room through portals, and cell by cell around an
 * obstacle inside one room. Both searches store their target in members first, then take nodes
 * from an open list and expand them until the list runs dry or, in the grid search, the
 * destination is reached. Nodes are owned by one vector and linked by raw parent pointers, which
 * is how the finished route is read back from its end. The room search compares total costs over
 * the whole graph, while the grid search stops at its first hit or at its node limit.
 */
#include "logic/paths/PathFinding.h"

#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicMath.h"

#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoom.h"

#include <algorithm>
#include <cmath>

namespace Brakk::Game::Logic {

// --- rooms

std::vector<LevelRoom*> Dijkstra::Find(const GameEntity& entity, LevelRoom* room, Engine::Vec3 pos) {
    // The target members must be set before FindIntern runs, since GenerateSuccessors reads them
    // for its costs. With mStopAtDoor false, the walk from the last portal to `pos` counts too, so
    // the best door depends on where in the room the point lies.
    mDestRoom = room;
    mDestPos = pos;
    mStopAtDoor = false;
    mEntityName = entity.WorldObjectName();
    return FindIntern(entity.CurrentRoom(), entity.Position());
}

std::vector<LevelRoom*> Dijkstra::Find(const GameEntity& entity, LevelRoom* room) {
    mDestRoom = room;
    mStopAtDoor = true;
    mEntityName = entity.WorldObjectName();
    return FindIntern(entity.CurrentRoom(), entity.Position());
}

std::vector<LevelRoom*> Dijkstra::Find(std::string_view name, LevelRoom* oriRoom, LevelRoom* room) {
    mDestRoom = room;
    mStopAtDoor = true;
    mEntityName = std::string(name);
    return FindIntern(oriRoom, {0, 0, 0});
}

// Returns the rooms in walking order, with the start room and the destination included. Starting
// in the destination gives a list of that one room; an unreachable destination gives an empty
// list.
std::vector<LevelRoom*> Dijkstra::FindIntern(LevelRoom* startRoom, Engine::Vec3 startPos) {
    std::vector<LevelRoom*> result;
    auto start = std::make_unique<Node>();
    start->position = startPos;
    start->room = startRoom;
    mOpenList.push_back(start.get());
    mClosedList.push_back(std::move(start));
    while (!mOpenList.empty()) {
        // Nodes leave in the order they were added, not cheapest first. The result is still the
        // cheapest because a node whose costs drop is queued again.
        Node* node = mOpenList.front();
        mOpenList.erase(mOpenList.begin());
        if (node->room == mDestRoom) {
            // No early exit: a cheaper way found later puts the destination back into the list.
            result.clear();
            // Walks the parent links back to the start and inserts at the front, which turns the
            // order round. The destination is not expanded, so no route leads through it.
            for (Node* n = node; n; n = n->parent) result.insert(result.begin(), n->room);
            continue;
        }
        GenerateSuccessors(node);
    }
    mOpenList.clear();
    // The result holds room pointers, not nodes, so the nodes can be freed here.
    mClosedList.clear();
    return result;
}

void Dijkstra::GenerateSuccessors(Node* node) {
    if (!node->room) return;
    for (Portal* portal : node->room->GetPortals(true)) {
        Portal* target = portal->TargetPortal();
        // A connection counts only when both of its portals are active, so switching off one side
        // closes the way for this search.
        if (!target || !target->IsActiveInWorld() || !portal->IsActiveInWorld()) continue;
        Engine::Vec3 arrival = target->GetAnchorOrEntityPositionByTargetName(mEntityName);
        Engine::Vec3 departure = portal->GetAnchorOrEntityPositionByTargetName(mEntityName);
        LevelRoom* next = portal->TargetRoom();
        float step = Distance(node->position, arrival) + static_cast<float>(portal->Cost());
        if (!mStopAtDoor && next == mDestRoom) step += Distance(departure, mDestPos);
        // Costs add up from the start node's 0: a distance of 40 and a portal cost of 10 make 50
        // for the next room. If another way later reaches that room for 45, the branch below
        // replaces the 50.
        const float costs = node->costs + step;
        auto found = std::find_if(mClosedList.begin(), mClosedList.end(),
                                  [&](const std::unique_ptr<Node>& n) { return n->room == next; });
        if (found == mClosedList.end()) {
            auto fresh = std::make_unique<Node>();
            fresh->parent = node;
            fresh->costs = costs;
            fresh->position = departure;
            fresh->room = next;
            mOpenList.push_back(fresh.get());
            mClosedList.push_back(std::move(fresh));
        } else if ((*found)->costs > costs) {
            Node* existing = found->get();
            existing->parent = node;
            existing->costs = costs;
            existing->position = departure;
            // Removing the node first keeps it from being listed twice. Queueing it again passes
            // the lower costs on to rooms already reached through it, which would otherwise keep
            // sums from the dearer way.
            std::erase(mOpenList, existing);
            mOpenList.push_back(existing);
        }
    }
}

// --- detours

bool AStar::IsOccupied(Engine::Vec3 position) const {
    return mRoom && mRoom->IsPositionOccupied(position, mNodeSize, mActorEntity);
}

// Moves along the axes only, each weighted by the cell size. With cells 4 wide and 2 high, one
// step sideways costs 4 * 4 = 16 and one step in y costs 2 * 2 = 4. Length and heuristic share
// this measure, so they can be added.
float AStar::GetDistance(Engine::Vec3 a, Engine::Vec3 b) const {
    return std::fabs(b.y - a.y) * mNodeSize.y + std::fabs(b.x - a.x) * mNodeSize.x;
}

// Needs a non-empty queue, which the loop in Find checks. The scan reads the sums afresh, so nodes
// may change while they wait.
AStar::Node* AStar::PopOpen() {
    auto best = std::min_element(mOpenQueue.begin(), mOpenQueue.end(), [](const Node* a, const Node* b) {
        const float sa = a->length + a->heuristic;
        const float sb = b->length + b->heuristic;
        return sa < sb || (sa == sb && a->order < b->order);
    });
    Node* node = *best;
    mOpenQueue.erase(best);
    return node;
}

bool AStar::Find(std::vector<Engine::Vec3>& path, LevelRoom* room, ActorBrain& brain, Engine::Vec3 origin,
                 Engine::Vec3 destination) {
    mRoom = room;
    mOrigin = origin;
    mDestination = destination;
    mActorEntity = brain.GetActor();
    // An occupied end point cannot be solved by a detour; `path` stays untouched, as it does
    // whenever the search fails.
    if (IsOccupied(origin) || IsOccupied(destination)) return false;
    mNodes.clear();
    mOpenQueue.clear();
    CreateNode(origin.x, origin.y, nullptr);
    while (!mOpenQueue.empty()) {
        Node* node = PopOpen();
        // The grid is laid out from the origin and rarely hits the destination exactly, so less
        // than one cell away on both axes is enough. With cells 4 wide, origin x 0 and destination
        // x 10, the cell at 8 qualifies.
        if (std::fabs(node->position.x - destination.x) < mNodeSize.x &&
            std::fabs(node->position.y - destination.y) < mNodeSize.y) {
            std::vector<Engine::Vec3> points{destination};
            Engine::Vec3 last = destination;
            for (Node* n = node; n; n = n->parent) {
                if (!n->parent) {
                    // The start cell is the walker's own spot: listed only when it leads off diagonally.
                    if (n->position.x == last.x || n->position.y == last.y) break;
                }
                points.insert(points.begin(), n->position);
                last = n->position;
            }
            path.insert(path.begin(), points.begin(), points.end());
            return true;
        }
        GenerateSuccessors(node);
    }
    return false;
}

// Adds a free cell, or shortens the way to a known one. Occupied cells get no node and are tested
// again when another neighbour reaches them.
void AStar::CreateNode(float x, float y, Node* parent) {
    Engine::Vec3 position{x, y, 0};
    if (IsOccupied(position)) return;
    const float length = parent ? parent->length + GetDistance(parent->position, position) : 0;
    const float heuristic = GetDistance(mDestination, position);
    for (auto& node : mNodes) {
        if (SamePoint(node->position, position)) {
            // The node is changed in place; if it is still queued, PopOpen ranks it by the new
            // sum.
            if (length + heuristic < node->length + node->heuristic) {
                node->length = length;
                node->heuristic = heuristic;
                node->parent = parent;
            }
            return;
        }
    }
    auto node = std::make_unique<Node>();
    node->position = position;
    node->length = length;
    node->heuristic = heuristic;
    node->parent = parent;
    node->order = mNodes.size();
    mOpenQueue.push_back(node.get());
    mNodes.push_back(std::move(node));
}

void AStar::GenerateSuccessors(Node* node) {
    // The limit is checked before the four neighbours are added, so it can be passed by up to
    // three: with a limit of 100 and 99 nodes, the count may reach 103. After that the queued
    // nodes are still compared with the destination, and Find fails once they run out.
    if (static_cast<int>(mNodes.size()) >= mMaxNodeCount) return;
    const Engine::Vec3 p = node->position;
    CreateNode(p.x, p.y - mNodeSize.y, node);
    CreateNode(p.x, p.y + mNodeSize.y, node);
    CreateNode(p.x - mNodeSize.x, p.y, node);
    CreateNode(p.x + mNodeSize.x, p.y, node);
}

}  // namespace Brakk::Game::Logic
