/*
 * Gives the level logic one shared registry per engine and turns two input enums into text. The
 * registry is looked up in the engine and added on demand, and a new one holds null for each
 * interface until something registers. The text functions keep no state and answer an unknown
 * value with an empty view.
 */
#include "logic/services/LogicServices.h"

#include <array>

namespace Brakk::Game::Logic {

LogicServices& LogicServices::Of(Engine::Engine& engine) {
    if (auto* services = engine.GetService<LogicServices>()) return *services;
    // The unique_ptr is handed to the engine, so the reference is good only while the engine keeps
    // the service.
    return *engine.AddService(std::make_unique<LogicServices>());
}

std::string_view ToString(InputAction action) {
    // Indexed by the enum's number, so the order must follow InputAction exactly: Stand is 1,
    // Pause is 23. A name left out would shift the later ones and leave the last entry empty
    // without a compile error.
    static constexpr std::array<std::string_view, 24> names = {"None",
                                                               "Stand",
                                                               "Move",
                                                               "DoAction",
                                                               "ActivateSneak",
                                                               "DeactivateSneak",
                                                               "InspectInventory",
                                                               "InspectWorld",
                                                               "InventoryLeft",
                                                               "InventoryRight",
                                                               "PanCamera",
                                                               "ToggleTrickCam",
                                                               "ToggleZoomCam",
                                                               "OpenMenu",
                                                               "View",
                                                               "Submit",
                                                               "Cancel",
                                                               "NavigateUI",
                                                               "AnyButtonUI",
                                                               "SwitchUser",
                                                               "MouseMoved",
                                                               "GameSubmit",
                                                               "GameCancel",
                                                               "Pause"};
    // A negative value becomes a huge index here, so the single size test rejects both ends.
    auto index = static_cast<std::size_t>(action);
    return index < names.size() ? names[index] : std::string_view{};
}

std::string_view ToString(InputState state) {
    switch (state) {
        case InputState::Disabled:
            return "Disabled";
        case InputState::Game:
            return "Game";
        case InputState::UI:
            return "UI";
    }
    // Reached by a number cast to the enum that matches no enumerator, such as 3.
    return {};
}

}  // namespace Brakk::Game::Logic
