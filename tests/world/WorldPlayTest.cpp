// The world at play in small levels built in code: animations and their events, clicks through the
// pointer system, direct control of the player's body, localised descriptions and overlap sorting.

#include "LevelBuilder.h"
#include "world/WorldServices.h"
#include "world/WorldTypes.h"
#include "world/anim/AnimEvents.h"
#include "world/anim/DynamicSpriteSorter.h"
#include "world/anim/SpriteAnimPlayer.h"
#include "world/anim/SpriteClip.h"
#include "world/descriptions/DescriptionHandler.h"
#include "world/descriptions/DescriptionSets.h"
#include "world/entities/EntityKinds.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"
#include "world/movement/ActorMovement.h"
#include "world/regions/RegionHandler.h"
#include "world/regions/RoomClickRegion.h"

#include "localization/LanguageManager.h"
#include "localization/TextResources.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/RenderClasses.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace Brakk::Game {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using Testing::AddEntity;

// The level logic as the world sees it: pointer control unless told otherwise, and a note of every
// pointer call.
struct FakeLogic : ILevelLogic {
    // Chooses the control scheme. Tests that play with a controller set it to false before Start,
    // because the regions decide at their start which of them stay switched on.
    bool pointer = true;
    Actor* player = nullptr;
    std::vector<std::string> calls;
    Vec2 moveVector{0, 0};

    // At 50 ticks a second against 60 frames a second, a tick count is five sixths of the frame
    // count.
    int LogicTickRate() const override { return 50; }
    LevelRoot* CurrentLevel() const override { return nullptr; }
    Actor* PlayerActor() const override { return player; }
    bool IsMouseOrTouchControlled() const override { return pointer; }
    void SetLogicMoveVector(Vec2 v) override { moveVector = v; }
    Engine::Camera* GameCamera() const override { return nullptr; }
    // Null is noted as "none", so a test can compare the whole order of calls, including the ones
    // that clear the hover.
    void SetHoveredEntity(GameEntity* entity, Engine::PointerEvent&) override {
        calls.push_back("entity " + (entity ? entity->GetLogicName() : std::string("none")));
    }
    void SetHoveredRoom(LevelRoom* room, Engine::PointerEvent&) override {
        calls.push_back("room " + (room ? room->RoomName() : std::string("none")));
    }
    void HandleMouseClick(Engine::PointerEvent&) override { calls.push_back("click"); }
    void HandleMouseDrop(Engine::PointerEvent&) override { calls.push_back("drop"); }
};

// Records what would be played and through which source instead of making a sound, and hands out
// one mixer group for new sources to feed.
struct FakeAudio : IGameAudio {
    std::vector<std::pair<std::string, Engine::AudioSource*>> played;
    std::shared_ptr<Engine::MixerGroup> effects = std::make_shared<Engine::MixerGroup>("SFX", nullptr);
    void PlaySound(std::string_view path, Engine::AudioSource* source) override {
        played.emplace_back(std::string(path), source);
    }
    Engine::MixerGroup* SoundEffectGroup() const override { return effects.get(); }
};

// A brain that says who it is.
class FakeBrain : public Engine::Component, public IActorBrain {
  public:
    // Read at the moment of the question, so a test may fill it in after the start and thereby
    // grant direct movement late.
    std::string who;
    bool IsJasko() const override { return who == "jasko"; }
    bool IsNeighbor() const override { return who == "neighbor"; }
    bool IsMother() const override { return who == "mother"; }
    bool IsMirelle() const override { return who == "mirelle"; }
    bool AllowsDirectMovement() const override { return IsJasko(); }
};

// A drawable with fixed world bounds, for overlap tests.
class BoxDrawable : public Engine::Drawable {
  public:
    // Set by the test and independent of the node's position, so an overlap can be changed without
    // moving the actor.
    Engine::Rect bounds;
    void Draw(Engine::RenderContext&) override {}
    std::optional<Engine::Rect> WorldBounds() const override { return bounds; }
};

// Builds an animation for tests, with a clip when seconds is above zero. Without a clip the events
// have nowhere to go and are dropped. A frame count of 1 makes a still picture, which does not run
// when played; 12 frames in 0.5 seconds is 24 a second.
std::shared_ptr<EntityAnimation> Anim(std::string name, float seconds, int frames,
                                      std::vector<Engine::ClipEvent> events = {}) {
    std::shared_ptr<Engine::Clip> clip;
    if (seconds > 0) {
        clip = std::make_shared<Engine::Clip>(name, seconds);
        for (auto& e : events) clip->AddEvent(e);
    }
    return std::make_shared<EntityAnimation>(clip, name, "", "", Vec3{0, 0, 0}, Vec3{1, 1, 0}, frames);
}

// The order matters: the first animation is the one an entity shows when it starts.
std::shared_ptr<EntityAnimSet> Set(std::vector<std::shared_ptr<EntityAnimation>> anims) {
    auto set = std::make_shared<EntityAnimSet>();
    set->Initialize(std::move(anims));
    return set;
}

// Holds an engine with layers, physics, a fake logic and a fake audio service, plus a level that
// is still switched off. A test builds rooms and entities first, calls Start to bring them to life
// together, and then steps time with Frames.
class WorldPlay : public ::testing::Test {
  protected:
    WorldPlay() {
        engine.GetLog().SetEcho(false);
        engine.GetLog().AddSink([this](const Engine::LogRecord& r) { logged.push_back(r.text); });
        engine.SetLayerNames({"Default"});
        EXPECT_TRUE(RegisterWorldLayers(engine));
        Engine::RegisterAnimClasses(engine);
        engine.AddService(std::make_unique<Engine::Physics>(engine));
        RegisterWorldTypes(engine.GetRegistry());
        // Both services are in place before the level is made, since entities and regions ask them
        // for the player, the control scheme and the sound group.
        WorldServices::Of(engine).SetLogic(&logic);
        WorldServices::Of(engine).SetAudio(&audio);
        levelNode = engine.CreateNode("level");
        level = levelNode->AddComponent<LevelRoot>();
        level->SetLevelName("level_sofa");
    }
    // The fakes are declared after the engine and so destroyed before it; taking them out of the
    // services keeps the engine's own shutdown from reaching a dead object.
    ~WorldPlay() override {
        WorldServices::Of(engine).SetLogic(nullptr);
        WorldServices::Of(engine).SetAudio(nullptr);
    }

    LevelRoom* AddRoom(std::string name, Vec3 position) {
        return Testing::AddRoom(*levelNode, std::move(name), position);
    }
    // A sprite player on a child node of the entity, as characters and props carry it.
    SpriteAnimPlayer* AddPlayer(GameEntity* entity) {
        Engine::Node* sprite = entity->GetNode().CreateChild("sprite");
        sprite->AddComponent<Engine::ClipPlayer>();
        return sprite->AddComponent<SpriteAnimPlayer>();
    }
    // Activates the level, as the logic does when it starts, and runs its first frame.
    void Start() {
        levelNode->SetActive(true);
        engine.RunFrame();
    }
    void Frames(int count) {
        // The virtual clock moves a sixtieth of a second per frame, so 60 frames are one second.
        for (int i = 0; i < count; ++i) engine.RunFrame();
    }
    bool Logged(std::string_view part) const {
        return std::any_of(logged.begin(), logged.end(),
                           [&](const std::string& s) { return s.find(part) != std::string::npos; });
    }

