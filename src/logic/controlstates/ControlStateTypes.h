/*
 * Gives three scoped enumerations fixed numbers from 0 upwards, a count for each, and a table that
 * pairs each enumerator with its spelling. A value becomes text through the ToString overloads,
 * while the EnumNames specialisations hand the name and value pairs to whoever asks the engine
 * template for them. The enumerators, the count and the table of one enumeration are separate
 * lists kept in step by hand, so a new value touches all three. No state is held here: the tables
 * are built from literals on demand.
 */
#pragma once
// The three enumerations of the control states: the events posted to the player's input context, the
// actions an event runs and the conditions that guard it. Their names are content.

#include "engine/scene/Registry.h"

#include <array>
#include <string_view>
#include <utility>

namespace Brakk::Game::Logic {

// The numbers run from 0 to 68 without a gap, which is what lets StateEventTypeCount bound an
// array or a loop indexed by the value. Inserting in the middle means renumbering everything
// behind it, so a new event is simplest to append as 69. The enumeration is scoped because several
// names return in the other two: GoLeft is 29 here and 1 as an action, Panic is 8 here and 3 as a
// condition.
enum class StateEventType : int {
    // Zero, so a value-initialised event reads as Unknown and not as one of the real events.
    Unknown = 0,
    Start = 1,
    EnterState = 2,
    // This group runs up, down, left, right, while the Go groups below start with left. A fixed
    // offset between them would mix up directions: ChangeRoomsUp (3) plus 26 is GoLeft (29).
    ChangeRoomsUp = 3,
    ChangeRoomsDown = 4,
    ChangeRoomsLeft = 5,
    ChangeRoomsRight = 6,
    Caught = 7,
    Panic = 8,
    Black = 9,
    ThumbRight = 10,
    B = 11,
    Y = 12,
    A = 13,
    X = 14,
    GamePadEast = 15,
    GamePadNorth = 16,
    GamePadSouth = 17,
    GamePadWest = 18,
    ScrollX = 19,
    ScrollY = 20,
    CloseWheel = 21,
    // Also the name of an action, with another number. Casting this event through int to
    // StateAction would give 22, which is CloseCombineBubble there, so go from one enumeration to
    // the other by an explicit mapping.
    CloseInventory = 22,
    RunMiniGameHide = 23,
    RunMiniGameSearch = 24,
    RunMiniGameTrick = 25,
    LeaveHotZone = 26,
    EnterHotZone = 27,
    NoPanic = 28,
    // Left, right, up, down, the same order as the GoDPad values that follow, so a GoDPad value is
    // its Go value plus 4: GoLeft is 29 and GoDPadLeft is 33. Renumbering one group alone would
    // end that match.
    GoLeft = 29,
    GoRight = 30,
    GoUp = 31,
    GoDown = 32,
    GoDPadLeft = 33,
    GoDPadRight = 34,
    GoDPadUp = 35,
    GoDPadDown = 36,
    AtDoorLeft = 37,
    AtDoorRight = 38,
    AtDoorBack = 39,
    AtStairsBack = 40,
    AtStairsFront = 41,
    AtHideOut = 42,
    AtHideOutBack = 43,
    AtHideOutFront = 44,
    AtHideOutLeft = 45,
    AtHideOutRight = 46,
    TriggerLeft = 47,
    TriggerRight = 48,
    AtObject = 49,
    AtObjectMiniGame = 50,
    AtContainer = 51,
    AtSingleUse = 52,
    InHideOut = 53,
    UnHidden = 54,
    NotNearObject = 55,
    InRoom = 56,
    Respawn = 57,
    Escape = 58,
    ChangeRooms = 59,
    RunMiniGame = 60,
    StopMiniGame = 61,
    MiniGameX = 62,
    MiniGameY = 63,
    Canceled = 64,
    NoJob = 65,
    ThumbRightButton = 66,
    AtEndGame = 67,
    GetStartled = 68,
};

// Numbered without a gap from 0 to 42, in step with StateActionCount. The numbers are independent
// of those of StateEventType even where the names agree, as with ScrollX, which is 13 here and 19
// there.
enum class StateAction : int {
    // Zero, so a value-initialised action is None, which has its own entry in the name table and
    // can therefore be spelled out like the others.
    None = 0,
    GoLeft = 1,
    GoRight = 2,
    GoUp = 3,
    GoDown = 4,
    GoX = 5,
    GoY = 6,
    // The panic variants repeat the order of the six plain moves, X and Y included, so each lies 6
    // above its counterpart: GoLeft 1 and GoPanicLeft 7, up to GoY 6 and GoPanicY 12. Keep both
    // runs in the same order when adding a direction.
    GoPanicLeft = 7,
    GoPanicRight = 8,
    GoPanicUp = 9,
    GoPanicDown = 10,
    GoPanicX = 11,
    GoPanicY = 12,
    ScrollX = 13,
    ScrollY = 14,
    Use = 15,
    Combine = 16,
    Leave = 17,
    CycleInventoryLeft = 18,
    CycleInventoryRight = 19,
    CloseInventory = 20,
    OpenCombineBubble = 21,
    CloseCombineBubble = 22,
    OpenInventory = 23,
    ShowScore = 24,
    Cancel = 25,
    MarkObject = 26,
    UnmarkObject = 27,
    MiniGameX = 28,
    MiniGameY = 29,
    MiniGameLeft = 30,
    MiniGameRight = 31,
    MiniGameUp = 32,
    MiniGameDown = 33,
    TrickCam = 34,
    LookAt = 35,
    LookAtItem = 36,
    ZoomCamOut = 37,
    ZoomCamReset = 38,
    OpenJaskoBubble = 39,
    CloseJaskoBubble = 40,
    EndGame = 41,
    Startle = 42,
};

// Numbered without a gap from 0 to 18, in step with StateConditionCount. True and False are
// ordinary enumerators here, apart from the language's bool.
enum class StateCondition : int {
    // True is 0, so a value-initialised condition is the one named True. Never cast a condition to
    // bool: True would turn into false, and False, being 14, would turn into true.
    True = 0,
    InventoryNotEmpty = 1,
    AtMiniGame = 2,
    Panic = 3,
    TrickCamReady = 4,
    TrickCamActive = 5,
    // The False variant comes first in this pair, 6 before 7, the reverse of the order of True and
    // False themselves.
    NoInvFlagFalse = 6,
    NoInvFlagTrue = 7,
    InventoryOpen = 8,
    NewItem = 9,
    NotWalking = 10,
    CanCancelMiniGame = 11,
    JaskoBubbleOpen = 12,
    ZoomCamActive = 13,
    False = 14,
    EndGamePossible = 15,
    AutoTrigger = 16,
    MiniGameActive = 17,
    IsHidden = 18,
};

// The last value plus one: GetStartled is 68, so the count is 69. This holds only while the values
// start at 0 and leave no gap. The language does not tie the constant to the enumeration, so
// appending an enumerator without raising it leaves the new value outside the bound.
constexpr int StateEventTypeCount = 69;
// Startle is 42, hence 43, with None counted in.
constexpr int StateActionCount = 43;
// IsHidden is 18, hence 19, with True and False counted in.
constexpr int StateConditionCount = 19;

// One overload for each enumeration. A scoped enumeration does not convert to int or to another
// enumeration, so the argument's type alone picks the overload, and GoLeft the event cannot end up
// in the version for actions. The result is a view, so the caller receives no string of its own.
std::string_view ToString(StateEventType type);
std::string_view ToString(StateAction action);
std::string_view ToString(StateCondition condition);

}  // namespace Brakk::Game::Logic

