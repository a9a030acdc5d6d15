// Entities, rooms and inventories in a small level built in code.

#include "LevelBuilder.h"
#include "world/WorldServices.h"
#include "world/WorldTypes.h"
#include "world/descriptions/DescriptionHandler.h"
#include "world/descriptions/DescriptionSets.h"
#include "world/entities/Anchor.h"
#include "world/entities/EntityKinds.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"

#include "localization/LocalizedKeys.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Registry.h"

#include <gtest/gtest.h>

namespace Brakk::Game {
namespace {

using Engine::Vec3;
using Testing::AddEntity;

// Gives each test a fresh engine on a virtual clock, with the world types registered and one
// active level root, since the test framework builds the fixture anew for each TEST_F. No frame
// has run when a test body begins, so work done at a component's start, such as the inventory's
// clean-up, needs an explicit RunFrame.
class WorldModel : public ::testing::Test {
  protected:
    WorldModel() {
        RegisterWorldTypes(engine.GetRegistry());
        levelNode = engine.CreateNode("level");
        level = levelNode->AddComponent<LevelRoot>();
        level->SetLevelName("level_sofa");
        // The root switches itself off when created; the logic activates it later.
        levelNode->SetActive(true);
    }

    LevelRoom* AddRoom(std::string name, Vec3 position) {
        return Testing::AddRoom(*levelNode, std::move(name), position);
    }