    Engine::Engine engine{Engine::EngineOptions{.virtualClock = true}};
    FakeLogic logic;
    FakeAudio audio;
    std::vector<std::string> logged;
    Engine::Node* levelNode = nullptr;
    LevelRoot* level = nullptr;
};

TEST_F(WorldPlay, AnEntityPlaysItsAnimationsAndHearsTheirEnd) {
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    auto* fridge = AddEntity<Item>(&room->GetNode(), "kit/fridge");
    SpriteAnimPlayer* player = AddPlayer(fridge);
    fridge->SetAnimSet(Set({Anim("closed", 0.5f, 1), Anim("open", 0.5f, 12), Anim("hum", 1.0f, 24)}));
    Start();
    // Started: the default animation, a single frame, holds still.
    EXPECT_EQ(fridge->CurrentAnimName(), "closed");
    ASSERT_NE(player->Playback()->Current(), nullptr);
    EXPECT_FALSE(player->Playback()->Current()->Playing());

    int ended = 0;
    EXPECT_TRUE(fridge->PlayAnimByName("open", 0, [&] { ++ended; }));
    Frames(20);  // a third of a second
    EXPECT_EQ(ended, 0);
    EXPECT_GT(fridge->CurrentAnimTime(), 0.3f);
    // Playing the clip that plays only swaps its end callback; the time goes on.
    int swapped = 0;
    fridge->PlayAnimByName("open", 0, [&] { ++swapped; });
    EXPECT_GT(fridge->CurrentAnimTime(), 0.3f);
    // 20 + 15 frames are 0.58 seconds, past the clip's 0.5. The end is reported once, to the
    // callback given last.
    Frames(15);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(swapped, 1);
    // 35 frames are 29 ticks: 35 * 50 / 60 is 29.17, and the integer division cuts the rest.
    EXPECT_EQ(fridge->CurrentAnimStartTicks(), 35 * 50 / 60);

    // Half a second in, at 24 frames a second, is frame 12.
    player->PlayFromTime(fridge->GetAnimByName("hum"), 0.5f, nullptr, nullptr);
    EXPECT_FLOAT_EQ(player->Playback()->Current()->Time(), 0.5f);

    // A missing animation is logged and plays nothing.
    EXPECT_FALSE(fridge->PlayAnimByName("explode"));
    EXPECT_TRUE(Logged("PlayAnim: skipped missing anim 'explode' on 'kit/fridge'"));
    EXPECT_EQ(fridge->CurrentAnimName(), "hum");
}

TEST_F(WorldPlay, TheHintIconShowsTheVerbOverTheClickRegionAndCanBeHeldOn) {
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    auto addClick = [](GameEntity* entity) {
        Engine::Node* click = entity->GetNode().CreateChild("click");
        auto* box = click->AddComponent<Engine::BoxCollider2D>();
        box->SetSize({2, 2});
        // The offset puts the box's centre beside the entity: for the fridge at (3, 2) it is (3 +
        // 1, 2 + 0.5) = (4, 2.5), where the icon is expected later.
        box->SetOffset({1, 0.5f});
        box->SetTrigger(true);
        click->AddComponent<ClickRegion>();
    };
    auto* fridge = AddEntity<Item>(&room->GetNode(), "kit/fridge", {3, 2, 0});
    auto* door = AddEntity<Portal>(&room->GetNode(), "kit/door", {8, 2, 0});
    addClick(fridge);
    addClick(door);
    door->SetFlag(EntityFlag::ToLeft, true);
    auto* actor = AddEntity<Actor>(&room->GetNode(), "neighbor");

    Engine::Node* prefab = engine.CreateNode("hint");
    prefab->AddComponent<Engine::ClipPlayer>();
    prefab->SetActive(false);
    auto* info = engine.CreateNode("info")->AddComponent<GameEntityInteractionInfo>();
    info->SetInfoIconPrefab(prefab);
    info->SetAnimSet(Set({Anim("use", 0.5f, 12), Anim("door_x", 0.5f, 12)}));
    // The set does have an animation for "door_x", so it is this list and not a missing picture
    // that keeps the door's icon away.
    info->BlockedAnimations().push_back("door_x");
    Start();

    fridge->ShowIcon(*info, false);
    Engine::Node* icon = fridge->InfoIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_EQ(icon->Parent(), &fridge->GetNode());
    // Over the centre of the click region's box.
    EXPECT_EQ(icon->Position(), (Vec3{4, 2.5f, 0}));
    ASSERT_NE(icon->GetComponent<Engine::ClipPlayer>()->Current(), nullptr);
    EXPECT_EQ(icon->GetComponent<Engine::ClipPlayer>()->Current()->ClipPtr(),
              info->GetAnimByName("use")->AnimClip());
    fridge->HideIcon(false);
    EXPECT_FALSE(icon->ActiveSelf());

    // Held on, an ordinary hide leaves it; a forced one takes it and the hold away.
    fridge->ShowIcon(*info, true);
    fridge->HideIcon(false);
    EXPECT_TRUE(icon->ActiveSelf());
    fridge->HideIcon(true);
    EXPECT_FALSE(icon->ActiveSelf());
    fridge->ShowIcon(*info, false);
    fridge->HideIcon(false);
    EXPECT_FALSE(icon->ActiveSelf());
    // The two children are the click node and the icon; showing it three times added no further
    // copy.
    EXPECT_EQ(fridge->GetNode().Children().size(), 2u);  // one icon, made once

    // A blocked verb and a character without one show nothing.
    door->ShowIcon(*info, false);
    actor->ShowIcon(*info, false);
    EXPECT_EQ(door->InfoIcon(), nullptr);
    EXPECT_EQ(actor->InfoIcon(), nullptr);
}

// "Unhide" needs three things at once: the entity is a hideout, it is the parent of the logic's
// player, and that player is hidden.
TEST_F(WorldPlay, AHideoutOffersToUnhideOnlyWhereThePlayerHides) {
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    auto* wardrobe = AddEntity<Item>(&room->GetNode(), "kit/wardrobe");
    auto* cupboard = AddEntity<Item>(&room->GetNode(), "kit/cupboard");
    for (Item* hideout : {wardrobe, cupboard})
        hideout->SetFlag(EntityFlag::HideOut | EntityFlag::MiniGame, true);
    auto* jasko = AddEntity<Actor>(&room->GetNode(), "jasko");
    logic.player = jasko;
    jasko->SetParentEntity(wardrobe, true);
    EXPECT_EQ(wardrobe->GetActionName(false), "hide");  // inside, but not hidden yet
    jasko->SetIsHidden(true);
    EXPECT_EQ(wardrobe->GetActionName(false), "unhide");
    EXPECT_EQ(cupboard->GetActionName(false), "hide");
    // The mini game still has precedence when the caller allows it, even while the player hides
    // inside.
    EXPECT_EQ(wardrobe->GetActionName(true), "use_with_game");
    logic.player = nullptr;
}

// Standing animations are named "ms" and a number for the direction: here 3 for left, 2 for down
// and 0 for up. The set has no "ms0", which the last part relies on.
TEST_F(WorldPlay, StandingWithoutADirectionFacesDown) {
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    auto* neighbor = AddEntity<Actor>(&room->GetNode(), "neighbor");
    AddPlayer(neighbor);
    neighbor->SetAnimSet(Set({Anim("mg0", 0.5f, 12), Anim("ms2", 0.5f, 1), Anim("ms3", 0.5f, 1)}));
    Start();
    EXPECT_TRUE(neighbor->PlayStandAnim(MoveDir::Left));
    EXPECT_EQ(neighbor->CurrentAnimName(), "ms3");
    EXPECT_TRUE(neighbor->PlayStandAnim(MoveDir::Undefined));
    EXPECT_EQ(neighbor->CurrentAnimName(), "ms2");
    // A missing standing animation is logged, and the answer stays true.
    EXPECT_TRUE(neighbor->PlayStandAnim(MoveDir::Up));
    EXPECT_TRUE(Logged("PlayAnim: skipped missing anim 'ms0' on 'neighbor'"));
    EXPECT_EQ(neighbor->CurrentAnimName(), "ms2");
}

