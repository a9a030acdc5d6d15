#pragma once
// The fixed ids under which content/input/actions.yaml defines the game's actions, categories, map
// layouts and players. All input code addresses actions by these numbers.

namespace Brakk::Game::InputConsts {

namespace Action {
inline constexpr int MenuNavStickY = 0;
inline constexpr int MenuNavUp = 1;
inline constexpr int MenuNavDown = 2;
inline constexpr int MenuConfirm = 3;
inline constexpr int MenuCancel = 4;
inline constexpr int MenuNavStickX = 5;
inline constexpr int MenuOptions = 6;
inline constexpr int MenuView = 7;
inline constexpr int MoveJaskoX = 8;
inline constexpr int MoveJaskoY = 9;
inline constexpr int MoveCameraX = 10;
inline constexpr int MoveCameraY = 11;
inline constexpr int InventoryLeft = 12;
inline constexpr int InventoryRight = 13;
inline constexpr int Action0 = 14;
inline constexpr int InspectWorld = 15;
inline constexpr int InspectInventory = 16;
inline constexpr int ZoomCamera = 17;
inline constexpr int ActionCam = 18;
inline constexpr int Sneak = 19;
inline constexpr int RemoveController = 20;
inline constexpr int SwitchProfile = 25;
inline constexpr int GameConfirm = 26;
inline constexpr int GameCancel = 27;
inline constexpr int GamePause = 32;
inline constexpr int MenuPause = 33;
}  // namespace Action

namespace Category {
inline constexpr int Default = 0;
inline constexpr int Japan = 1;
}  // namespace Category

// The keyboard's layout numbers run the other way from the joystick's and the mouse's.
namespace Layout {
namespace Joystick {
inline constexpr int Default = 0;
inline constexpr int UI = 1;
inline constexpr int Game = 2;
}  // namespace Joystick
namespace Keyboard {
inline constexpr int Default = 0;
inline constexpr int UI = 2;
inline constexpr int Game = 1;
}  // namespace Keyboard
namespace Mouse {
inline constexpr int Default = 0;
inline constexpr int UI = 1;
inline constexpr int Game = 2;
}  // namespace Mouse
namespace CustomController {
inline constexpr int Default = 0;
}  // namespace CustomController
}  // namespace Layout

namespace Player {
inline constexpr int System = 9999999;
inline constexpr int Player0 = 0;
}  // namespace Player

}  // namespace Brakk::Game::InputConsts