    // Declared first and therefore destroyed last; the two pointers below refer into its scene and
    // are not deleted here.
    Engine::Engine engine{Engine::EngineOptions{.virtualClock = true}};
    Engine::Node* levelNode = nullptr;
    LevelRoot* level = nullptr;
};

// Covers the ways to read flags and the hidden-state event. GetFlag wants all bits of its mask,
// while GetFlagAny is content with one entry of a list.
TEST_F(WorldModel, FlagsAndHiddenState) {
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    auto* item = AddEntity<Item>(&room->GetNode(), "kit/fridge");
    item->SetFlag(EntityFlag::HideOut | EntityFlag::MiniGame, true);
    EXPECT_TRUE(item->GetFlag(EntityFlag::HideOut | EntityFlag::MiniGame));
    EXPECT_FALSE(item->GetFlag(EntityFlag::HideOut | EntityFlag::Bad));
    // An empty mask has no bit that could be missing, so the answer is true; the empty list on the
    // next line has no entry that could match, so that answer is false.
    EXPECT_TRUE(item->GetFlag(EntityFlag::None));
    EXPECT_FALSE(item->GetFlagAny({}));
    const EntityFlag any[] = {EntityFlag::Bad, EntityFlag::MiniGame};
    EXPECT_TRUE(item->GetFlagAny(any));
    item->SetFlag(EntityFlag::MiniGame, false);
    EXPECT_FALSE(item->GetFlag(EntityFlag::MiniGame));

    // The event marks changes, not calls: the first false changes nothing, true counts 1, the
    // second true changes nothing, and the last false counts 2.
    int raised = 0;
    item->OnHiddenStateChanged.Add(item, 1, [&](GameEntity*) { ++raised; });
    item->SetIsHidden(false);
    item->SetIsHidden(true);
    item->SetIsHidden(true);
    item->SetIsHidden(false);
    EXPECT_EQ(raised, 2);
}

TEST_F(WorldModel, KindsAndContainers) {
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    auto* box = AddEntity<Item>(&room->GetNode(), "kit/box");
    auto* actor = AddEntity<Actor>(&room->GetNode(), "jasko");
    // Authored names are in place before the floor is created.
    Engine::Node* holder = room->GetNode().CreateChild("holder");
    holder->SetActive(false);
    auto* floor = AddEntity<Floor>(holder, "whatever");
    holder->SetActive(true);
    EXPECT_TRUE(box->IsItem());
    EXPECT_TRUE(floor->IsItem() && floor->IsFloor());
    // The authored name "whatever" is gone: a floor takes its room's name, "kit", followed by
    // "/floor".
    EXPECT_EQ(floor->WorldObjectName(), "kit/floor");
    EXPECT_TRUE(actor->IsActor());
    EXPECT_FALSE(box->IsContainer());
    // An item turns into a container by owning an inventory, with no flag set; an actor may own
    // one too and still answers no.
    box->AddInventory();
    actor->AddInventory();
    EXPECT_TRUE(box->IsContainer());
    EXPECT_FALSE(actor->IsContainer());
    EXPECT_FALSE(actor->HasBrain());
}

TEST_F(WorldModel, HintVerbs) {
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    auto* item = AddEntity<Item>(&room->GetNode(), "kit/cupboard");
    item->SetFlag(EntityFlag::MiniGame | EntityFlag::HideOut, true);
    // The same two flags give two answers: with true the mini game comes first, with false it is
    // passed over and the hiding place is left.
    EXPECT_EQ(item->GetActionName(true), "use_with_game");
    EXPECT_EQ(item->GetActionName(false), "hide");
    auto* plain = AddEntity<Item>(&room->GetNode(), "kit/picture");
    plain->SetDefaultActionName("LOOK");
    EXPECT_EQ(plain->GetActionName(false), "look");
    plain->SetDefaultActionName("");
    EXPECT_EQ(plain->GetActionName(false), "use");

    auto* door = AddEntity<Portal>(&room->GetNode(), "kit/door");
    // A portal's verb ends in a letter taken from its direction flag: ToLeft gives x and ToBack
    // gives y. With the Stairs flag beside it, it still begins with "door_".
    door->SetFlag(EntityFlag::ToLeft, true);
    EXPECT_EQ(door->GetActionName(false), "door_x");
    auto* stairs = AddEntity<Portal>(&room->GetNode(), "kit/stairs");
    stairs->SetFlag(EntityFlag::Stairs | EntityFlag::ToBack, true);
    EXPECT_EQ(stairs->GetActionName(true), "door_y");
    EXPECT_EQ(AddEntity<Actor>(&room->GetNode(), "neighbor")->GetActionName(true), std::nullopt);
}

// HideOut outranks the other roles: Container alone gives the Container tutorial, but HideOut set
// beside Container and AutoTake gives Hide.
TEST_F(WorldModel, TutorialFollowsTheRole) {
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    // The flags are authored before the entity is created: build it inactive, then activate.
    Engine::Node* hidden = room->GetNode().CreateChild("holder");
    hidden->SetActive(false);
    auto* container = AddEntity<Item>(hidden, "kit/chest");
    container->SetFlag(EntityFlag::Container, true);
    auto* autoTakeHideout = AddEntity<Item>(hidden, "kit/wardrobe");
    autoTakeHideout->SetFlag(EntityFlag::Container | EntityFlag::AutoTake | EntityFlag::HideOut, true);
    hidden->SetActive(true);
    EXPECT_EQ(container->Tutorial(), TutorialID::Container);
    EXPECT_EQ(autoTakeHideout->Tutorial(), TutorialID::Hide);
}

TEST_F(WorldModel, RoomChangesAndParents) {
    LevelRoom* a = AddRoom("a", {0, 0, 0});
    LevelRoom* b = AddRoom("b", {2000, 0, 0});
    auto* box = AddEntity<Item>(&a->GetNode(), "a/box", {100, 20, 0});
    box->SetCurrentRoom(a, true, true);
    EXPECT_EQ(box->Position(), (Vec3{100, 20, 0}));
    // The second argument keeps the place within the room: 100 from a's origin at 0 becomes 2000 +
    // 100 = 2100 in b.
    box->SetCurrentRoom(b, true, false);
    EXPECT_EQ(box->CurrentRoom(), b);
    EXPECT_EQ(box->Position(), (Vec3{2100, 20, 0}));
    // With false the room changes on its own and the box stays at 2100, far from a's origin.
    box->SetCurrentRoom(a, false, false);
    EXPECT_EQ(box->Position(), (Vec3{2100, 20, 0}));

    auto* wardrobe = AddEntity<Item>(&b->GetNode(), "b/wardrobe");
    auto* actor = AddEntity<Actor>(&a->GetNode(), "jasko", {5, 0, 0});
    actor->SetParentEntity(wardrobe, true);  // another room: stays in its own
    EXPECT_EQ(actor->ParentEntity(), nullptr);
    EXPECT_EQ(actor->CurrentRoom(), a);
    wardrobe->SetFlag(EntityFlag::HideOut, true);
    // With false the actor may join a parent in another room: he takes over the parent's room b,
    // while his position stays at (5, 0, 0).
    actor->SetParentEntity(wardrobe, false);
    EXPECT_EQ(actor->ParentEntity(), wardrobe);
    EXPECT_EQ(actor->CurrentRoom(), b);
    EXPECT_TRUE(actor->IsInHideOut());
    EXPECT_EQ(actor->Position(), (Vec3{5, 0, 0}));
    actor->SetParentEntity(nullptr, false);
    EXPECT_EQ(actor->ParentEntity(), nullptr);
    EXPECT_EQ(actor->CurrentRoom(), b);

    // The tolerance is 0.001 and includes its own limit; 0.0011 is already another place.
    EXPECT_TRUE(GameEntity::IsSamePosition({0, 0, 0}, {0.001f, 0, 0}));
    EXPECT_FALSE(GameEntity::IsSamePosition({0, 0, 0}, {0.0011f, 0, 0}));
}

TEST_F(WorldModel, AnchorsAndPortalAlignment) {
    LevelRoom* room = AddRoom("hall", {100, 50, 0});
    Anchor* focus = Anchor::Create(engine, "hall_focus", &room->GetNode());
    EXPECT_EQ(focus->GetNode().Name(), "anchor_hall_focus");
    EXPECT_EQ(focus->Position(), (Vec3{100, 50, 0}));

    auto* door = AddEntity<Portal>(&room->GetNode(), "hall/door");
    Anchor* in = Anchor::Create(engine, "jasko_in", &door->GetNode());
    in->SetPosition({110, 50, 0});
    Anchor* out = Anchor::Create(engine, "JASKO_OUT", &door->GetNode());
    Anchor* neighborOut = Anchor::Create(engine, "neighbor_out", &door->GetNode());
    Anchor* neighbor = Anchor::Create(engine, "neighbor", &door->GetNode());
    neighborOut->SetPosition({120, 50, 0});
    EXPECT_EQ(door->GetOutAnchorByTargetName("jasko"), out);
    EXPECT_EQ(door->GetAnchorsForTargetName("NEIGHBOR").size(), 2u);
    // Aligning copies positions within one actor's anchors. Jasko's out anchor moves to his in
    // anchor at (110, 50, 0); the neighbour has no in anchor, so his plain one moves to the out
    // anchor at (120, 50, 0).
    door->AlignAnchorsForAllActors();
    EXPECT_EQ(out->Position(), in->Position());
    EXPECT_EQ(neighbor->Position(), neighborOut->Position());

    // The list is collected once.
    Anchor::Create(engine, "late", &door->GetNode());
    // The late anchor is not in the list gathered by the calls above, so the lookup gives null and
    // the position falls back to the door's own.
    EXPECT_EQ(door->GetAnchorByTargetName("late"), nullptr);
    EXPECT_EQ(door->GetAnchorOrEntityPositionByTargetName("late"), door->Position());

    EXPECT_EQ(Anchor::CreateTargetName("jasko", AnchorType::Default), "jasko");
    // The type is put in lower case while the name keeps its own: "Jasko" with "IN" gives
    // "Jasko_in". An empty type, like Default, adds no underscore.
    EXPECT_EQ(Anchor::CreateTargetName("Jasko", "IN"), "Jasko_in");
    EXPECT_EQ(Anchor::CreateTargetName("jasko", ""), "jasko");
    EXPECT_EQ(Anchor::BuildSceneNodeName("anchor_x"), "anchor_x");
    EXPECT_EQ(Anchor::BuildSceneNodeName("x"), "anchor_x");
}

TEST_F(WorldModel, RoomGeometry) {
    LevelRoom* room = AddRoom("lir", {10, 0, 0});
    // With the offset of 20 worked out below, this wall covers x from 20 to 30, and the floor
    // added after it covers x from 40 to 50.
    room->RoomRegions().push_back(RoomRegion({0, 0}, {10, 10}));
    room->RoomRegions().back().isWall = true;
    room->RoomRegions().push_back(RoomRegion({20, 0}, {10, 10}));
    // The region offset is the room's world position plus the level root's.
    levelNode->SetPosition({5, 0, 0});
    // Room world x is now 15; the offset adds the root again: 20.
    EXPECT_TRUE(room->IsInsideRoomBounds({21, 1, 0}, false));
    EXPECT_FALSE(room->IsInsideRoomBounds({21, 1, 0}, true));  // only in the wall
    EXPECT_TRUE(room->IsInsideRoomBounds({40, 0, 0}, true));   // left/bottom edge of the floor
    EXPECT_FALSE(room->IsInsideRoomBounds({50, 5, 0}, true));  // right edge excluded
    EXPECT_FALSE(room->IsInsideRoomBounds({100, 100, 0}, false));

    LevelRoom* walls = AddRoom("walls", {0, 0, 0});
    // A room whose regions are all walls has no floor to test against, so even (500, 500) counts
    // as inside. The room without regions, tested last, rejects the point it is asked about.
    walls->RoomRegions().push_back(RoomRegion({0, 0}, {1, 1}));
    walls->RoomRegions().back().isWall = true;
    EXPECT_TRUE(walls->IsInsideRoomBounds({500, 500, 0}, false));
    EXPECT_TRUE(walls->IsInsideRoomBounds({500, 500, 0}, true));
    EXPECT_FALSE(AddRoom("bare", {0, 0, 0})->IsInsideRoomBounds({0, 0, 0}, false));

    auto* jasko = AddEntity<Actor>(&room->GetNode(), "jasko", {0, 0, 0});
    auto* neighbor = AddEntity<Actor>(&room->GetNode(), "neighbor", {5, 0, 0});
    EXPECT_TRUE(room->IsInsideFloorRegion({999, 999, 0}, jasko));  // regions ignored by default
    Vec3 n = neighbor->Position();
    // With a size of 1, half a unit of distance still blocks, while a distance of exactly 1 does
    // not.
    EXPECT_EQ(room->GetBlockingActor(n + Vec3{0.5f, 0, 0}, {1, 1, 0}, jasko), neighbor);
    EXPECT_EQ(room->GetBlockingActor(n + Vec3{1, 0, 0}, {1, 1, 0}, jasko), nullptr);
    EXPECT_TRUE(room->IsPositionOccupied(n, {1, 1, 0}, jasko));

    // From here on the regions count. (45, 5) lies in the floor, 40 to 50 across and 0 to 10 up.
    // Without an actor that is enough, but an actor must also be in the region's allowedEntities,
    // and the empty list does not admit him.
    room->SetIgnoreRoomRegions(false);
    Vec3 floorPoint{45, 5, 0};
    EXPECT_TRUE(room->IsInsideFloorRegion(floorPoint, nullptr));
    EXPECT_FALSE(room->IsInsideFloorRegion(floorPoint, jasko));
    room->RoomRegions().back().allowedEntities.push_back(jasko->GetHandle<GameEntity>());
    EXPECT_TRUE(room->IsInsideFloorRegion(floorPoint, jasko));
}

TEST_F(WorldModel, LevelNamesAndRooms) {
    // "level_" is cut out where it appears in lower case, twice here; "Level_" with a capital
    // stays in.
    level->SetLevelName("level_one_level_two_Level_three");
    EXPECT_EQ(level->LevelNameShort(), "one_two_Level_three");
    AddRoom("fro", {0, 0, 0});
    EXPECT_FALSE(level->IsHouseLevel());
    EXPECT_EQ(level->GetRoomByName("FRO")->RoomName(), "fro");
    EXPECT_EQ(level->GetRoomByName(""), nullptr);

    // A level with a room "anc", in any letter case, plays in the house.
    Engine::Node* houseNode = engine.CreateNode("house");
    // This root has switched its own node off and is not switched on again, so the room is found
    // although it sits under an inactive node.
    auto* house = houseNode->AddComponent<LevelRoot>();
    houseNode->CreateChild("AnC")->AddComponent<LevelRoom>()->SetRoomName("AnC");
    EXPECT_TRUE(house->IsHouseLevel());
    EXPECT_EQ(house->LocalizedKey(), "<UNAMED LEVEL>");
}

// Slots go by the item's logic name without regard to case, not by the item object, so two objects
// named "saw" and "SAW" share one slot.
TEST_F(WorldModel, InventorySlots) {
    Engine::Node* node = engine.CreateNode("chest");
    auto* inventory = node->AddComponent<InventoryHandler>();
    auto saw = std::make_shared<InventoryItem>();
    saw->Initialize("saw", "Saw", "", nullptr, nullptr, nullptr);
    auto saw2 = std::make_shared<InventoryItem>();
    saw2->Initialize("SAW", "", "", nullptr, nullptr, nullptr);
    auto nail = std::make_shared<InventoryItem>();
    nail->Initialize("nail", "", "", nullptr, nullptr, nullptr);
    int changes = 0;
    inventory->OnContentChanged.Add(inventory, 1, [&](InventoryHandler*) { ++changes; });

    // 997 + 5 would be 1002, and merging stops at 999. The capped call still counts as a change:
    // three Add calls, three changes.
    inventory->Add(saw, 997);
    inventory->Add(saw2, 5);  // merges despite letter case, capped
    EXPECT_EQ(inventory->GetCount(saw.get()), 999);
    inventory->Add(nail, 1200);  // a new slot takes any count
    EXPECT_EQ(inventory->GetCount(nail.get()), 1200);
    EXPECT_EQ(changes, 2 + 0 + 1);

    // Remove answers with how many it really took, which the stock limits: 5 asked of 3 gives 3.
    // Taking the last one drops the slot, while a request for 0 takes nothing and leaves the slot
    // alone.
    struct Case {
        int stock;
        int request;
        int left;  // -1: slot gone
        int result;
    } cases[] = {{3, 1, 2, 1}, {3, 2, 1, 2}, {3, 3, -1, 3}, {3, 5, -1, 3}, {1, 0, 1, 0}};
    for (auto& c : cases) {
        inventory->ClearAll();
        inventory->Add(saw, c.stock);
        EXPECT_EQ(inventory->Remove(saw.get(), c.request), c.result) << c.stock << "-" << c.request;
        EXPECT_EQ(inventory->GetCount(saw.get()), c.left < 0 ? 0 : c.left);
        EXPECT_EQ(inventory->SlotCount(), c.left < 0 ? 0 : 1);
    }
    EXPECT_EQ(inventory->Remove(nail.get(), 1), 0);
    EXPECT_EQ(saw->PrettyName(), "Saw");
    EXPECT_EQ(nail->PrettyName(), "nail");
}

// While the node is inactive the inventory has not started, and Add stores counts of zero or less
// as they are. The start then sweeps those slots out.
TEST_F(WorldModel, EmptySlotsDroppedAtStart) {
    Engine::Node* node = engine.CreateNode("chest");
    node->SetActive(false);
    auto* inventory = node->AddComponent<InventoryHandler>();
    auto a = std::make_shared<InventoryItem>();
    a->Initialize("a", "", "", nullptr, nullptr, nullptr);
    auto b = std::make_shared<InventoryItem>();
    b->Initialize("b", "", "", nullptr, nullptr, nullptr);
    auto c = std::make_shared<InventoryItem>();
    c->Initialize("c", "", "", nullptr, nullptr, nullptr);
    inventory->Add(a, 2);
    inventory->Add(b, 0);
    inventory->Add(c, -1);
    EXPECT_EQ(inventory->SlotCount(), 3);
    int changes = 0;
    inventory->OnContentChanged.Add(inventory, 1, [&](InventoryHandler*) { ++changes; });
    node->SetActive(true);
    engine.RunFrame();
    // Of the counts 2, 0 and -1 just the first slot survives, and the two removals raise a single
    // event.
    EXPECT_EQ(inventory->SlotCount(), 1);
    EXPECT_EQ(changes, 1);
    inventory->ClearAll();
    inventory->Add(b, 0);
    EXPECT_TRUE(inventory->IsEmpty());
}

TEST_F(WorldModel, DescriptionsAndSets) {
    LevelRoom* room = AddRoom("kitchen", {0, 0, 0});
    auto* fridge = AddEntity<Item>(&room->GetNode(), "kitchen/fridge");
    fridge->SetDescription(DescriptionRecord("other", "Fridge", "Cold inside", "", "", ""));
    EXPECT_EQ(fridge->Description()->LogicName(), "kitchen/fridge");
    EXPECT_EQ(fridge->PrettyName(), "Fridge");
    EXPECT_EQ(fridge->DescriptionName(), "Cold inside");
    // The handler's key is its object's logic name, or the key of a key holder beside it.
    auto* handler = fridge->GetNode().GetComponent<DescriptionHandler>();
    EXPECT_EQ(handler->LocalizedKey(), "kitchen/fridge");
    fridge->GetNode().AddComponent<Localization::LocalizedKeyProvider>()->SetLocalizedKey("KITCHEN|FRIDGE");
    EXPECT_EQ(handler->LocalizedKey(), "KITCHEN|FRIDGE");

    DescriptionSet set;
    set.Add(DescriptionRecord("fridge", "The fridge", "", "", "", ""));
    // The set knows "fridge" while the entity is "kitchen/fridge", so the lookup also matches the
    // name without its room part.
    EXPECT_EQ(set.FindDescription(fridge)->PrettyName(), "The fridge");
    set.Add(DescriptionRecord("FRIDGE", "Renamed", "", "", "", ""));
    EXPECT_EQ(set.Count(), 1);
    EXPECT_EQ(set.GetDescriptionByName("Fridge")->PrettyName(), "Renamed");

    EXPECT_TRUE(DescriptionRecord("x").IsEmpty());
    DescriptionRecord text("x");
    text.SetDescriptionText("words");
    EXPECT_FALSE(text.IsEmpty());

    LabeledIconSet icons;
    auto first = std::make_shared<LabeledIconDefinition>("Use", nullptr, "use");
    EXPECT_EQ(icons.Add(first), first.get());
    // Here the first entry wins, unlike in the description set above: a duplicate is dropped and
    // Add returns the icon already stored.
    EXPECT_EQ(icons.Add(std::make_shared<LabeledIconDefinition>("USE", nullptr, "other")), first.get());
    EXPECT_EQ(icons.Count(), 1);
    EXPECT_EQ(first->LabelText(), "use");
    EXPECT_EQ(first->LocalizedKey(), "GENERIC|HINTICON|Use");
}

// Entities that share one authored set must not disturb one another, so an entity works on its own
// copy, which remembers the original as its Template.
TEST_F(WorldModel, EntityCopiesItsAnimationSet) {
    auto authored = std::make_shared<EntityAnimSet>();
    authored->Add(std::make_shared<EntityAnimation>(nullptr, "idle", "", "", Vec3{}, Vec3{1, 1, 0}, 1));
    authored->Add(std::make_shared<EntityAnimation>(nullptr, "open", "", "", Vec3{}, Vec3{1, 1, 0}, 1));
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    Engine::Node* holder = room->GetNode().CreateChild("holder");
    holder->SetActive(false);
    auto* box = AddEntity<Item>(holder, "kit/box");
    box->SetAnimSetAsset(authored);
    holder->SetActive(true);
    ASSERT_NE(box->AnimSet(), nullptr);
    EXPECT_NE(box->AnimSet(), authored.get());
    EXPECT_EQ(box->AnimSet()->Template(), authored);
    box->SetDefaultAnimation(box->GetAnimByName("OPEN"));
    EXPECT_EQ(box->DefaultAnim()->Name(), "open");
    EXPECT_EQ(authored->DefaultAnim()->Name(), "idle");
}

}  // namespace
}  // namespace Brakk::Game