TEST_F(WorldPlay, CustomLoopsRepeatFromTheLoopFrame) {
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    auto* chair = AddEntity<Item>(&room->GetNode(), "kit/chair");
    SpriteAnimPlayer* player = AddPlayer(chair);
    chair->SetAnimSet(Set({Anim("look", 0.5f, 12)}));
    Start();
    // The loop frame 6 of 12 lies at 0.25 seconds, so one pass takes 0.5 and two take 0.75. The
    // frame counts below stop just short of the end and then just past it: 27 and 33 frames are
    // 0.45 and 0.55 seconds, 42 and 48 frames are 0.7 and 0.8.
    for (auto [repetitions, passes] : {std::pair{1, 1}, std::pair{3, 2}}) {
        int ended = 0;
        player->PlayCustomLooped(chair->GetAnimByName("look"), 6, 0, repetitions, [&] { ++ended; });
        // Each pass after the first starts a quarter second in: 0.5 s, then 0.25 s for each more.
        Frames(27 + (passes - 1) * 15);
        EXPECT_EQ(ended, 0) << repetitions;
        Frames(6);
        EXPECT_EQ(ended, 1) << repetitions;
        EXPECT_FALSE(player->Playback()->Current()->Playing());
    }
}

TEST_F(WorldPlay, SoundTriggersReachTheEntitysAudioSourceWhileNotPaused) {
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    auto* kettle = AddEntity<Item>(&room->GetNode(), "kit/kettle");
    // The source sits on the entity and the event handler on the sprite below it, so the handler
    // has to find the source further up.
    auto* source = kettle->GetNode().AddComponent<Engine::AudioSource>();
    SpriteAnimPlayer* player = AddPlayer(kettle);
    player->GetNode().AddComponent<AnimEventHandler>();
    auto whistle = AnimEvents::CreateAudioTriggerEvent(0.1f, "audio/sfx/whistle.ogg");
    kettle->SetAnimSet(Set(
        {Anim("idle", 0.5f, 1), Anim("boil", 1.0f, 24, {whistle, [] {
                                                            auto late = AnimEvents::CreateAudioTriggerEvent(
                                                                0.6f, "audio/sfx/late.ogg");
                                                            return late;
                                                        }()})}));
    Start();
    kettle->PlayAnimByName("boil");
    // 12 frames are 0.2 seconds: past the whistle at 0.1, well before the late sound at 0.6.
    Frames(12);
    ASSERT_EQ(audio.played.size(), 1u);
    EXPECT_EQ(audio.played[0].first, "audio/sfx/whistle.ogg");
    EXPECT_EQ(audio.played[0].second, source);
    // Paused, the clip stands still and its handler stays quiet.
    kettle->PauseCurrentAnim();
    EXPECT_FALSE(player->GetNode().GetComponent<AnimEventHandler>()->IsHandlingEvents());
    // Had it kept running, the clip would be at 0.87 seconds by now and the late sound would have
    // played, so silence proves the pause.
    Frames(40);
    EXPECT_EQ(audio.played.size(), 1u);
    kettle->UnpauseCurrentAnim();
    // The clip goes on from 0.2 where it stood, reaches 0.87 and passes 0.6 once. The whistle does
    // not repeat.
    Frames(40);
    ASSERT_EQ(audio.played.size(), 2u);
    EXPECT_EQ(audio.played[1].first, "audio/sfx/late.ogg");
}

TEST_F(WorldPlay, AChainStartsTheNextAnimationWhenOneCompletes) {
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    auto* tv = AddEntity<Item>(&room->GetNode(), "kit/tv");
    SpriteAnimPlayer* player = AddPlayer(tv);
    auto* chain = player->GetNode().AddComponent<AnimChainHandler>();
    chain->AnimChain() = {"on", "news", "static"};
    // The chain moves on at a Complete event, which the test places at the very end of the clip.
    auto done = [](float at) { return AnimEvents::CreateAnimationEvent(at, AnimEventType::Complete); };
    tv->SetAnimSet(Set(
        {Anim("off", 0.5f, 1), Anim("on", 0.25f, 6, {done(0.25f)}), Anim("news", 0.5f, 12, {done(0.5f)})}));
    Start();
    tv->PlayAnimByName("on");
    // "on" ends after 15 frames, so at 20 the next entry is already running.
    Frames(20);
    EXPECT_EQ(tv->CurrentAnimName(), "news");
    EXPECT_TRUE(Logged("AnimChainHandler: chaining 'on' -> 'news'"));
    // The chain names an animation the set lacks: it is named, and the last one stays.
    Frames(40);
    // "news" ends 45 frames after the chain began, and 60 have passed. The list goes on to
    // "static", which the set lacks.
    EXPECT_TRUE(Logged("AnimChainHandler: no animation 'static' found in 'kit/tv' 's AnimSet"));
    EXPECT_EQ(tv->CurrentAnimName(), "news");

    // Switched off, the handler ignores the same Complete event after 15 frames, and "on" stays
    // current.
    chain->SetIsActive(false);
    tv->PlayAnimByName("on");
    Frames(20);
    EXPECT_EQ(tv->CurrentAnimName(), "on");
}

// The handler works here without a level or an entity; a node with a clip player is enough.
TEST_F(WorldPlay, AnAudioEventHandlerPlaysOrOnlyRelaysItsSounds) {
    Engine::Node* radio = engine.CreateNode("radio");
    auto* playback = radio->AddComponent<Engine::ClipPlayer>();
    auto* handler = radio->AddComponent<AnimAudioEventHandler>();
    // Without a source of its own it brings one that stays quiet until told.
    ASSERT_NE(handler->AudioSource(), nullptr);
    EXPECT_FALSE(handler->AudioSource()->PlayOnEnable());
    auto clip = std::make_shared<Engine::Clip>("tune", 0.5f);
    clip->AddEvent(AnimEvents::CreateAudioTriggerEvent(0.1f, "audio/sfx/tune.ogg"));

    std::vector<std::string> relayed;
    // A pass plays the clip from its beginning and runs 0.2 seconds, so the sound event at 0.1
    // comes up once per pass.
    auto pass = [&] {
        playback->Play(clip);
        Frames(12);
    };
    pass();
    ASSERT_EQ(audio.played.size(), 1u);
    EXPECT_EQ(audio.played[0].second, handler->AudioSource());
    // The listener joins after the first pass, which is why three passes leave two relayed
    // entries.
    handler->OnAnimationEvent.Add(this, 1,
                                  [&](const Engine::ClipEvent& e) { relayed.push_back(e.stringParameter); });
    pass();
    EXPECT_EQ(audio.played.size(), 2u);
    // Relaying replaces playing: the listener still gets the event, but the sound count stays at
    // 2.
    handler->SetRelayOnly(true);
    pass();
    EXPECT_EQ(audio.played.size(), 2u);
    EXPECT_EQ(relayed, (std::vector<std::string>{"audio/sfx/tune.ogg", "audio/sfx/tune.ogg"}));
}