namespace Brakk::Engine {

// A specialisation has to be declared in a namespace that encloses the template, which is why the
// logic namespace is closed above and the engine's opened. It must also be visible before the
// first use that would instantiate the template for this type, so code that turns these names into
// values needs this header included first.
template <>
struct EnumNames<Game::Logic::StateEventType> {
    // A compile-time flag, so generic code can test whether a type has a name table without
    // calling Get().
    static constexpr bool kDefined = true;
    // Returns the table by value, built anew on each call. The return type is deduced and contains
    // the number of entries, so the body has to stay in the header and callers should take the
    // result with auto.
    static auto Get() {
        using Game::Logic::StateEventType;
        // The array's length is deduced from the list and is not compared with
        // StateEventTypeCount. A forgotten line therefore still compiles and merely leaves that
        // event without a name here. The pair type is spelled out because nested braces give the
        // function nothing to deduce it from. The views point at string literals, which live as
        // long as the program.
        return std::to_array<std::pair<std::string_view, StateEventType>>(
            {{"Unknown", StateEventType::Unknown},
             {"Start", StateEventType::Start},
             {"EnterState", StateEventType::EnterState},
             {"ChangeRoomsUp", StateEventType::ChangeRoomsUp},
             {"ChangeRoomsDown", StateEventType::ChangeRoomsDown},
             {"ChangeRoomsLeft", StateEventType::ChangeRoomsLeft},
             {"ChangeRoomsRight", StateEventType::ChangeRoomsRight},
             {"Caught", StateEventType::Caught},
             {"Panic", StateEventType::Panic},
             {"Black", StateEventType::Black},
             {"ThumbRight", StateEventType::ThumbRight},
             {"B", StateEventType::B},
             {"Y", StateEventType::Y},
             {"A", StateEventType::A},
             {"X", StateEventType::X},
             {"GamePadEast", StateEventType::GamePadEast},
             {"GamePadNorth", StateEventType::GamePadNorth},
             {"GamePadSouth", StateEventType::GamePadSouth},
             {"GamePadWest", StateEventType::GamePadWest},
             {"ScrollX", StateEventType::ScrollX},
             {"ScrollY", StateEventType::ScrollY},
             {"CloseWheel", StateEventType::CloseWheel},
             {"CloseInventory", StateEventType::CloseInventory},
             {"RunMiniGameHide", StateEventType::RunMiniGameHide},
             {"RunMiniGameSearch", StateEventType::RunMiniGameSearch},
             {"RunMiniGameTrick", StateEventType::RunMiniGameTrick},
             {"LeaveHotZone", StateEventType::LeaveHotZone},
             {"EnterHotZone", StateEventType::EnterHotZone},
             {"NoPanic", StateEventType::NoPanic},
             {"GoLeft", StateEventType::GoLeft},
             {"GoRight", StateEventType::GoRight},
             {"GoUp", StateEventType::GoUp},
             {"GoDown", StateEventType::GoDown},
             {"GoDPadLeft", StateEventType::GoDPadLeft},
             {"GoDPadRight", StateEventType::GoDPadRight},
             {"GoDPadUp", StateEventType::GoDPadUp},
             {"GoDPadDown", StateEventType::GoDPadDown},
             {"AtDoorLeft", StateEventType::AtDoorLeft},
             {"AtDoorRight", StateEventType::AtDoorRight},
             {"AtDoorBack", StateEventType::AtDoorBack},
             {"AtStairsBack", StateEventType::AtStairsBack},
             {"AtStairsFront", StateEventType::AtStairsFront},
             {"AtHideOut", StateEventType::AtHideOut},
             {"AtHideOutBack", StateEventType::AtHideOutBack},
             {"AtHideOutFront", StateEventType::AtHideOutFront},
             {"AtHideOutLeft", StateEventType::AtHideOutLeft},
             {"AtHideOutRight", StateEventType::AtHideOutRight},
             {"TriggerLeft", StateEventType::TriggerLeft},
             {"TriggerRight", StateEventType::TriggerRight},
             {"AtObject", StateEventType::AtObject},
             {"AtObjectMiniGame", StateEventType::AtObjectMiniGame},
             {"AtContainer", StateEventType::AtContainer},
             {"AtSingleUse", StateEventType::AtSingleUse},
             {"InHideOut", StateEventType::InHideOut},
             {"UnHidden", StateEventType::UnHidden},
             {"NotNearObject", StateEventType::NotNearObject},
             {"InRoom", StateEventType::InRoom},
             {"Respawn", StateEventType::Respawn},
             {"Escape", StateEventType::Escape},
             {"ChangeRooms", StateEventType::ChangeRooms},
             {"RunMiniGame", StateEventType::RunMiniGame},
             {"StopMiniGame", StateEventType::StopMiniGame},
             {"MiniGameX", StateEventType::MiniGameX},
             {"MiniGameY", StateEventType::MiniGameY},
             {"Canceled", StateEventType::Canceled},
             {"NoJob", StateEventType::NoJob},
             {"ThumbRightButton", StateEventType::ThumbRightButton},
             {"AtEndGame", StateEventType::AtEndGame},
             {"GetStartled", StateEventType::GetStartled}});
    }
};

// The same shape as the table for events, under a type of its own, so a shared name such as
// CloseInventory resolves to 20 here and to 22 there.
template <>
struct EnumNames<Game::Logic::StateAction> {
    static constexpr bool kDefined = true;
    static auto Get() {
        using Game::Logic::StateAction;
        // Follows the order of the enumeration, which makes a missing entry easy to spot. Each
        // entry carries its value, so the position in the list does not decide the number.
        return std::to_array<std::pair<std::string_view, StateAction>>(
            {{"None", StateAction::None},
             {"GoLeft", StateAction::GoLeft},
             {"GoRight", StateAction::GoRight},
             {"GoUp", StateAction::GoUp},
             {"GoDown", StateAction::GoDown},
             {"GoX", StateAction::GoX},
             {"GoY", StateAction::GoY},
             {"GoPanicLeft", StateAction::GoPanicLeft},
             {"GoPanicRight", StateAction::GoPanicRight},
             {"GoPanicUp", StateAction::GoPanicUp},
             {"GoPanicDown", StateAction::GoPanicDown},
             {"GoPanicX", StateAction::GoPanicX},
             {"GoPanicY", StateAction::GoPanicY},
             {"ScrollX", StateAction::ScrollX},
             {"ScrollY", StateAction::ScrollY},
             {"Use", StateAction::Use},
             {"Combine", StateAction::Combine},
             {"Leave", StateAction::Leave},
             {"CycleInventoryLeft", StateAction::CycleInventoryLeft},
             {"CycleInventoryRight", StateAction::CycleInventoryRight},
             {"CloseInventory", StateAction::CloseInventory},
             {"OpenCombineBubble", StateAction::OpenCombineBubble},
             {"CloseCombineBubble", StateAction::CloseCombineBubble},
             {"OpenInventory", StateAction::OpenInventory},
             {"ShowScore", StateAction::ShowScore},
             {"Cancel", StateAction::Cancel},
             {"MarkObject", StateAction::MarkObject},
             {"UnmarkObject", StateAction::UnmarkObject},
             {"MiniGameX", StateAction::MiniGameX},
             {"MiniGameY", StateAction::MiniGameY},
             {"MiniGameLeft", StateAction::MiniGameLeft},
             {"MiniGameRight", StateAction::MiniGameRight},
             {"MiniGameUp", StateAction::MiniGameUp},
             {"MiniGameDown", StateAction::MiniGameDown},
             {"TrickCam", StateAction::TrickCam},
             {"LookAt", StateAction::LookAt},
             {"LookAtItem", StateAction::LookAtItem},
             {"ZoomCamOut", StateAction::ZoomCamOut},
             {"ZoomCamReset", StateAction::ZoomCamReset},
             {"OpenJaskoBubble", StateAction::OpenJaskoBubble},
             {"CloseJaskoBubble", StateAction::CloseJaskoBubble},
             {"EndGame", StateAction::EndGame},
             {"Startle", StateAction::Startle}});
    }
};

// Completes the set: conditions can be spelled by name just as events and actions can.
template <>
struct EnumNames<Game::Logic::StateCondition> {
    static constexpr bool kDefined = true;
    static auto Get() {
        using Game::Logic::StateCondition;
        // The entries "True" and "False" yield the enumerators 0 and 14, not a bool.
        return std::to_array<std::pair<std::string_view, StateCondition>>(
            {{"True", StateCondition::True},
             {"InventoryNotEmpty", StateCondition::InventoryNotEmpty},
             {"AtMiniGame", StateCondition::AtMiniGame},
             {"Panic", StateCondition::Panic},
             {"TrickCamReady", StateCondition::TrickCamReady},
             {"TrickCamActive", StateCondition::TrickCamActive},
             {"NoInvFlagFalse", StateCondition::NoInvFlagFalse},
             {"NoInvFlagTrue", StateCondition::NoInvFlagTrue},
             {"InventoryOpen", StateCondition::InventoryOpen},
             {"NewItem", StateCondition::NewItem},
             {"NotWalking", StateCondition::NotWalking},
             {"CanCancelMiniGame", StateCondition::CanCancelMiniGame},
             {"JaskoBubbleOpen", StateCondition::JaskoBubbleOpen},
             {"ZoomCamActive", StateCondition::ZoomCamActive},
             {"False", StateCondition::False},
             {"EndGamePossible", StateCondition::EndGamePossible},
             {"AutoTrigger", StateCondition::AutoTrigger},
             {"MiniGameActive", StateCondition::MiniGameActive},
             {"IsHidden", StateCondition::IsHidden}});
    }
};

}  // namespace Brakk::Engine
