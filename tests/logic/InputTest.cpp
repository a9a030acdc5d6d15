// The player's taps as commands: what a tap on an object, a room or nothing becomes, with which sneak
// switch; the status line's lock until the player is idle again; drops; the hot entity and the noise the
// player makes.

#include "LogicFixture.h"

#include "logic/combinations/CombinationHandler.h"
#include "logic/commands/Commands.h"

#include "world/descriptions/DescriptionHandler.h"
#include "world/descriptions/DescriptionRecord.h"
#include "world/regions/RegionHandler.h"

#include "engine/input/Pointers.h"
#include "engine/physics/Physics.h"
#include "engine/text/ArabicShaping.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>

namespace Brakk::Game::Logic::Testing {
namespace {

// With the level's HUD and a mouse, the player's script taking and noting every command it may.
struct InputFixture : LogicFixture {
    InputFixture() {
        LogicServices::Of(engine).SetHud(&hud);
        LogicServices::Of(engine).SetInput(&input);
        input.device = InputDevice::MouseKeyboard;
        Start();
        Tick();
        JaskoScript().followCommands = true;
        JaskoScript().onHandled = [this](ActorBrain&, const CommandPtr& command) { last = command; };
    }
    ~InputFixture() {
        LogicServices::Of(engine).SetHud(nullptr);
        LogicServices::Of(engine).SetInput(nullptr);
    }
    static Engine::PointerEvent At(Engine::Vec2 position,
                                   Engine::MouseButton button = Engine::MouseButton::Left) {
        Engine::PointerEvent event;
        event.position = position;
        event.button = button;
        event.clickCount = 1;
        return event;
    }
    // A tap on an entity's click region (without a camera a window point is the world point).
    CommandPtr TapEntity(GameEntity* entity, Engine::MouseButton button = Engine::MouseButton::Left) {
        last.reset();
        Engine::PointerEvent event = At({entity->Position().x, entity->Position().y}, button);
        logic->SetHoveredEntity(entity, event);
        logic->HandleMouseClick(event);
        return last;
    }
    // A tap on the world away from any object.
    CommandPtr TapRoom(Engine::Vec2 position) {
        last.reset();
        Engine::PointerEvent event = At(position);
        logic->SetHoveredEntity(nullptr, event);
        logic->SetHoveredRoom(nullptr, event);
        logic->HandleMouseClick(event);
        return last;
    }
    bool Sneaks() { return jasko->GetNode().GetComponent<StillMovement>()->sneak; }