// Sounds in the set are what calls for a source: with sound events in its clips, SetAnimSet gives
// the entity a source and puts a handler on the sprite's node. The lamp's set has no sounds and
// brings none.
TEST_F(WorldPlay, AnAnimationSetWithSoundsBringsItsOwnSource) {
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    auto* kettle = AddEntity<Item>(&room->GetNode(), "kit/kettle");
    SpriteAnimPlayer* player = AddPlayer(kettle);
    auto* lamp = AddEntity<Item>(&room->GetNode(), "kit/lamp");
    AddPlayer(lamp);
    auto whistle = AnimEvents::CreateAudioTriggerEvent(0.1f, "audio/sfx/whistle.ogg");

    lamp->SetAnimSet(Set({Anim("idle", 0.5f, 1), Anim("glow", 1.0f, 24)}));
    EXPECT_EQ(lamp->GetNode().GetComponent<Engine::AudioSource>(), nullptr);

    kettle->SetAnimSet(Set({Anim("idle", 0.5f, 1), Anim("boil", 1.0f, 24, {whistle})}));
    // The level has not started yet, so the source comes from SetAnimSet itself, not from the
    // start.
    auto* source = kettle->GetNode().GetComponent<Engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(kettle->AnimAudioSource(), source);
    EXPECT_FALSE(source->PlayOnEnable());
    EXPECT_EQ(source->SpatialBlend(), 1.0f);
    EXPECT_EQ(source->DopplerLevel(), 0.0f);
    EXPECT_FLOAT_EQ(source->MinDistance(), 0.9f);
    EXPECT_EQ(source->MaxDistance(), 8.0f);
    EXPECT_EQ(source->Output(), audio.effects.get());
    auto* handler = player->GetNode().GetComponent<AnimEventHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->AudioSource(), source);

    // A second set keeps the source the entity has.
    kettle->SetAnimSet(Set({Anim("idle", 0.5f, 1), Anim("boil", 1.0f, 24, {whistle})}));
    EXPECT_EQ(kettle->GetNode().GetComponents<Engine::AudioSource>().size(), 1u);

    Start();
    kettle->PlayAnimByName("boil");
    Frames(12);
    // One sound from one event also shows that the second set did not add a second handler.
    ASSERT_EQ(audio.played.size(), 1u);
    EXPECT_EQ(audio.played[0].second, source);
}

TEST_F(WorldPlay, ClicksReachTheEntityOrTheRoomThroughThePointer) {
    auto& input = Engine::Input::Install(engine);
    // The screen is 720 high with y pointing down and 100 pixels to a world unit.
    input.Pointers().World().SetScreenToWorld([](Vec2 s) { return Vec2{s.x / 100, (720 - s.y) / 100}; });
    // The pointer looks at the ClickRegion layer, which is why the regions have to put their nodes
    // on it.
    input.Pointers().World().SetLayers({"ClickRegion"});
    // The virtual input steps the engine itself through this callback, so a click has been handled
    // when ClickAt returns.
    Engine::VirtualInput play{engine.Events(), [this] { engine.RunFrame(); }};
    // The inverse of the mapping above: world (3.5, 2.5) becomes screen (350, 470), and back.
    auto at = [](float x, float y) { return Vec2{x * 100, 720 - y * 100}; };

    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    // The floor spans (0, 0) to (12, 7). The fridge's click box is centred on (3, 2) and covers 2
    // to 4 by 1 to 3, so (3.5, 2.5) hits it, while (8, 5) hits bare floor.
    room->RoomRegions().push_back(RoomRegion({0, 0}, {12, 7}));
    auto* fridge = AddEntity<Item>(&room->GetNode(), "kit/fridge", {3, 2, 0});
    Engine::Node* regionNode = fridge->GetNode().CreateChild("click");
    auto* box = regionNode->AddComponent<Engine::BoxCollider2D>();
    box->SetSize({2, 2});
    box->SetTrigger(true);
    regionNode->AddComponent<ClickRegion>();
    RegionHandler* hot = RegionHandler::Create(RegionHandler::RegionTypeTag::HotRegion, fridge->GetNode());
    hot->AddBoxCollider2D({0, 0}, {1, 1}, true);
    Engine::Node* hotNode = &hot->GetNode();
    RegionHandler* info = RegionHandler::Create(RegionHandler::RegionTypeTag::HotRegion, fridge->GetNode());
    // An information-only region stays on under the pointer, where an ordinary hot region goes.
    info->SetInfoProviderOnly(true);
    // A hot region that belongs to no entity goes too.
    RegionHandler* stray = RegionHandler::Create(RegionHandler::RegionTypeTag::HotRegion, room->GetNode());
    stray->SetInfoProviderOnly(true);
    Start();

    EXPECT_EQ(fridge->GetClickRegion(false)->GetNode().Name(), "click");
    // Under the pointer the ordinary hot region switched itself off.
    EXPECT_FALSE(hotNode->ActiveSelf());
    EXPECT_EQ(fridge->GetHotRegion(true), hot);
    EXPECT_TRUE(info->GetNode().ActiveSelf());
    EXPECT_EQ(fridge->GetInfoRegion(false), info);
    EXPECT_FALSE(stray->GetNode().ActiveSelf());
    EXPECT_EQ(regionNode->Layer(), engine.LayerIndex("ClickRegion"));

    play.ClickAt(at(3.5f, 2.5f));
    // The hover is told before the click, so the logic knows the target when the click arrives.
    EXPECT_EQ(logic.calls, (std::vector<std::string>{"entity kit/fridge", "click"}));
    logic.calls.clear();
    play.ClickAt(at(8, 5));
    // Over bare floor the entity is cleared first, then the room is named, then the click follows.
    EXPECT_EQ(logic.calls, (std::vector<std::string>{"entity none", "room kit", "click"}));

    // A switched-off entity lets the click through to the floor.
    logic.calls.clear();
    fridge->SetIsInteractible(false);
    // The region refuses the point although its node is still active: interactibility is asked at
    // the moment of the test, so no node has to be switched.
    EXPECT_FALSE(fridge->GetClickRegion(false)->IsInsideRegion({3.5f, 2.5f}));
    EXPECT_TRUE(fridge->IsInteractible());  // its regions still stand on active nodes
    play.ClickAt(at(3.5f, 2.5f));
    EXPECT_EQ(logic.calls, (std::vector<std::string>{"entity none", "room kit", "click"}));
}

