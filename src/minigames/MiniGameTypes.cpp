/*
 * Makes the mini games' component classes known to the engine's registry and adds their physics
 * layer to the engine's list of names. The classes are registered on each call; the layer is added
 * only if its name is not there yet and the list has room.
 */
#include "minigames/MiniGameTypes.h"

#include "minigames/HideMiniGame.h"
#include "minigames/MiniGameHandler.h"
#include "minigames/MiniGameHelpers.h"
#include "minigames/SearchMiniGame.h"
#include "minigames/TestMiniGames.h"
#include "minigames/TrickMiniGame.h"
#include "minigames/widget/ClickButtonWorldUI.h"
#include "minigames/widget/DragArea.h"
#include "minigames/widget/DragSystem.h"

#include "engine/base/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"

namespace Brakk::Game::MiniGames {

void RegisterMiniGameTypes(Engine::Engine& engine) {
    Engine::Registry& registry = engine.GetRegistry();
    // MiniGameHandler::ReadTemplate looks up the "class" text of a template's components in this
    // registry, so a string changed here no longer matches the templates that use it.
    registry.RegisterComponent<MiniGameHandler>("Brakk.Game.MiniGames.MiniGameHandler");
    registry.RegisterComponent<TrickMiniGame>("Brakk.Game.MiniGames.TrickMiniGame");
    registry.RegisterComponent<SearchMiniGame>("Brakk.Game.MiniGames.SearchMiniGame");
    registry.RegisterComponent<SearchMiniGameSlot>("Brakk.Game.MiniGames.SearchMiniGameSlot");
    registry.RegisterComponent<HideMiniGame>("Brakk.Game.MiniGames.HideMiniGame");
    registry.RegisterComponent<DummyMiniGame>("Brakk.Game.MiniGames.DummyMiniGame");
    registry.RegisterComponent<AutoTrickMiniGame>("Brakk.Game.MiniGames.AutoTrickMiniGame");
    registry.RegisterComponent<BindToRigidBody>("Brakk.Game.MiniGames.BindToRigidBody");
    registry.RegisterComponent<MiniGameEventHandler>("Brakk.Game.MiniGames.MiniGameEventHandler");
    registry.RegisterComponent<Widget::DragArea>("Brakk.Game.MiniGames.Widget.DragArea");
    registry.RegisterComponent<Widget::DragSystem>("Brakk.Game.MiniGames.Widget.DragSystem");
    registry.RegisterComponent<Widget::ClickButtonWorldUI>("Brakk.Game.MiniGames.Widget.ClickButtonWorldUI");

    if (engine.LayerIndex(Widget::DragArea::MiniGameLayerName) >= 0) return;
    std::vector<std::string> names = engine.LayerNames();
    // A list that already holds kLayerCount names is left as it is; the classes above stay
    // registered.
    if (names.size() >= static_cast<std::size_t>(Engine::Physics::kLayerCount)) {
        Engine::Log::Error("MiniGames: no free physics layer for '{0}'", Widget::DragArea::MiniGameLayerName);
        return;
    }
    // Added at the end, so the layers already named keep their indices.
    names.emplace_back(Widget::DragArea::MiniGameLayerName);
    engine.SetLayerNames(std::move(names));
}

}  // namespace Brakk::Game::MiniGames
