/*
 * Finds level entities by key for the scripts, which keep them as plain pointers. The Fetch
 * overloads differ only in the lookup they pass to FetchWith, which holds the shared rules, and
 * the type of the field selects the overload.
 */
#include "scripts/ScriptSupport.h"

#include "logic/actions/EntityAction.h"

#include "engine/base/Log.h"

namespace Brakk::Game::Scripts {
namespace {

// Does nothing for a field already set, so a script can fetch again on every init. A key not found
// leaves the field null, and the next call looks it up again.
template <class T, class Lookup>
void FetchWith(Logic::LogicController* logic, T*& field, std::string_view key, bool required, Lookup lookup) {
    if (field || !logic) return;
    field = lookup(*logic, key);
    if (!field && required) Engine::Log::Error("Level script: no object '{0}' in the level", key);
}

}  // namespace

void Fetch(Logic::LogicController* logic, Item*& field, std::string_view key, bool required) {
    FetchWith(logic, field, key, required,
              [](Logic::LogicController& l, std::string_view k) { return l.GetItemByName(k); });
}

void Fetch(Logic::LogicController* logic, Actor*& field, std::string_view key, bool required) {
    FetchWith(logic, field, key, required,
              [](Logic::LogicController& l, std::string_view k) { return l.GetActorByName(k); });
}

void Fetch(Logic::LogicController* logic, Portal*& field, std::string_view key, bool required) {
    FetchWith(logic, field, key, required,
              [](Logic::LogicController& l, std::string_view k) { return l.GetPortalByName(k); });
}

void Fetch(Logic::LogicController* logic, LevelRoom*& field, std::string_view key, bool required) {
    FetchWith(logic, field, key, required,
              [](Logic::LogicController& l, std::string_view k) { return l.GetRoomByName(k); });
}

// Accepts a null entity, so callers need to test only the result.
Logic::EntityAction* ActionOf(const GameEntity* entity, std::string_view actionName) {
    return entity ? Logic::EntityActionHandler::ActionOf(entity, actionName) : nullptr;
}

}  // namespace Brakk::Game::Scripts