TEST_F(WorldPlay, ARoomsFloorBecomesOneTriggerBoxPerRectangle) {
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    AddEntity<Item>(&room->GetNode(), "kit/fridge");
    // Positions and sizes turn into centres: a rectangle at 100 with a width of 200 has its centre
    // at 200, and a height of 50 puts it at 25.
    room->RoomRegions().push_back(RoomRegion({100, 0}, {200, 50}));
    room->RoomRegions().push_back(RoomRegion({0, 0}, {100, 50}));
    room->RoomRegions().back().isWall = true;
    room->RoomRegions().push_back(RoomRegion({300, 0}, {50, 50}));
    Start();

    auto* region = room->GetNode().GetComponentInChildren<RoomClickRegion>(true);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->OwnerRoom(), room);
    EXPECT_EQ(region->GetNode().Name(), "RoomClickRegions");
    EXPECT_EQ(room->GetNode().Children()[0].get(), &region->GetNode());
    EXPECT_EQ(region->GetNode().LocalPosition(), (Vec3{0, 0, 0.1f}));
    EXPECT_EQ(region->GetNode().Layer(), engine.LayerIndex("ClickRegion"));
    auto boxes = region->GetNode().GetComponents<Engine::BoxCollider2D>();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0]->Size(), (Vec2{200, 50}));
    EXPECT_EQ(boxes[0]->Offset(), (Vec2{200, 25}));
    for (auto* box : boxes) EXPECT_TRUE(box->IsTrigger());
    // Walls get a box too; the material is what tells them apart from floor.
    ASSERT_NE(boxes[1]->Material(), nullptr);
    EXPECT_EQ(boxes[1]->Material()->name, "WallRegionTag");
    EXPECT_NE(boxes[0]->Material(), boxes[1]->Material());
    EXPECT_NE(boxes[2]->Material(), boxes[1]->Material());

    // Asked again, the room keeps the region it has, and its boxes.
    EXPECT_EQ(RoomClickRegion::Create(room, false), region);
    // Create can be repeated: it returns the existing region and adds no boxes, so there are three
    // and not six. A null room gives null.
    EXPECT_EQ(region->GetNode().GetComponents<Engine::BoxCollider2D>().size(), 3u);
    EXPECT_EQ(RoomClickRegion::Create(nullptr, true), nullptr);
}

TEST_F(WorldPlay, UnderAControllerHotRegionsStayAndClickRegionsGo) {
    logic.pointer = false;
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    auto* sofa = AddEntity<Item>(&room->GetNode(), "kit/sofa", {5, 1, 0});
    Engine::Node* click = sofa->GetNode().CreateChild("click");
    click->AddComponent<Engine::BoxCollider2D>()->SetTrigger(true);
    click->AddComponent<ClickRegion>();
    RegionHandler* region = RegionHandler::Create(RegionHandler::RegionTypeTag::HotRegion, sofa->GetNode());
    region->AddBoxCollider2D({0, 0}, {2, 1}, true);
    Engine::Node* hot = &region->GetNode();
    RegionHandler* info = RegionHandler::Create(RegionHandler::RegionTypeTag::HotRegion, sofa->GetNode());
    info->SetInfoProviderOnly(true);
    Start();
    EXPECT_FALSE(click->ActiveSelf());
    EXPECT_TRUE(hot->ActiveSelf());
    EXPECT_TRUE(info->GetNode().ActiveSelf());
    // The room's floor takes no clicks either.
    EXPECT_EQ(room->GetNode().GetComponentInChildren<RoomClickRegion>(true), nullptr);
    EXPECT_EQ(hot->Layer(), engine.LayerIndex("HotRegion"));
    EXPECT_EQ(room->HotRegions().size(), 2u);
    // The logic's hot-entity test: the player stands in the sofa's hot region.
    using Tag = RegionHandler::RegionTypeTag;
    // The box is centred on the sofa at (5, 1) and covers 4 to 6 by 0.5 to 1.5: (5.5, 1.2) is in
    // it, (8, 1.2) is not.
    EXPECT_EQ(room->GetRegionEntityFromPosition({5.5f, 1.2f, 0}, Tag::HotRegion), sofa);
    EXPECT_EQ(room->GetRegionEntityFromPosition({5.5f, 1.2f, 0}, Tag::ClickRegion), nullptr);
    EXPECT_EQ(room->GetRegionEntityFromPosition({8, 1.2f, 0}, Tag::HotRegion), nullptr);
    // An entity that is switched off for interaction is passed over although its region stays in
    // place.
    sofa->SetIsInteractible(false);
    EXPECT_EQ(room->GetRegionEntityFromPosition({5.5f, 1.2f, 0}, Tag::HotRegion), nullptr);
}

TEST_F(WorldPlay, WhereHotRegionsOverlapTheNearestEntityIsHot) {
    // A microwave standing on a wider table: each is hot where the player stands nearer to it.
    logic.pointer = false;
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    // Widths are centred on x, so the table covers 4.1 to 7.1 and the microwave 4.7 to 5.9.
    auto addHot = [&](std::string name, float x, float width) {
        auto* item = AddEntity<Item>(&room->GetNode(), std::move(name), {x, 1, 0});
        RegionHandler* region =
            RegionHandler::Create(RegionHandler::RegionTypeTag::HotRegion, item->GetNode());
        region->AddBoxCollider2D({0, 0}, {width, 1}, true);
        return item;
    };
    Item* table = addHot("kit/table", 5.6f, 3);
    Item* microwave = addHot("kit/microwave", 5.3f, 1.2f);
    Start();
    using Tag = RegionHandler::RegionTypeTag;
    // All four points lie in the table's region, so being inside does not decide. The distances to
    // microwave and table are 0 and 0.3 at 5.3, 0.3 and 0.6 at 5.0, 0.5 and 0.2 at 5.8. At 4.3 the
    // microwave's region is not hit at all.
    EXPECT_EQ(room->GetRegionEntityFromPosition({5.3f, 1.2f, 0}, Tag::HotRegion), microwave);
    EXPECT_EQ(room->GetRegionEntityFromPosition({5.0f, 1.2f, 0}, Tag::HotRegion), microwave);
    EXPECT_EQ(room->GetRegionEntityFromPosition({5.8f, 1.2f, 0}, Tag::HotRegion), table);
    EXPECT_EQ(room->GetRegionEntityFromPosition({4.3f, 1.2f, 0}, Tag::HotRegion), table);
}

TEST_F(WorldPlay, ThePlayersBodyMovesUnderDirectControl) {
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    Engine::Node* node = room->GetNode().CreateChild("jasko");
    auto* jasko = node->AddComponent<Actor>();
    jasko->SetWorldObjectName("jasko");
    // The brain is there before the movement starts, so direct control is allowed from the
    // beginning and the body exists after Start.
    node->AddComponent<FakeBrain>()->who = "jasko";
    std::vector<std::shared_ptr<EntityAnimation>> anims;
    // The "ms" names are standing and the "mg" names walking animations, numbered by direction.
    // There are none for running.
    for (const char* name : {"ms2", "ms0", "ms1", "ms3", "mg0", "mg1", "mg2", "mg3"})
        anims.push_back(Anim(name, 0.7f, 12));
    jasko->SetAnimSet(Set(anims));
    AddPlayer(jasko);
    auto* movement = node->AddComponent<JaskoMovement>();
    movement->AddMoveSpeed(MoveType::Walk, MoveSpeed("walk", {2, 1}, {0, 0}, 3, 0.7f));
    movement->AddMoveSpeed(MoveType::Idle, MoveSpeed("idle", {0, 0}, {0, 0}, 0, 1));
    Start();

    Engine::RigidBody2D* body = movement->RigidBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GravityScale(), 0);
    EXPECT_EQ(movement->GetActiveMoveType(), MoveType::Idle);
    // No running animations: no run set, and the type stays.
    EXPECT_FALSE(movement->SetActiveMoveType(MoveType::Run));
    EXPECT_EQ(movement->GetActiveMoveType(), MoveType::Idle);

    movement->SetIsDirectMoveActive(true);
    float x0 = node->Position().x;
    // The vector counts for one step, so it has to be given anew before the next frame.
    for (int i = 0; i < 30; ++i) {
        movement->UpdateDirectMoveVector({0.2f, 0});
        EXPECT_EQ(movement->CurrentMoveVector(), (Vec2{0.2f, 0}));
        engine.RunFrame();
    }
    EXPECT_EQ(movement->GetActiveMoveType(), MoveType::Walk);
    EXPECT_EQ(jasko->CurrentAnimName(), "mg1");
    EXPECT_EQ(logic.moveVector, (Vec2{0.2f, 0}));
    // The stick sets the direction only: half a second at the walk's full 2 units a second.
    EXPECT_NEAR(node->Position().x - x0, 1.0f, 0.1f);
    EXPECT_NEAR(node->Position().y, 0, 1e-4f);
    EXPECT_NEAR(body->Velocity().x, 2, 1e-4f);

    // Without a new vector the player stops at the next step.
    Frames(3);
    EXPECT_NEAR(body->Velocity().x, 0, 1e-4f);
    // A zero vector ends the walk: the type goes back to Idle and he stands in the direction he
    // last walked, "ms1" for right.
    movement->UpdateDirectMoveVector({0, 0});
    EXPECT_EQ(movement->GetActiveMoveType(), MoveType::Idle);
    EXPECT_EQ(jasko->CurrentAnimName(), "ms1");

    // Turned to face something while he stands, still walking as a walk of the logic left him, he
    // only turns: the stick alone walks him.
    movement->SetActiveMoveType(MoveType::Walk);
    const float x1 = node->Position().x;
    movement->SetActiveMoveDir(MoveDir::Left);
    Frames(10);
    EXPECT_NEAR(node->Position().x, x1, 1e-3f);
    EXPECT_EQ(movement->GetActiveMoveDir(), MoveDir::Left);
}

