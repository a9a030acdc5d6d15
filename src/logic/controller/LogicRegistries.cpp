/*
 * Finds the level's objects by name and lists them by kind. Portals, items, containers and actors
 * are kept in registries of names and handles, built on first use or on a forced refresh, and
 * answered only once the level is initialized. Handles let a registry outlive its objects: a
 * destroyed one resolves to null and drops out of lists. Rooms, exits and the full entity list are
 * read from the level on each call. Containers are derived from the item registry, so items have
 * to be refreshed first.
 */
#include "logic/controller/LogicRegistries.h"

#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/exit/LevelExit.h"

#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

#include <stdexcept>

namespace Brakk::Game::Logic {

// Checked before a registry is created, so a request made too early does not leave an empty
// registry behind that would then count as built.
bool LogicRegistries::Answers() const {
    return mLogic.CurrentLevel() && mLogic.IsCurrentLevelInitialized();
}

// A linear search that stops at the first matching name, even if its object is gone; the result is
// then null, as it is for a registry not yet built.
template <class T>
T* LogicRegistries::Find(const Registry<T>& registry, std::string_view name) {
    if (!registry) return nullptr;
    for (auto& [key, handle] : *registry) {
        if (Engine::NameEquals(key, name)) return handle.Get();
    }
    return nullptr;
}

template <class T>
std::vector<T*> LogicRegistries::List(const Registry<T>& registry) {
    std::vector<T*> out;
    if (!registry) return out;
    for (auto& [key, handle] : *registry) {
        // Dead entries are skipped but stay in the registry until the next refresh.
        if (T* object = handle.Get()) out.push_back(object);
    }
    return out;
}

std::vector<Portal*> LogicRegistries::GetAllPortals(bool forceRefresh) {
    if (!Answers()) return {};
    if (!mPortals || forceRefresh) {
        mPortals.emplace();
        std::vector<Portal*> found;
        for (LevelRoom* room : mLogic.CurrentLevel()->Rooms()) {
            for (Portal* portal : room->GetPortals(true)) {
                // Portals are addressed by name, so a second one with the same name is treated as
                // an error in the level and stops the build. Items are handled more leniently.
                if (Find(mPortals, portal->WorldObjectName()))
                    throw std::runtime_error(
                        fmt::format("LogicController.GetAllPortals(): two portals named '{0}'",
                                    portal->WorldObjectName()));
                mPortals->emplace_back(portal->WorldObjectName(), portal->GetHandle<Portal>());
                found.push_back(portal);
            }
        }
        return found;
    }
    return List(mPortals);
}

std::vector<Item*> LogicRegistries::GetAllItems(bool forceRefresh) {
    if (!Answers()) return {};
    if (!mItems || forceRefresh) {
        mItems.emplace();
        std::vector<Item*> found;
        for (LevelRoom* room : mLogic.CurrentLevel()->Rooms()) {
            for (Item* item : room->GetItems(true)) {
                // Added before the duplicate test: with two items named "Vase", the list from this
                // rebuild has both, while the registry, and so later lists and lookups, knows the
                // first.
                found.push_back(item);
                if (Find(mItems, item->WorldObjectName())) {
                    Engine::Log::Error(
                        "LogicController.GetAllItems(): worldobject named '{0}' already exists in the "
                        "AllItems "
                        "dictionary. Not adding additional instance...",
                        item->WorldObjectName());
                    continue;
                }
                mItems->emplace_back(item->WorldObjectName(), item->GetHandle<Item>());
            }
        }
        return found;
    }
    return List(mItems);
}

std::vector<Item*> LogicRegistries::GetAllContainers(bool forceRefresh) {
    if (!Answers()) return {};
    if (!mContainers || forceRefresh) {
        mContainers.emplace();
        // A forced refresh rebuilds the container list but reuses an existing item registry. New
        // items therefore appear here only after GetAllItems(true). Names need no duplicate test,
        // since the item registry has already dropped repeats.
        if (!mItems) GetAllItems(false);
        for (Item* item : List(mItems)) {
            if (item->GetFlag(EntityFlag::Container))
                mContainers->emplace_back(item->WorldObjectName(), item->GetHandle<Item>());
        }
    }
    return List(mContainers);
}

std::vector<Actor*> LogicRegistries::GetAllActors(bool forceRefresh) {
    if (!Answers()) return {};
    if (!mActors || forceRefresh) {
        mActors.emplace();
        std::vector<Actor*> found;
        // Actors are collected from the level's whole node tree, not room by room, so one that
        // belongs to no room is found too.
        for (Actor* actor : mLogic.CurrentLevel()->GetNode().GetComponentsInChildren<Actor>(true)) {
            if (Find(mActors, actor->WorldObjectName()))
                throw std::runtime_error(fmt::format("LogicController.GetAllActors(): two actors named '{0}'",
                                                     actor->WorldObjectName()));
            mActors->emplace_back(actor->WorldObjectName(), actor->GetHandle<Actor>());
            found.push_back(actor);
        }
        return found;
    }
    return List(mActors);
}

// Returns a reference to the stored list, which later calls may shorten or refill. Copy it before
// running code that could call this again or destroy brains while you iterate.
const std::vector<ActorBrain*>& LogicRegistries::GetAllActorBrains(bool forceRefresh) {
    if (!Answers()) {
        static const std::vector<ActorBrain*> none;
        return none;
    }
    if (!mBrainsBuilt || forceRefresh) {
        mBrainsBuilt = true;
        mBrainHandles.clear();
        // The two vectors run in parallel: the handle at index i tells whether the pointer at
        // index i is still alive, so both must change together.
        mBrains = mLogic.CurrentLevel()->GetNode().GetComponentsInChildren<ActorBrain>(true);
        for (ActorBrain* brain : mBrains) mBrainHandles.push_back(brain->GetHandle<ActorBrain>());
    }
    // Drop brains destroyed since the list was taken.
    for (std::size_t i = mBrains.size(); i-- > 0;) {
        // Going from the back keeps the indices still to be visited valid after an erase.
        if (!mBrainHandles[i].Get()) {
            mBrains.erase(mBrains.begin() + static_cast<std::ptrdiff_t>(i));
            mBrainHandles.erase(mBrainHandles.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return mBrains;
}

std::vector<Actor*> LogicRegistries::GetAllEnemies(bool forceRefresh) {
    std::vector<Actor*> enemies;
    for (Actor* actor : GetAllActors(forceRefresh)) {
        // The flag is read on every call and not cached, so an actor that turns bad or good is
        // sorted correctly the next time.
        if (actor->GetFlag(EntityFlag::Bad)) enemies.push_back(actor);
    }
    return enemies;
}

// Needs a level but not an initialized one, unlike the registry lookups.
std::vector<GameEntity*> LogicRegistries::GetAllEntities() const {
    std::vector<GameEntity*> out;
    LevelRoot* level = mLogic.CurrentLevel();
    if (!level) return out;
    for (LevelRoom* room : level->Rooms()) {
        for (GameEntity* entity : room->GetEntities(true)) out.push_back(entity);
    }
    return out;
}

std::vector<LevelRoom*> LogicRegistries::GetAllRooms() const {
    LevelRoot* level = mLogic.CurrentLevel();
    return level ? level->Rooms() : std::vector<LevelRoom*>{};
}

void LogicRegistries::RebuildAll() {
    GetAllPortals(true);
    // Items must come before containers, which are filtered from the item registry.
    GetAllItems(true);
    GetAllContainers(true);
    GetAllActors(true);
    GetAllActorBrains(true);
}

void LogicRegistries::ClearAll() {
    mBrains.clear();
    mBrainHandles.clear();
    mBrainsBuilt = false;
    // The registries are emptied but still count as built, so lookups find nothing until a forced
    // refresh such as RebuildAll. The brain list is marked as not built and is collected again on
    // the next request.
    if (mPortals) mPortals->clear();
    if (mItems) mItems->clear();
    if (mContainers) mContainers->clear();
    if (mActors) mActors->clear();
}

Portal* LogicRegistries::GetPortalByName(std::string_view name) {
    if (!Answers()) return nullptr;
    if (!mPortals) GetAllPortals(false);
    return Find(mPortals, name);
}
Item* LogicRegistries::GetItemByName(std::string_view name) {
    if (!Answers()) return nullptr;
    if (!mItems) GetAllItems(false);
    return Find(mItems, name);
}
Item* LogicRegistries::GetContainerByName(std::string_view name) {
    if (!Answers()) return nullptr;
    if (!mContainers) GetAllContainers(false);
    return Find(mContainers, name);
}
Actor* LogicRegistries::GetActorByName(std::string_view name) {
    if (!Answers()) return nullptr;
    if (!mActors) GetAllActors(false);
    return Find(mActors, name);
}

ActorBrain* LogicRegistries::GetActorBrainByName(std::string_view name) {
    Actor* actor = GetActorByName(name);
    return actor ? actor->GetNode().GetComponent<ActorBrain>() : nullptr;
}

// The order decides when kinds share a name: an item wins over a portal, a portal over an actor,
// and exits come last.
GameEntity* LogicRegistries::GetEntityByName(std::string_view name) {
    if (Item* item = GetItemByName(name)) return item;
    if (Portal* portal = GetPortalByName(name)) return portal;
    if (Actor* actor = GetActorByName(name)) return actor;
    return GetLevelExitByName(name);
}

// Exits have no registry; the node tree is searched each time, and the logic name is compared, not
// the world object name.
LevelExit* LogicRegistries::GetLevelExitByName(std::string_view name) const {
    if (!Answers()) return nullptr;
    for (LevelExit* exit : mLogic.CurrentLevel()->GetNode().GetComponentsInChildren<LevelExit>(true)) {
        if (Engine::NameEquals(exit->GetLogicName(), name)) return exit;
    }
    return nullptr;
}

LevelRoom* LogicRegistries::GetRoomByName(std::string_view name) const {
    if (!Answers()) return nullptr;
    for (LevelRoom* room : mLogic.CurrentLevel()->Rooms()) {
        if (Engine::NameEquals(room->RoomName(), name)) return room;
    }
    return nullptr;
}

LevelRoom* LogicRegistries::GetRoomAt(Engine::Vec3 position, const RoomRegion** region) const {
    // Cleared first, so the caller does not read an old region when no room matches. Passing null
    // for region skips that lookup.
    if (region) *region = nullptr;
    LevelRoot* level = mLogic.CurrentLevel();
    if (!level) return nullptr;
    for (LevelRoom* room : level->Rooms()) {
        // Where room bounds overlap, the first room in the level's order is returned.
        if (room->IsInsideRoomBounds(position, false)) {
            if (region) *region = room->GetRoomRegionFromPosition(position, false);
            return room;
        }
    }
    return nullptr;
}

GameEntity* LogicRegistries::GetActiveEntityOrAlternative(GameEntity* entity) {
    if (!entity) return nullptr;
    if (entity->IsActiveInWorld()) return entity;
    // Takes the first active alternative in list order. Alternatives of an alternative are not
    // followed, so chains and cycles do not matter.
    for (auto& alternative : entity->Alternatives()) {
        if (GameEntity* other = alternative.Get(); other && other->IsActiveInWorld()) return other;
    }
    return nullptr;
}

}  // namespace Brakk::Game::Logic