    FakeHud hud;
    FakeInput input;
    CommandPtr last;
};

std::type_index KindOf(const CommandPtr& command) {
    const Command& ref = *command;
    return typeid(ref);
}

TEST(PlayerInput, TapsOnObjectsBecomeTheirCommands) {
    InputFixture f;
    Portal* exitDoor = f.hallDoor;
    f.exit->SetExitPortal(exitDoor);
    f.exit->SetIsLocked(true);
    struct Case {
        const char* what;
        GameEntity* tapped;
        std::function<void()> setUp;
        std::type_index kind;
        GameEntity* target;  // of a use command
    };
    const Case cases[] = {
        {"an object", f.sofa, [] {}, typeid(UseObjectCommand), f.sofa},
        {"a hideout", f.wardrobe, [] {}, typeid(UseObjectCommand), f.wardrobe},
        {"the hideout he is in", f.wardrobe, [&] { f.jasko->SetParentEntity(f.wardrobe, false); },
         typeid(ApproachObjectCommand), nullptr},
        {"the locked exit", f.exit, [&] { f.jasko->SetParentEntity(nullptr, false); },
         typeid(UseObjectCommand), f.exit},
        {"the open exit", f.exit, [&] { f.exit->SetIsLocked(false); }, typeid(UseObjectCommand), exitDoor},
        {"an object with an item", f.sofa, [&] { f.hud.selected = f.saw.get(); },
         typeid(CombineObjectsCommand), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        CommandPtr command = f.TapEntity(c.tapped);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(KindOf(command), c.kind);
        if (c.target) {
            EXPECT_EQ(static_cast<UseObjectCommand&>(*command).Target(), c.target);
        }
        EXPECT_EQ(f.logic->HotEntity(), c.tapped);
    }
    // The selection stays until a mouse button went down in that frame.
    EXPECT_EQ(f.hud.selected, f.saw.get());
    f.logic->Input().HoverInfo().wasMouseButtonPressed = true;
    f.TapEntity(f.sofa);
    EXPECT_EQ(f.hud.selected, nullptr);
    EXPECT_FALSE(f.logic->Input().HoverInfo().wasMouseButtonPressed);
}

TEST(PlayerInput, TheSneakSwitchFollowsTheRightButtonOrTheSneakButton) {
    InputFixture f;
    f.TapEntity(f.sofa);
    EXPECT_FALSE(f.Sneaks());
    f.TapEntity(f.sofa, Engine::MouseButton::Right);
    EXPECT_TRUE(f.Sneaks());
    f.hud.sneakButton = true;
    f.TapEntity(f.sofa);
    EXPECT_TRUE(f.Sneaks());
    f.hud.sneakButton = false;
    f.TapEntity(f.sofa);
    EXPECT_FALSE(f.Sneaks());
}

TEST(PlayerInput, TapsOnTheWorldWalkOrRefuse) {
    InputFixture f;
    // Before the first hover refresh a tap is dropped.
    Engine::PointerEvent early = InputFixture::At({5, 2});
    f.logic->HandleMouseClick(early);
    EXPECT_EQ(f.last, nullptr);

    // The floor of his own room: a walk to that x on the walk line.
    CommandPtr walk = f.TapRoom({5, 2});
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(KindOf(walk), typeid(GotoPositionCommand));
    EXPECT_EQ(walk->GetDestinationRoom(), f.hall);
    f.Tick();
    ASSERT_EQ(f.jaskoBrain->Jobs().At(0)->Name(), "MoveInRoomJob");
    EXPECT_NE(f.jaskoBrain->Jobs().At(0)->GetStateInfo(*f.jaskoBrain).find("->(5, 1, 0)"), std::string::npos);

    // Another room's floor.
    walk = f.TapRoom({25, 6});
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetDestinationRoom(), f.kitchen);

    // Nothing under the pointer: no command; with an item in hand the refusal is heard.
    f.audio.jingles.clear();
    EXPECT_EQ(f.TapRoom({15, 5}), nullptr);
    EXPECT_FALSE(f.audio.Heard(JingleType::ActionInterrupt));
    f.hud.selected = f.saw.get();
    EXPECT_EQ(f.TapRoom({15, 5}), nullptr);
    EXPECT_TRUE(f.audio.Heard(JingleType::ActionInterrupt));
}

TEST(PlayerInput, ATapOnAFloorWithoutANameWalksOntoItsRoom) {
    InputFixture f;
    f.input.device = InputDevice::Touch;
    auto addFloor = [](LevelRoom* room, std::string name) {
        Engine::Node* node = room->GetNode().CreateChild(name);
        node->SetLocalPosition({5, 1, 0});
        auto* floor = node->AddComponent<Floor>();
        floor->SetWorldObjectName(std::move(name));
        return floor;
    };
    Floor* hallFloor = addFloor(f.hall, "hall/floor");
    Floor* kitchenFloor = addFloor(f.kitchen, "kitchen/floor");
    ASSERT_TRUE(hallFloor->PrettyName().empty());
    // Taps straight onto the floors, the hover never having met a room's floor regions before.
    for (auto [floor, room] : {std::pair{hallFloor, f.hall}, std::pair{kitchenFloor, f.kitchen}}) {
        CommandPtr walk = f.TapEntity(floor);
        ASSERT_NE(walk, nullptr) << floor->WorldObjectName();
        EXPECT_EQ(KindOf(walk), typeid(GotoPositionCommand));
        EXPECT_EQ(walk->GetDestinationRoom(), room);
    }
}

// A named floor clicked last is looked at while the pointer is on it; once the pointer has left it, the
// status line tells of the room under the pointer, the way into another room.
TEST(PlayerInput, TheStatusLineLeavesAFloorThatThePointerHasLeft) {
    InputFixture f;
    if (!f.engine.GetService<Engine::Physics>())
        f.engine.AddService(std::make_unique<Engine::Physics>(f.engine));
    auto named = [](Engine::Node& node, const char* text) {
        DescriptionRecord description;
        description.SetPrettyName(text);
        auto* handler = node.GetComponent<DescriptionHandler>();
        if (!handler) handler = node.AddComponent<DescriptionHandler>();
        handler->SetDescription(description);
    };
    named(f.kitchen->GetNode(), "Kitchen");
    // A floor along each room's bottom, clickable on that strip only.
    auto addFloor = [&](LevelRoom* room, std::string name, const char* pretty) {
        Engine::Node* node = room->GetNode().CreateChild(name);
        node->SetLocalPosition({5, 1, 0});
        auto* floor = node->AddComponent<Floor>();
        floor->SetWorldObjectName(std::move(name));
        DescriptionRecord description;
        description.SetPrettyName(pretty);
        floor->SetDescription(description);
        auto* region = node->CreateChild("click")->AddComponent<ClickRegion>();
        region->AddBoxCollider2D({0, 0}, {10, 2}, true);
        return floor;
    };
    Floor* hallFloor = addFloor(f.hall, "hall/floor", "Hall floor");
    Floor* kitchenFloor = addFloor(f.kitchen, "kitchen/floor", "Kitchen floor");
    auto hover = [&](GameEntity* entity) {
        Engine::PointerEvent event = InputFixture::At({entity->Position().x, entity->Position().y});
        f.logic->SetHoveredEntity(entity, event);
        return f.hud.statusText;
    };
    EXPECT_EQ(hover(hallFloor), "Look at Hall floor");
    EXPECT_EQ(hover(kitchenFloor), "Look at Kitchen floor");
    f.hud.selected = f.saw.get();
    EXPECT_EQ(hover(kitchenFloor), "Use Saw with Kitchen floor");
    f.hud.selected = nullptr;

    // Clicked last, the hall's floor; the mouse then moves onto the kitchen's floor, and back.
    hover(hallFloor);
    f.input.mouse = {25, 1};
    f.logic->Input().RefreshHoverInfoAt({25, 1, 0});
    EXPECT_EQ(f.hud.statusText, "Go to Kitchen");
    f.logic->Input().RefreshHoverInfoAt({6, 1.5f, 0});
    EXPECT_EQ(f.hud.statusText, "Look at Hall floor");
    // Elsewhere in his own room, off the floor's strip: the way there.
    f.logic->Input().RefreshHoverInfoAt({5, 8, 0});
    EXPECT_EQ(f.hud.statusText, "Go to");
    EXPECT_EQ(f.logic->Input().HoverInfo().HoveredEntity(), hallFloor) << "a tap keeps to the hover";

    // The words of a language written right to left come as they are drawn: the verb, which is read
    // first, stands rightmost, and "with" between the item and what it is used on.
    auto drawn = [](std::string_view text) {
        return Engine::ToVisualOrder(Engine::ApplyArabicShaping(text));
    };
    const std::string look = drawn("انظر إلى"), use = drawn("استخدم"), with = drawn("مع");
    f.hud.words = {{HudWord::Look, look}, {HudWord::Use, use}, {HudWord::With, with}};
    EXPECT_EQ(hover(kitchenFloor), "Kitchen floor " + look);
    f.hud.selected = f.saw.get();
    EXPECT_EQ(hover(kitchenFloor), "Kitchen floor " + with + " Saw " + use);
    f.hud.selected = nullptr;
}

TEST(PlayerInput, ATapIsJudgedWhereItHappenedNotWhereTheMouseWasLastFrame) {
    InputFixture f;
    f.input.hudRightEdge = 2;
    // The pointer jumps off the HUD and clicks within one frame: the frame still has it over the HUD.
    f.input.mouse = {1, 1};
    CommandPtr walk = f.TapRoom({5, 2});
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(KindOf(walk), typeid(GotoPositionCommand));
    CommandPtr use = f.TapEntity(f.sofa);
    EXPECT_NE(use, nullptr);

    // And a tap on the HUD itself stays the HUD's, wherever the frame saw the mouse.
    f.input.mouse = {5, 2};
    EXPECT_EQ(f.TapRoom({1, 1}), nullptr);
}

TEST(PlayerInput, TheStatusLineStaysLockedUntilThePlayerIsIdle) {
    InputFixture f;
    f.hud.statusText = "before";
    ASSERT_NE(f.TapEntity(f.sofa), nullptr);
    EXPECT_TRUE(f.hud.statusLocked);
    f.hud.SetStatusText("hover", 0);
    EXPECT_NE(f.hud.statusText, "hover");
    f.logic->TriggerControlStateEvent(StateEventType::NoJob, 0);
    EXPECT_FALSE(f.hud.statusLocked);
    // Under a game controller the lock is not the pointer's business.
    f.hud.statusLocked = true;
    f.input.device = InputDevice::GamePad;
    f.logic->TriggerControlStateEvent(StateEventType::NoJob, 0);
    EXPECT_TRUE(f.hud.statusLocked);
}

TEST(PlayerInput, TheStatusLineOffersToUseASingleUseObjectWhileItCanBePrepared) {
    InputFixture f;
    // The sofa is single-use, and so is its sawn twin; a click prepares whichever has a combination
    // of its own.
    auto name = [](GameEntity* entity, const char* text) {
        DescriptionRecord description;
        description.SetPrettyName(text);
        entity->SetDescription(description);
        entity->SetFlag(EntityFlag::SingleUse, true);
    };
    name(f.sofa, "Sofa");
    name(f.sofaBroken, "Sawn sofa");
    auto hoverText = [&](GameEntity* entity) {
        Engine::PointerEvent event = InputFixture::At({entity->Position().x, entity->Position().y});
        f.logic->SetHoveredEntity(entity, event);
        return f.hud.statusText;
    };
    // Only the saw prepares it: a click alone is a look.
    EXPECT_EQ(hoverText(f.sofa), "Look at Sofa");

    auto loosening = std::make_shared<Combination>();
    loosening->Initialize("hall/sofa_broken", "", 0, true, false, {Ingredient("hall/sofa", true)});
    f.logic->TheCombinationHandler()->AddCombination(loosening);
    EXPECT_EQ(hoverText(f.sofa), "Use Sofa");
    EXPECT_EQ(hoverText(f.sofaBroken), "Look at Sawn sofa") << "the prepared twin has nothing left to do";
    f.hud.selected = f.saw.get();
    EXPECT_EQ(hoverText(f.sofa), "Use Saw with Sofa");
}

TEST(PlayerInput, OnlyAnInventoryItemDroppedOnAnObjectActs) {
    InputFixture f;
    Engine::Node* regionNode = f.sofa->GetNode().CreateChild("click");
    auto* region = regionNode->AddComponent<ClickRegion>();
    auto* roomRegion = f.hall->GetNode().CreateChild("room_click")->AddComponent<ClickRegion>();
    // Clicked last: the box in the kitchen. A drop acts on what it lands on, not on that.
    Engine::PointerEvent hover = InputFixture::At({25, 1});
    f.logic->SetHoveredEntity(f.box, hover);

    struct Case {
        const char* what;
        bool itemDragged;
        Engine::PointerHandler* onto;
        bool acts;
    };
    const Case cases[] = {
        {"another control's drag", false, region, false},
        {"an item onto no object", true, roomRegion, false},
        {"an item onto an object", true, region, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.last.reset();
        f.hud.dragged = c.itemDragged;
        f.hud.selected = f.saw.get();
        Engine::PointerEvent drop = InputFixture::At({5, 1});
        drop.dragged = c.onto;
        drop.currentHit = c.onto;
        f.logic->HandleMouseDrop(drop);
        EXPECT_EQ(f.last != nullptr, c.acts);
        EXPECT_EQ(drop.used, c.acts);
        if (c.acts && f.last) {
            EXPECT_EQ(f.last->GetDestinationRoom(), f.hall);
        }
    }
}

TEST(PlayerInput, TheHotEntityAndThePlayersNoise) {
    InputFixture f;
    std::vector<GameEntity*> changes;
    f.logic->OnHotEntityChanged.Add(&changes, 0, [&](GameEntity* entity) { changes.push_back(entity); });

    // Inside a hideout that is his hot entity; out in the open without a hot region, none.
    f.jasko->SetParentEntity(f.wardrobe, false);
    f.logic->RefreshHotEntity();
    EXPECT_EQ(f.logic->HotEntity(), f.wardrobe);
    f.logic->RefreshHotEntity();
    f.jasko->SetParentEntity(nullptr, false);
    f.logic->RefreshHotEntity();
    EXPECT_EQ(f.logic->HotEntity(), nullptr);
    EXPECT_EQ(changes, (std::vector<GameEntity*>{f.wardrobe, nullptr}));

    // Standing still he makes no noise; a room alarm at hand makes its own, rounded.
    EXPECT_EQ(f.logic->CalculateActorNoise(*f.jaskoBrain), 0);
    f.box->SetFlag(EntityFlag::RoomAlarm, true);
    f.box->NamedValues().Set("noise", 7.5f);
    f.logic->Input().SetHotEntity(f.box);
    EXPECT_EQ(f.logic->CalculateActorNoise(*f.jaskoBrain), 8);
    f.box->NamedValues().Set("noise", 6.5f);
    EXPECT_EQ(f.logic->CalculateActorNoise(*f.jaskoBrain), 6);
}

}  // namespace
}  // namespace Brakk::Game::Logic::Testing