TEST_F(WorldPlay, DirectControlGetsItsBodyLateAndKeepsToTheWalkPath) {
    // As the level builds him: the movement made before the brain allows direct control.
    LevelRoom* room = AddRoom("anc", {10, 0, 0});
    // The path is relative to the room at x = 10, so in the world it runs from 11 to 14 at a
    // height of 0.5, and the player starts at 13.
    room->SetRoomRelativePath(SimplePath({1, 0.5f, 0}, {4, 0.5f, 0}));
    Engine::Node* node = room->GetNode().CreateChild("jasko");
    node->SetLocalPosition({3, 0.5f, 0});
    auto* jasko = node->AddComponent<Actor>();
    jasko->SetWorldObjectName("jasko");
    std::vector<std::shared_ptr<EntityAnimation>> anims;
    for (const char* name : {"ms2", "ms0", "ms1", "ms3", "mg0", "mg1", "mg2", "mg3"})
        anims.push_back(Anim(name, 0.7f, 12));
    jasko->SetAnimSet(Set(anims));
    AddPlayer(jasko);
    auto* movement = node->AddComponent<JaskoMovement>();
    movement->AddMoveSpeed(MoveType::Walk, MoveSpeed("walk", {2, 1}, {0, 0}, 3, 0.7f));
    movement->AddMoveSpeed(MoveType::Idle, MoveSpeed("idle", {0, 0}, {0, 0}, 0, 1));
    // An unnamed brain forbids direct movement, so Start makes no body. Once the brain is named,
    // switching direct movement on creates it.
    auto* brain = node->AddComponent<FakeBrain>();
    Start();
    EXPECT_EQ(movement->RigidBody(), nullptr);
    brain->who = "jasko";

    movement->SetIsDirectMoveActive(true);
    ASSERT_NE(movement->RigidBody(), nullptr);
    // A second of walking right: he stops at the path's end; pushed up, he stays on its line.
    for (int i = 0; i < 60; ++i) {
        movement->UpdateDirectMoveVector({1, 0});
        engine.RunFrame();
    }
    // A second at 2 units would carry him to 15; the path's end holds him at 14, give or take a
    // thousandth.
    EXPECT_GT(node->Position().x, 13.8f);
    EXPECT_LE(node->Position().x, 14.0f + 1e-3f);
    for (int i = 0; i < 20; ++i) {
        movement->UpdateDirectMoveVector({0, 1});
        engine.RunFrame();
    }
    // The path is level, so a push straight up has nothing to act along.
    EXPECT_NEAR(node->Position().y, 0.5f, 1e-3f);
    // And walks back the other way.
    for (int i = 0; i < 30; ++i) {
        movement->UpdateDirectMoveVector({-1, 0});
        engine.RunFrame();
    }
    EXPECT_LT(node->Position().x, 13.3f);
    // Direct control taken away in mid-walk (a walk of the logic's, being caught): his body keeps no
    // speed of its own, and he stays where the logic puts him.
    movement->SetIsDirectMoveActive(false);
    // The new place lies off the path, which starts at 11. Without direct control he is neither
    // pulled back onto it nor carried on by leftover speed.
    node->SetPosition({10, 0.5f, 0});
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    EXPECT_NEAR(node->Position().x, 10, 1e-3f);
}

TEST_F(WorldPlay, TheNeighbourFallsBackToWalkingAndMissingSpeedsAreNamed) {
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    Engine::Node* node = room->GetNode().CreateChild("neighbor");
    auto* neighbor = node->AddComponent<Actor>();
    neighbor->SetWorldObjectName("neighbor");
    std::vector<std::shared_ptr<EntityAnimation>> anims;
    for (const char* name : {"ms2", "ms0", "ms1", "ms3", "mg0", "mg1", "mg2", "mg3"})
        anims.push_back(Anim(name, 0.7f, 12));
    neighbor->SetAnimSet(Set(anims));
    AddPlayer(neighbor);
    auto* movement = node->AddComponent<NeighborMovement>();
    // Idle is the one type given a speed, so the walk below is animated but has none.
    movement->AddMoveSpeed(MoveType::Idle, MoveSpeed("idle", {0, 0}, {0, 0}, 0, 1));
    Start();

    EXPECT_EQ(movement->GetActiveMoveType(), MoveType::Idle);
    EXPECT_TRUE(movement->HasAnimSet(MoveType::Walk));
    EXPECT_FALSE(movement->HasAnimSet(MoveType::CarryPie));
    EXPECT_FALSE(movement->SetActiveMoveType(MoveType::CarryPie));
    ASSERT_NE(movement->GetAnimSet(MoveType::Walk), nullptr);
    // Start has no set of its own and borrows the walking one; the substitution is logged with
    // both names.
    EXPECT_EQ(movement->GetAnimSet(MoveType::Start), movement->GetAnimSet(MoveType::Walk));
    EXPECT_TRUE(Logged("NeighborMovement: fallback 'Walk' used for unassigned movetype Start"));

    // Walking is drawn but has no speed: the type changes, the speed is none and the gap is named.
    EXPECT_TRUE(movement->SetActiveMoveType(MoveType::Walk));
    EXPECT_EQ(movement->GetActiveMoveType(), MoveType::Walk);
    EXPECT_EQ(movement->ActiveMoveSpeed(), nullptr);
    EXPECT_TRUE(Logged("neighbor.GetMoveSpeed():  no speed assigned  for movetype 'Walk'"));
    // Undefined is accepted with true but changes nothing: Walk stays.
    EXPECT_TRUE(movement->SetActiveMoveType(MoveType::Undefined));
    EXPECT_EQ(movement->GetActiveMoveType(), MoveType::Walk);

    movement->SetActiveMoveDir(MoveDir::UpLeft);
    EXPECT_EQ(movement->GetActiveMoveDir(), MoveDir::UpLeft);
    // Turning sets the move vector to the facing direction although no speed is assigned;
    // SetVelocityZero clears the vector.
    EXPECT_EQ(movement->CurrentMoveVector(), movement->Facing());
    movement->SetVelocityZero();
    EXPECT_EQ(movement->CurrentMoveVector(), (Vec2{0, 0}));
}

