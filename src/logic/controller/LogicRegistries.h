#pragma once
// The level-logic controller's registries of the running level: portals, items, containers and actors by
// world-object name (ignoring case, in registration order) and the list of actor brains. Built when a level
// is initialised, cleared when it is unloaded; inactive objects stay registered and are found.

#include "engine/base/Math.h"
#include "engine/base/Names.h"
#include "engine/scene/Handle.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game {
class Actor;
class GameEntity;
class Item;
class LevelExit;
class LevelRoom;
class Portal;
struct RoomRegion;
}  // namespace Brakk::Game

namespace Brakk::Game::Logic {

class ActorBrain;
class LogicController;

class LogicRegistries {
  public:
    explicit LogicRegistries(LogicController& logic) : mLogic(logic) {}

    // Each rebuilds its registry on the first call or when asked.
    std::vector<Portal*> GetAllPortals(bool forceRefresh);
    std::vector<Item*> GetAllItems(bool forceRefresh);
    std::vector<Item*> GetAllContainers(bool forceRefresh);
    std::vector<Actor*> GetAllActors(bool forceRefresh);
    const std::vector<ActorBrain*>& GetAllActorBrains(bool forceRefresh);
    std::vector<Actor*> GetAllEnemies(bool forceRefresh);
    // Every entity of every room, inactive ones included; answers for an uninitialised level too.
    std::vector<GameEntity*> GetAllEntities() const;
    std::vector<LevelRoom*> GetAllRooms() const;
    void RebuildAll();
    void ClearAll();

    Portal* GetPortalByName(std::string_view name);
    Item* GetItemByName(std::string_view name);
    Item* GetContainerByName(std::string_view name);
    Actor* GetActorByName(std::string_view name);
    ActorBrain* GetActorBrainByName(std::string_view name);
    // An item, else a portal, else an actor.
    GameEntity* GetEntityByName(std::string_view name);
    // The first level exit under the level root (inactive ones too) of that logic name; searched each time.
    LevelExit* GetLevelExitByName(std::string_view name) const;
    LevelRoom* GetRoomByName(std::string_view name) const;
    // The first room whose bounds hold the position, walls counted, with its region there.
    LevelRoom* GetRoomAt(Engine::Vec3 position, const RoomRegion** region) const;
    // The entity when active in the world, else its first active alternative.
    static GameEntity* GetActiveEntityOrAlternative(GameEntity* entity);

  private:
    template <class T>
    using Registry = std::optional<std::vector<std::pair<std::string, Engine::Handle<T>>>>;

    bool Answers() const;
    template <class T>
    static T* Find(const Registry<T>& registry, std::string_view name);
    template <class T>
    static std::vector<T*> List(const Registry<T>& registry);

    LogicController& mLogic;
    Registry<Portal> mPortals;
    Registry<Item> mItems;
    Registry<Item> mContainers;
    Registry<Actor> mActors;
    std::vector<Engine::Handle<ActorBrain>> mBrainHandles;
    std::vector<ActorBrain*> mBrains;
    bool mBrainsBuilt = false;
};

}  // namespace Brakk::Game::Logic