TEST_F(WorldPlay, TheCollisionHandlerFollowsItsActorAndNamesTheHotRegionItTouches) {
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    auto* sofa = AddEntity<Item>(&room->GetNode(), "kit/sofa", {5, 0, 0});
    RegionHandler* hot = RegionHandler::Create(RegionHandler::RegionTypeTag::HotRegion, sofa->GetNode());
    Engine::BoxCollider2D* hotBox = hot->AddBoxCollider2D({0, 0}, {2, 1}, true);
    // This collider has no region handler, so touching it leaves TriggeredRegion null and adds
    // nothing to the events heard.
    auto* wall = room->GetNode().CreateChild("wall")->AddComponent<Engine::BoxCollider2D>();
    auto* jasko = AddEntity<Actor>(&room->GetNode(), "jasko");
    auto* handler = jasko->GetNode().AddComponent<ActorCollisionHandler>();
    Engine::Node* lost = room->GetNode().CreateChild("lost");
    lost->AddComponent<ActorCollisionHandler>();
    logic.pointer = false;
    Start();
    EXPECT_TRUE(Logged("ActorCollisionHandler: not attached to an Actor Entity, disabling..."));
    // The handler needs an actor beside it. Without one it logs the reason and disables itself at
    // the start.
    EXPECT_FALSE(lost->GetComponent<ActorCollisionHandler>()->Enabled());

    std::vector<std::string> heard;
    handler->OnHotRegionEnter.Add(this, 1, [&](ActorCollisionHandler*, RegionHandler* r) {
        heard.push_back("enter " + r->Entity()->GetLogicName());
    });
    handler->OnHotRegionExit.Add(this, 1, [&](ActorCollisionHandler*, RegionHandler* r) {
        heard.push_back("exit " + r->Entity()->GetLogicName());
    });
    // The trigger callbacks are called by hand, so the outcome does not hang on physics steps or
    // on where the boxes lie.
    handler->OnTriggerEnter2D(*wall);
    EXPECT_EQ(handler->TriggeredRegion(), nullptr);
    handler->OnTriggerEnter2D(*hotBox);
    EXPECT_EQ(handler->TriggeredRegion(), hot);
    handler->OnTriggerExit2D(*hotBox);
    EXPECT_EQ(handler->TriggeredRegion(), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter kit/sofa", "exit kit/sofa"}));

    // Hidden, the handler rests, and wakes when he comes out; its disabled state keeps listening.
    jasko->SetIsHidden(true);
    EXPECT_FALSE(handler->Enabled());
    jasko->SetIsHidden(false);
    EXPECT_TRUE(handler->Enabled());

    handler->SetCollideWithRoomBounds(false);
    EXPECT_FALSE(handler->CollideWithRoomBounds());
    handler->SetCollideWithRoomBounds(true);
    EXPECT_TRUE(handler->CollideWithRoomBounds());
}

TEST_F(WorldPlay, TheSorterRemembersTheAuthoredOrderPastTwoCharacters) {
    LevelRoom* room = AddRoom("kit", {0, 0, 0});
    auto addDrawn = [&](GameEntity* entity, Engine::Rect bounds, int order) {
        Engine::Node* sprite = entity->GetNode().CreateChild("sprite");
        auto* drawable = sprite->AddComponent<BoxDrawable>();
        drawable->bounds = bounds;
        drawable->SetSortingOrder(order);
        sprite->AddComponent<SpriteAnimPlayer>();
        return drawable;
    };
    auto* sofa = AddEntity<Item>(&room->GetNode(), "kit/sofa", {0, 0, 0});
    BoxDrawable* sofaSprite = addDrawn(sofa, {0, 0, 4, 2}, 2);
    sofa->GetNode().AddComponent<DynamicSpriteSorter>();
    std::vector<BoxDrawable*> characters;
    for (auto [name, order] : {std::pair{"neighbor", 5}, std::pair{"jasko", 7}}) {
        auto* actor = AddEntity<Actor>(&room->GetNode(), name, {1, 1, 0});
        actor->GetNode().AddComponent<FakeBrain>()->who = name;
        characters.push_back(addDrawn(actor, {1, 1, 1, 2}, order));
    }
    Start();
    auto* sorter = sofa->GetNode().GetComponent<DynamicSpriteSorter>();
    // The sofa is authored at 2. The characters at 5 and 7 overlap it and stand higher, at y = 1
    // against 0, so it has to be drawn in front of both: 7 + 1 = 8.
    sorter->CheckOverlap();
    EXPECT_EQ(sofaSprite->SortingOrder(), 8);
    // The characters walk away: the sofa goes back to its authored order, not the one raised in between.
    for (BoxDrawable* c : characters) c->bounds = {10, 0, 1, 2};
    // The characters' nodes have not moved; their bounds have, and these are what the sorter
    // compares. A value remembered after raising the sofa over the neighbour would be above 5
    // instead of 2.
    sorter->CheckOverlap();
    EXPECT_EQ(sofaSprite->SortingOrder(), 2);
}

// --- descriptions in two languages

std::string Table(std::initializer_list<std::pair<const char*, const char*>> entries) {
    // Keys and values go into the XML as they are, without escaping, so the entries must not
    // contain characters such as & or <.
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>";
    xml += "<resheader name=\"version\"><value>2.0</value></resheader>";
    for (auto& [key, value] : entries)
        xml += std::string("<data name=\"") + key + "\"><value>" + value + "</value></data>";
    return xml + "</root>";
}

// The level's tuning record, as the logic puts it on the root's object.
class ItemsOfLevel : public Engine::Component, public ILevelItems {
  public:
    // Filled by the test before Start. The list is handed out by reference and the items are
    // shared, so a localised name shows up on the test's own pointer.
    std::vector<std::shared_ptr<InventoryItem>> items;
    const std::vector<std::shared_ptr<InventoryItem>>& InventoryItems() const override { return items; }
};

TEST_F(WorldPlay, ALevelWithoutItemsSaysSo) {
    Start();
    EXPECT_TRUE(Logged("LevelRoot 'level_sofa': no InventoryItems  assigned..."));
}

TEST_F(WorldPlay, DescriptionsFollowTheLanguage) {
    namespace fs = std::filesystem;
    using Localization::LanguageManager;
    // The process id in the folder's name keeps test runs side by side from sharing files.
    fs::path root = fs::temp_directory_path() / ("brakk-world-text-" + std::to_string(::getpid()));
    fs::create_directories(root / "text");
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(root / "text" / (name + ".xml")) << text;
    };
    write("AvailableCultures",
          "<LexivoCultureInfoCollection><cultureInfos>"
          "<CultureInfo><languageCode>en</languageCode><englishName>English</englishName>"
          "<nativeName>English</nativeName><isRightToLeft>false</isRightToLeft></CultureInfo>"
          "<CultureInfo><languageCode>de</languageCode><englishName>German</englishName>"
          "<nativeName>Deutsch</nativeName><isRightToLeft>false</isRightToLeft></CultureInfo>"
          "</cultureInfos></LexivoCultureInfoCollection>");
    // A key joins the level's name in capitals or GENERIC, then the field, then the logic name.
    // The generic entry serves where the level has none of its own, as for the fridge's
    // description here.
    write("Language.en", Table({{"LEVEL_SOFA|NAME|kit/fridge", "Fridge"},
                                {"GENERIC|DESCRIPTION|kit/fridge", "Cold inside."},
                                {"LEVEL_SOFA|TITLE", "Sofa Day"},
                                {"LEVEL_SOFA|NAME|floor", "Floor"},
                                {"LEVEL_SOFA|NAME|egg", "Egg"}}));
    // German lacks the description altogether and has the egg just as a generic entry, so the
    // switch covers a missing text and a change of source.
    write("Language.de", Table({{"LEVEL_SOFA|NAME|kit/fridge", "Kühlschrank"},
                                {"LEVEL_SOFA|TITLE", "Sofatag"},
                                {"LEVEL_SOFA|NAME|floor", "Boden"},
                                {"GENERIC|NAME|egg", "Ei"}}));
    // The roots are set before this test asks for the manager, as that is where the language files
    // lie.
    Localization::TextResources::SetRoots({root});
    LanguageManager* manager = LanguageManager::Instance();
    ASSERT_NE(manager, nullptr);

    levelNode->AddComponent<DescriptionHandler>()->SetDescription(DescriptionRecord("level_sofa"));
    LevelRoom* anc = AddRoom("anc", {0, 0, 0});
    auto* fridge = AddEntity<Item>(&anc->GetNode(), "kit/fridge");
    // At the start the authored name "fridge" gives way to "Fridge" from the table, and the logic
    // name "authored" to the entity's own.
    fridge->SetDescription(DescriptionRecord("authored", "fridge", "", "", "", ""));
    AddEntity<Floor>(&anc->GetNode(), "floor");
    auto* items = levelNode->AddComponent<ItemsOfLevel>();
    auto egg = std::make_shared<InventoryItem>();
    egg->Initialize("egg", "an egg", "", nullptr, nullptr, nullptr);
    items->items.push_back(egg);
    Start();
    EXPECT_FALSE(Logged("no InventoryItems"));

    int changes = 0;
    fridge->GetNode().GetComponent<DescriptionHandler>()->OnDescriptionChanged.Add(
        this, 1, [&](DescriptionHandler*) { ++changes; });
    EXPECT_EQ(fridge->Description()->LogicName(), "kit/fridge");
    EXPECT_EQ(fridge->PrettyName(), "Fridge");
    EXPECT_EQ(fridge->DescriptionName(), "Cold inside.");  // from the generic entry
    EXPECT_EQ(level->Description()->LevelTitle(), "Sofa Day");
    EXPECT_EQ(anc->FloorPrettyName(), "Floor");
    EXPECT_EQ(egg->PrettyName(), "Egg");

    manager->ChangeLanguage("de");
    EXPECT_EQ(fridge->PrettyName(), "Kühlschrank");
    EXPECT_EQ(fridge->DescriptionName(), "Cold inside.");  // no German entry: the text stays
    EXPECT_EQ(level->Description()->LevelTitle(), "Sofatag");
    EXPECT_EQ(anc->FloorPrettyName(), "Boden");
    EXPECT_EQ(egg->PrettyName(), "Ei");
    EXPECT_EQ(egg->RuntimeDescription() != nullptr, true);
    // Name and description were looked up together, yet the handler reports the language switch
    // once.
    EXPECT_EQ(changes, 1);
    // A change event for the language already shown changes nothing.
    fridge->GetNode().GetComponent<DescriptionHandler>()->HandleLanguageChanged(*manager);
    EXPECT_EQ(changes, 1);

    // The text roots are set through a static call and the manager is a shared instance, so both
    // are cleared for the tests that follow; the manager goes first, while its files still exist.
    engine.DestroyImmediate(&manager->GetNode());
    Localization::TextResources::SetRoots({});
    fs::remove_all(root);
}

}  // namespace
}  // namespace Brakk::Game

namespace Brakk::Game {
namespace {

// Content as a level's files carry it: an animation set whose clips come from a prop's clip file, and a
// description set written as a map.
TEST(WorldContent, PropClipsAndKeyedAssetsLoadFromContent) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("brakk-world-content-" + std::to_string(::getpid()));
    fs::create_directories(root / "props" / "fridge");
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(root / name) << text;
    };
    // The two squares lie side by side and are addressed by their ids, as file#id.
    write("props/fridge.svg",
          "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 200 100\" width=\"200\" height=\"100\">"
          "<rect id=\"closed\" x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#fff\"/>"
          "<rect id=\"open\" x=\"100\" y=\"0\" width=\"100\" height=\"100\" fill=\"#ccc\"/></svg>");
    // Two frames at 4 a second last 0.5 seconds, and the sound on frame 1 falls at 1 / 4 = 0.25.
    write("props/fridge/anims.yaml",
          "open: {frames: [props/fridge.svg#closed, props/fridge.svg#open], fps: 4, sounds: {1: "
          "audio/sfx/door.ogg}}\n");
    // The set refers to a clip inside another file, again by the name after #, so loading it pulls
    // in the clip file and the drawing.
    write("props/fridge.yaml",
          "class: Brakk.Game.EntityAnimSet\n"
          "animations:\n"
          "  - {name: open, clip: \"props/fridge/anims.yaml#open\", size: [1, 1], spriteKeyframeCount: 2}\n");
    write("props/texts.yaml",
          "class: Brakk.Game.DescriptionSet\n"
          "descriptions:\n"
          "  Fridge: {logicName: fridge, prettyName: Fridge}\n");

    Engine::EngineOptions options{.virtualClock = true};
    // The content folder is part of the options and is set before the engine is built, so this
    // test needs an engine of its own and not the fixture's.
    options.paths.SetContentFolder(root);
    Engine::Engine engine{options};
    engine.GetLog().SetEcho(false);
    // The class names in the YAML files are resolved through what is registered here, so
    // registration comes before the first Load.
    Engine::RegisterRenderClasses(engine);
    Engine::RegisterAnimClasses(engine);
    auto* database = engine.AddService(std::make_unique<Engine::AssetDatabase>(engine));
    RegisterWorldTypes(engine.GetRegistry());

    auto set = database->Load<EntityAnimSet>("props/fridge.yaml");
    ASSERT_NE(set, nullptr);
    EntityAnimation* open = set->GetAnimByName("OPEN");
    ASSERT_NE(open, nullptr);
    // The animation holds its clip by a base type; a clip of another kind would give null here and
    // stop the test.
    auto clip = std::dynamic_pointer_cast<const SpriteClip>(open->AnimClip());
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    ASSERT_EQ(clip->Frames().size(), 2u);
    // Frame 0 lasts until 0.25, so 0.1 and 0.3 fall on different sprites.
    EXPECT_NE(clip->SpriteAt(0.3f), clip->SpriteAt(0.1f));
    EXPECT_TRUE(open->HasSoundTriggers());
    EXPECT_FLOAT_EQ(open->GetSoundTriggers().at(0).time, 0.25f);

    auto texts = database->Load<DescriptionSet>("props/texts.yaml");
    ASSERT_NE(texts, nullptr);
    ASSERT_NE(texts->GetDescriptionByName("FRIDGE"), nullptr);
    EXPECT_EQ(texts->GetDescriptionByName("fridge")->PrettyName(), "Fridge");
    // An owner's copy is its own.
    auto copy = Core::ExtendedSO::CreateInstance(texts);
    // A shallow copy would share its records, and the new name "Cooler" would show up in the
    // loaded set too.
    copy->GetDescriptionByName("fridge")->SetPrettyName("Cooler");
    EXPECT_EQ(texts->GetDescriptionByName("fridge")->PrettyName(), "Fridge");
    EXPECT_EQ(copy->Template(), texts);
    fs::remove_all(root);
}

}  // namespace
}  // namespace Brakk::Game
