// The house levels as the loader builds them from their files, photographed for looking at: every room
// of each level furnished, and each trick as it is set up and as it goes off (its wind-up, its hit and
// its aftermath), into PNGs under the build folder (levels/).

#include "app/GameSetup.h"
#include "logic/brains/ActorBrain.h"
#include "logic/combinations/CombinationHandler.h"
#include "logic/commands/Commands.h"
#include "logic/controller/LogicController.h"
#include "logic/jobs/RoomChangeJobs.h"
#include "logic/score/LevelData.h"
#include "logic/scripts/BrainScriptBase.h"
#include "world/entities/Anchor.h"
#include "world/entities/EntityKinds.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"
#include "world/movement/ActorMovement.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Yaml.h"
#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Application.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace Brakk::Game {
namespace {

namespace fs = std::filesystem;
using Engine::Vec2;

// Both roots come from macros that the build defines, so the tests find their content and write
// their pictures whatever folder they are started from. The pictures' folder need not exist
// beforehand, because Shoot creates it before it saves.
const fs::path kContent = fs::path(BRAKK_SOURCE_DIR) / "content";
const fs::path kShots = fs::path(BRAKK_BINARY_DIR) / "levels";

// Each room's rectangle [left, bottom, width, height], as the level built it from its map.
std::map<std::string, std::array<float, 4>> RoomsOf(LevelRoot* level) {
    // Keyed by room name, so two rooms of one name would leave just the later one. The left and
    // bottom edges are the node's local position. PhotographLevel mixes them with world positions
    // of entities and the camera, which holds as long as the nodes above a room add no offset of
    // their own.
    std::map<std::string, std::array<float, 4>> rooms;
    for (LevelRoom* room : level->Rooms()) {
        Engine::Vec3 at = room->GetNode().LocalPosition();
        rooms[room->RoomName()] = {at.x, at.y, room->Size().x, room->Size().y};
    }
    return rooms;
}

// One running game without a window, owned for the length of a test. The order of use is fixed:
// construct it, check Ready, Load a level, then Run, Look and Shoot in any mixture. Look needs the
// camera that Load creates, and GetLogic returns null until Load has got as far as making the
// controller. A test that wants a fresh level builds a new stage instead of loading twice.
class LevelStage {
  public:
    LevelStage() {
        // The process id keeps test processes that run side by side out of each other's data
        // folder. Stages within one process share the path, which works because they live one
        // after the other and the destructor clears the folder before the next one is built.
        mData = fs::temp_directory_path() / ("brakk-level-shots-" + std::to_string(::getpid()));
        Engine::ApplicationOptions options;
        options.offscreen = true;
        // The picture's shape is repeated further down as 1280 / 720 and as the margin 5.4, which
        // is the half width for a half height of 3 (3 * 1280 / 720 = 5.33) rounded up a little.
        // Another size here with a different shape would need those places changed too, or rooms
        // would be framed past their ends.
        options.width = 1280;
        options.height = 720;
        options.contentFolder = kContent;
        options.dataFolder = mData;
        options.registerClasses = [](Engine::Engine& engine) { RegisterGame(engine); };
        std::string error;
        mApp = Engine::Application::Create(options, error);
        // GoogleTest's ASSERT macros return from the function they stand in and cannot be used in
        // a constructor. The failure is therefore recorded with EXPECT, along with the reason the
        // application gave, and each test follows up with ASSERT_TRUE(stage.Ready()) to stop
        // before it touches a null application.
        EXPECT_TRUE(mApp) << error;
        if (!mApp) return;
        Engine::Engine& engine = mApp->GetEngine();
        engine.GetLog().SetEchoLevel(Engine::LogLevel::Warning);
        // Only the shots are drawn: the runs in between read the game's state, and drawing every frame
        // would cost most of their time.
        if (Engine::Renderer* renderer = mApp->GetRenderer()) renderer->SetFrameDrawing(false);
    }
    ~LevelStage() {
        // The application goes first, while its data folder still exists: destroyed after
        // remove_all, or by the ordinary member destruction that follows this body, it would still
        // be running on a folder that has been deleted under it.
        mApp.reset();
        fs::remove_all(mData);
    }
    bool Ready() const { return mApp != nullptr; }
    Logic::LogicController* GetLogic() const { return mLogic; }
    Engine::Renderer* GetRenderer() { return mApp->GetRenderer(); }
    // Advances the game by whole frames of `step` seconds, which must be above zero or the loop
    // has no end. Run(1.0 / 30, 1.0 / 30) is exactly one frame, which the tests that sample a
    // state per frame depend on. Over longer spans the sum of the steps is subject to rounding, so
    // a second at 1/30 may come out one frame longer than thirty.
    void Run(double seconds, double step) {
        for (double t = 0; t < seconds; t += step) mApp->Frame(step);
    }
    Engine::Engine& GetEngine() { return mApp->GetEngine(); }

    // Loads the level as the game does and starts its logic; `still` then stops every character's
    // brain and movement, so that they stand where they are put and play what they are given.
    LevelRoot* Load(const std::string& sceneName, bool still) {
        Engine::Engine& engine = GetEngine();
        // The scene is asked for by name on the next line, so the list that maps names to files
        // has to be read first. A failure here, an unknown scene or a scene without a level root
        // all come back as null, which callers turn into a test failure.
        if (!engine.GetService<Engine::AssetDatabase>()->LoadSceneList()) return nullptr;
        Engine::Scene* scene = engine.Scenes().Load(sceneName, Engine::LoadMode::Single);
        if (!scene) return nullptr;
        LevelRoot* level = nullptr;
        // Roots that are already marked for destruction are passed over, since a node stays in the
        // list until its destruction is carried out. If several live roots carried a LevelRoot,
        // the last one found would be taken.
        for (const auto& node : scene->Roots())
            if (!node->IsDestroyRequested())
                if (auto* root = node->GetComponent<LevelRoot>()) level = root;
        if (!level) return nullptr;
        // The test brings its own camera: Look moves it over the level's plane and it stays ten
        // units in front of it. It is made the main one so that Shoot's explicit Draw shows what
        // Look has framed.
        Engine::Node* cameraNode = engine.CreateNode("Camera");
        cameraNode->SetLocalPosition({0, 0, -10});
        mCamera = cameraNode->AddComponent<Engine::Camera>();
        mCamera->SetMain(true);
        mCamera->SetBackground(Engine::Color::FromRgba8(0x2b, 0x21, 0x35));
        // The start-up goes in steps that depend on each other: the controller is created, one
        // frame passes so that the fresh nodes and components get their first update, then the
        // level is handed to it and the logic set going. mLogic is stored before that frame, so
        // GetLogic gives the same controller that the level is initialized with.
        auto* logic = engine.CreateNode("Master")->AddComponent<Logic::LogicController>();
        mLogic = logic;
        mApp->Frame(1.0 / 60);
        logic->InitializeLevel(level);
        logic->StartLogic();
        // Half a second of game time lets the level settle before a test looks at it. With `still`
        // set, brains and movements run during this half second as well and are stopped after it,
        // so the characters have already taken their starting places and poses.
        for (int i = 0; i < 30; ++i) mApp->Frame(1.0 / 60);
        if (still) {
            // The `true` takes in components on inactive nodes as well. That matters for
            // characters who wait switched off as somebody's twin, such as shop/chef_blind:
            // switched on later for a picture, they must not start acting on their own.
            for (auto* brain : level->GetNode().GetComponentsInChildren<Logic::ActorBrain>(true))
                brain->SetEnabled(false);
            for (auto* movement : level->GetNode().GetComponentsInChildren<ActorMovementBase>(true))
                movement->SetEnabled(false);
        }
        return level;
    }

    // Centres the view on a point and sets half its height in world units; the width follows from
    // the picture's shape. Look({30, 3}, 3) shows heights 0 to 6 and about 24.7 to 35.3 across. It
    // must come after a successful Load, which sets mCamera.
    void Look(Vec2 centre, float halfHeight) {
        mCamera->GetNode().SetLocalPosition({centre.x, centre.y, -10});
        mCamera->SetOrthographicSize(halfHeight);
    }

    // Taking a picture moves the game on: `frames` steps of 1/60 s pass before it is drawn, so
    // that a camera or pose just set has taken effect. PhotographLevel uses this to reach a given
    // moment of an animation, and the routine tests pass 1 so that their pictures cost the least
    // game time.
    void Shoot(const std::string& name, int frames = 2) {
        for (int i = 0; i < frames; ++i) mApp->Frame(1.0 / 60);
        fs::create_directories(kShots);
        Engine::Renderer* renderer = mApp->GetRenderer();
        // Drawing per frame was switched off in the constructor, so without this explicit Draw the
        // screenshot would not hold the current view. A picture that cannot be saved is recorded
        // as a failure, but the test goes on to its next shots.
        renderer->Draw(GetEngine());
        EXPECT_TRUE(renderer->SaveScreenshot(kShots / (name + ".png")));
    }

  private:
    fs::path mData;
    std::unique_ptr<Engine::Application> mApp;
    // Like mLogic, a plain pointer to a component owned by the engine's scene. It is null until
    // Load has created it and must not be used once mApp is gone.
    Engine::Camera* mCamera = nullptr;
    Logic::LogicController* mLogic = nullptr;
};

// Looks through the level's whole tree, switched-off nodes included, and returns the first
// component of type T whose world name matches, or null. Reaching inactive ones is essential: a
// rigged twin has to be found before it is switched on, and an object taken out of the world has
// to be found to check that it is gone. It walks the tree on each call, so loops that ask often
// keep the pointer or, like NeighborState, ask the controller.
template <class T>
T* Find(LevelRoot* level, std::string_view name) {
    for (T* e : level->GetNode().GetComponentsInChildren<T>(true))
        if (Engine::NameEquals(e->WorldObjectName(), name)) return e;
    return nullptr;
}

// One moment of a trick: who plays which animation at which object, and the seconds into it to show.
struct Moment {
    // Middle part of the picture's file name and the trace printed with a failure. It has to be
    // unique within a level, because two moments of the same label would write to the same files.
    std::string label;
    std::string intact;  // the object switched out for its twin (none: nothing switched)
    std::string object;  // the object acted on, whose anchor the actor stands at
    // World name of the character who plays the animation. The same name picks the anchor at the
    // object, so neighbour and Jasko can stand at different spots of one thing.
    std::string actor;
    std::string anim;
    // Seconds from the start of the animation, in ascending order, one picture for each. They are
    // numbered from 1; number 0 is an extra picture taken one frame after the animation is first
    // given.
    std::vector<float> at;
};

// Switches the nodes directly instead of going through the logic controller, which is enough for a
// picture of a level whose brains stand still. The twin is switched on even when `intact` is
// empty, so naming an object in a moment also brings back one that an earlier moment had switched
// off. Names that are not found are passed over here; PhotographLevel has already checked the
// object.
void Switch(LevelRoot* level, const std::string& intact, const std::string& twin) {
    if (!intact.empty())
        if (auto* a = Find<GameEntity>(level, intact)) a->GetNode().SetActive(false);
    if (auto* b = Find<GameEntity>(level, twin)) b->GetNode().SetActive(true);
}

// Works on a single stage from start to end: first the rooms as the level starts, then the moments
// in the order given. What Switch does is not undone between moments, so the order of a list is
// part of its meaning. Labels of setups come before the row that swaps the object, and a later row
// may lean on a swap made earlier. A name that cannot be found ends the whole series at that
// moment.
void PhotographLevel(const std::string& scene, const std::string& shortName,
                     const std::vector<Moment>& moments) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load(scene, true);
    ASSERT_NE(level, nullptr);
    auto rooms = RoomsOf(level);
    // Each room at the size it is played at, its height filling the picture: the left end and the
    // right end.
    for (LevelRoom* room : level->Rooms()) {
        auto r = rooms[room->RoomName()];
        // The half width that goes with the room's half height in a picture of this shape. For a
        // room 6 high from x = 25 to 56 it is 3 * 1280 / 720 = 5.33, so the left picture is
        // centred at 30.33 and the right one at 50.67, and each ends flush with the room's wall.
        const float half = r[3] / 2, halfWidth = half * 1280 / 720;
        stage.Look({r[0] + halfWidth, r[1] + half}, half);
        stage.Shoot(shortName + "-" + room->RoomName() + "-left");
        stage.Look({r[0] + r[2] - halfWidth, r[1] + half}, half);
        stage.Shoot(shortName + "-" + room->RoomName() + "-right");
    }
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.label);
        auto* target = Find<GameEntity>(level, m.object);
        auto* actor = Find<Actor>(level, m.actor);
        // Needs both before anything is moved: the object gives the place and the room, the
        // character the pose. The lookup comes before Switch, which works because Find also
        // returns objects that are still switched off.
        ASSERT_TRUE(target && actor);
        Switch(level, m.intact, m.object);
        // While the neighbour walks into a trick, Jasko is out of the picture, as he would be in hiding.
        if (m.actor != "jasko")
            if (auto* jasko = Find<Actor>(level, "jasko"))
                jasko->SetPosition(target->Position() + Engine::Vec3{-100, 0, 0});
        // The object's own position is the fallback; an anchor made for this character wins over
        // it. Without the anchor he would stand on the object's origin, which need not be where
        // the animation was drawn to meet it.
        Engine::Vec3 at = target->Position();
        if (Anchor* anchor = target->GetAnchorByTargetName(m.actor)) at = anchor->Position();
        at.z = actor->Position().z;  // stays in the characters' depth
        actor->SetPosition(at);
        // A character may have no set of animations at all, hence the check before the lookup by
        // name. Both cases end in the same assertion, which prints the animation's name beside the
        // moment's label.
        auto* anim = actor->AnimSet() ? actor->AnimSet()->GetAnimByName(m.anim) : nullptr;
        ASSERT_NE(anim, nullptr) << m.anim;
        std::string roomName = target->CurrentRoom() ? target->CurrentRoom()->RoomName() : "";
        auto r = rooms[roomName];
        float half = r[3] / 2;
        // Follows the character but keeps the picture inside the room. In a room 6 high from 25 to
        // 56, someone at x = 26 is shown with the view centred at 30.33, not 26. std::clamp needs
        // its lower bound to be no larger than the upper one, so the room has to be at least as
        // wide as the picture.
        float x = std::clamp(at.x, r[0] + half * 1280 / 720, r[0] + r[2] - half * 1280 / 720);
        stage.Look({x, r[1] + half}, half);
        // Played from its start and run on to each moment, as the game runs it.
        // The first animation a character is given after standing still is taken over by the one he
        // stood with on the next frame; the second holds.
        actor->PlayAnim(anim);
        stage.Shoot(shortName + "-" + m.label + "-0", 1);
        actor->PlayAnim(anim);
        float played = 0;
        for (std::size_t i = 0; i < m.at.size(); ++i) {
            // Turns the next moment into whole frames of 1/60 s counted from the last picture,
            // with at least one frame between two pictures. For {0.02, 0.45, 0.8} that gives 1, 26
            // and 21 frames: `played` holds the time really run (1/60 after the first), so the
            // rounding of one step is made up in the next and the last picture falls at 48 frames,
            // exactly 0.8 s.
            int frames = std::max(1, static_cast<int>(std::lround((m.at[i] - played) * 60)));
            played += static_cast<float>(frames) / 60;
            stage.Shoot(shortName + "-" + m.label + "-" + std::to_string(i + 1), frames);
        }
    }
}

}  // namespace
}  // namespace Brakk::Game

namespace Brakk::Game {
namespace {

// Each trick: Jasko setting it up, then the neighbour walking into it, the hit and the aftermath.
TEST(LevelShots, PeepRoomByRoomAndTrickByTrick) {
    // The rows build on each other. The glue row leaves the glued binoculars on show, and the next
    // row switches them off to leave a bare window; the antenna's anger and repair name no intact
    // object because the antenna row has already made the swap. Its 12 rows give 31 pictures, 12
    // opening ones and 19 timed, on top of two for each room.
    PhotographLevel(
        "level_peep", "peep",
        {{"fartbag-setup", "", "lir/sofa", "jasko", "tuck_low", {0.4f, 0.9f}},
         {"fartbag", "lir/sofa", "lir/sofa_fartbag", "neighbor", "fart_jump", {0.04f, 0.3f, 1.5f}},
         {"glue-setup", "", "kit/binoculars", "jasko", "glue", {0.7f}},
         {"glue", "kit/binoculars", "kit/binoculars_glue", "neighbor", "peep_glue", {0.5f, 1.4f, 2.6f}},
         {"nobinoculars", "kit/binoculars_glue", "kit/window", "neighbor", "peep_hands", {0.3f, 1.4f}},
         {"antenna-setup", "", "lir/tv", "jasko", "twist_high", {0.6f}},
         {"antenna", "lir/tv", "lir/twistedantenna", "neighbor", "discover3", {0.2f, 0.8f}},
         {"antenna-anger", "", "lir/twistedantenna", "neighbor", "anger", {0.5f}},
         {"antenna-repair", "", "lir/twistedantenna", "neighbor", "repair", {1.0f}},
         {"microwave-setup", "", "kit/microwave", "jasko", "put_egg", {0.6f}},
         {"microwave", "kit/microwave", "kit/microwavedirty", "neighbor", "anger", {0.5f}},
         {"microwave-clean", "", "kit/microwavedirty", "neighbor", "clean", {1.0f}}});
}

// The damaged buffet is switched in by the flirting row, before it falls, so that the crash and
// Mirelle's moment after it find it in place. The open railing likewise stays open for the last
// row, which shows him back at the entry.
TEST(LevelShots, AboardRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_aboard", "aboard",
        {{"cap-setup", "", "topleft/captncap", "jasko", "foam_cap", {0.6f}},
         {"cap", "topleft/captncap", "topleft/captncap_manip", "neighbor", "put_cap_foam", {0.3f, 1.2f}},
         {"buffet-setup", "", "topleft/buffet", "jasko", "unbolt", {0.8f}},
         {"buffet-flirt", "topleft/buffet", "topleft/buffet_damaged", "neighbor", "flirt", {1.0f}},
         {"buffet", "", "topleft/buffet_damaged", "neighbor", "buffet_crash", {0.3f, 1.0f}},
         {"buffet-mirelle", "", "topleft/buffet_damaged", "mirelle", "spaghetti", {0.4f}},
         {"soap-setup", "", "topright/waterpuddle", "jasko", "drop_soap", {0.6f}},
         {"soap", "topright/waterpuddle", "topright/soappuddle", "neighbor", "soap_crash", {0.2f, 1.2f}},
         {"overboard",
          "topright/reling",
          "topright/reling_open",
          "neighbor",
          "soap_overboard",
          {0.5f, 1.2f, 1.8f}},
         {"overboard-back", "", "entry", "neighbor", "wheeze", {0.8f}}});
}

// The captain's moment at bridge/steering_captain comes before the wheel row, which switches that
// object off for its rigged twin. The parakeet is a character whose name carries its room, and it
// plays at the pillar rather than at an object of its own.
TEST(LevelShots, PanicRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_panic", "panic",
        {{"bouquet-setup", "", "topleft/bouquet", "jasko", "pour", {0.6f}},
         {"bouquet", "topleft/bouquet", "topleft/bouquet_manip", "neighbor", "give", {0.5f}},
         {"bouquet-mirelle", "", "topleft/bouquet_manip", "mirelle", "flowers", {0.6f}},
         {"bucket", "bottomleft/shipshower", "bottomleft/shipshower_guarded", "neighbor", "peep", {0.6f}},
         {"pistol",
          "bottomleft/pistol",
          "bottomleft/pistol_manip",
          "neighbor",
          "shoot_backfire",
          {0.4f, 1.2f}},
         {"gulls", "bottomright/hatch_open", "bottomright/hatch_open_manip", "neighbor", "pecked", {0.8f}},
         {"fish", "bottomright/hatch_open", "bottomright/hatch_closed_manip", "neighbor", "splashed", {0.5f}},
         {"grog", "", "bridge/steering_captain", "captain", "keel_over", {0.6f, 2.0f}},
         {"glass-setup", "", "bridge/glass", "jasko", "wash", {0.8f}},
         {"parakeet", "", "topleft/pillar", "topleft/parakeet", "flyout_bonk", {0.3f, 1.2f}},
         {"mother", "", "bottomright/reling", "mother", "kneebends", {0.8f}},
         {"wheel",
          "bridge/steering_captain",
          "bridge/steering_manip",
          "neighbor",
          "steer_panic",
          {0.6f, 1.8f}}});
}

// The throne goes through its stages as a chain, empty to half to full, each row switching off
// what the one before it showed. Moving one of these rows would leave two stages of the throne
// drawn on top of each other.
TEST(LevelShots, ActionRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_action", "action",
        {{"throne", "", "topright/hands", "neighbor", "throne_sit", {1.0f}},
         {"throne-setup", "", "topright/throne_empty", "jasko", "put_gem", {0.6f}},
         {"throne-miss",
          "topright/throne_empty",
          "topright/throne_half",
          "neighbor",
          "throne_miss",
          {0.4f, 1.2f}},
         {"throne-hit",
          "topright/throne_half",
          "topright/throne_full",
          "neighbor",
          "throne_hit",
          {0.5f, 1.4f}},
         {"whip", "", "midright/whip", "neighbor", "whip_crack", {0.4f}},
         {"whip-setup", "", "midright/whip", "jasko", "knot_elastic", {0.6f}},
         {"whip-snap", "midright/whip", "midright/whip_manip", "neighbor", "whip_snapback", {0.4f, 1.2f}},
         {"whip-spikes", "midright/spikes", "midright/spikes_open", "neighbor", "whip_spikes", {0.5f, 1.6f}},
         {"cigar-setup", "", "midleft/cigars", "jasko", "tuck_banger", {0.6f}},
         {"cigar", "midleft/cigars", "midleft/cigars_manip", "neighbor", "cigar_boom", {0.4f, 1.0f, 2.0f}},
         {"redbull-setup", "", "midleft/bank", "jasko", "spread_cape", {0.6f}},
         {"redbull", "midleft/bank", "midleft/bank_manip", "neighbor", "bull_tossed", {0.3f, 1.2f, 2.0f}},
         {"bullride", "", "bottomleft/bullride", "neighbor", "ride_bull", {1.0f}},
         {"bullride-thrown",
          "bottomleft/bullride",
          "bottomleft/bullride_manip",
          "neighbor",
          "ride_bull_thrown",
          {0.4f, 1.2f, 2.0f}},
         {"parrot-setup", "", "bottomright/parrot", "jasko", "feed_parrot", {0.6f}},
         {"dive", "", "bottomright/cliff", "neighbor", "dive", {0.5f, 1.5f}},
         {"droppings", "", "bottomright/cliff", "neighbor", "slip_dive", {0.4f, 1.4f}},
         {"boat", "bottomright/rent_a_boat", "bottomright/boat", "neighbor", "boat_crash", {0.5f, 1.4f}},
         {"mother-bull", "", "midleft/red_bull", "mother", "pat_bull", {1.0f}},
         {"mother-idol", "", "midright/statue_hideout", "mother", "admire_idol", {1.0f}}});
}

// The plant is a chain of three, from carnivore to carnivore_big to carnivore_bigmanip, so those
// rows keep their order. Three rows share one mechanical ride or the water with different players:
// the pose changes while the object stays the same, so they need no intact object.
TEST(LevelShots, EatenRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_eaten", "eaten",
        {{"wall", "", "midleft/limberwall", "neighbor", "climb_wall", {1.2f}},
         {"bull", "midleft/bull", "midleft/bull_manip", "neighbor", "wall_crash", {0.3f, 1.2f}},
         {"tub", "", "midleft/washingtub", "neighbor", "wash_face", {1.0f}},
         {"ink", "midleft/washingtub", "midleft/washingtub_manip", "neighbor", "wash_ink", {0.6f, 1.6f}},
         {"plant", "", "topright/carnivore", "neighbor", "tickle_plant", {0.8f}},
         {"plant-bite",
          "topright/carnivore",
          "topright/carnivore_big",
          "neighbor",
          "plant_bite",
          {0.4f, 1.2f}},
         {"plant-hot",
          "topright/carnivore_big",
          "topright/carnivore_bigmanip",
          "neighbor",
          "plant_bite_hot",
          {0.5f, 1.4f}},
         {"tortilla", "", "bottomright/tortilla", "neighbor", "eat_tortilla", {0.8f}},
         {"tortilla-hot",
          "bottomright/tortilla",
          "bottomright/tortilla_sharp_tequila",
          "neighbor",
          "eat_tortilla_firewater",
          {0.6f, 1.4f, 2.2f}},
         {"boat", "", "bottomright/picnic", "mirelle", "board_boat", {0.8f}},
         {"sinking", "", "bottomright/water", "neighbor", "sink_splash", {0.4f, 1.2f}},
         {"pinata", "", "bottomleft/pinata", "neighbor", "whack_pinata", {0.6f}},
         {"bees",
          "bottomleft/pinata",
          "bottomleft/pinata_manip",
          "neighbor",
          "whack_pinata_bees",
          {0.5f, 1.6f}},
         {"ride", "", "bottomleft/bullride_mirelle", "mirelle", "ride_bull", {1.0f}},
         {"rodeo", "", "bottomleft/bullride_mirelle", "mirelle", "ride_bull_thrown", {0.4f, 1.2f}},
         {"workout", "", "bottomright/water", "mirelle", "mirelle_workout", {1.0f}},
         {"mother-flowers", "", "topright/flowers", "mother", "smell_flowers", {1.0f}}});
}

// The cabin and the four quarters; each trick set up and going off, the beatings and the phone's two
// endings included.
TEST(LevelShots, OverboardRoomByRoomAndTrickByTrick) {
    // Where the setup takes a thing away or changes it at once, as with the sign, the telephone,
    // the dog, the handbag and the bonbons, Jasko is photographed at the twin itself. The drifting
    // boat is a chain in which the rigged boat is switched off for the ladder he climbs back by.
    PhotographLevel(
        "level_overboard", "overboard",
        {{"prawns-setup", "", "topleft/dish", "jasko", "pour", {0.6f}},
         {"prawns", "topleft/dish", "topleft/dish_manip", "neighbor", "eat_prawns_oil", {0.4f, 1.6f}},
         {"signs-setup", "topleft/wcsign", "topleft/wcsign_manip", "jasko", "take_high", {0.6f}},
         {"ladies", "", "topleft/wcright", "neighbor", "puke", {0.5f, 1.2f}},
         {"ladies-mirelle", "", "topleft/wcright", "mirelle", "scold", {0.5f}},
         {"hook-setup", "", "topleft/rod", "jasko", "tuck_low", {0.6f}},
         {"hook", "topleft/rod", "topleft/rod_manip", "neighbor", "cast_hooked", {0.3f, 1.2f}},
         {"drift-setup", "", "bottomleft/boat", "jasko", "snip", {0.6f}},
         {"drift", "bottomleft/boat", "bottomleft/boat_manip", "neighbor", "board_boat", {0.5f, 1.2f}},
         {"drift-back", "bottomleft/boat_manip", "bottomleft/ladder", "neighbor", "climb_out_wet", {0.6f}},
         {"vest", "bottomleft/lifevest", "bottomleft/lifevest_manip", "neighbor", "vest_chili", {0.4f, 1.6f}},
         {"mask", "bottomright/diving", "bottomright/diving_manip", "neighbor", "mask_black", {0.4f, 1.6f}},
         {"phone-setup", "topleft/phone", "topleft/phone_manip", "jasko", "take_high", {0.6f}},
         {"phone", "", "cabin/phone", "neighbor", "phone_call", {0.8f}},
         {"dog", "fifi", "fifi_manip", "jasko", "give_bone", {0.6f}},
         {"handbag", "topright/handbag_guarded", "topright/handbag", "jasko", "take_low", {0.5f}},
         {"granny", "", "kid", "mother", "shout", {0.5f}},
         {"bonbons", "kid", "kid_manip", "jasko", "give_bone", {0.6f}},
         {"toycars", "", "cabin/phone", "neighbor", "phone_crash", {0.4f, 1.2f}}});
}

// The generator is swapped in the repair row, which therefore stands before the shock on the
// stage: by then the rigged generator is in the level, though the zapped singer is photographed at
// the stage and his row names no swap.
TEST(LevelShots, OccupiedRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_occupied", "occupied",
        {{"stage", "", "wallright/stage", "neighbor", "sing", {1.0f}},
         {"generator-setup", "", "wallright/generator", "jasko", "pour", {0.6f}},
         {"generator-repair",
          "wallright/generator",
          "wallright/generator_manip",
          "neighbor",
          "repair",
          {0.8f}},
         {"generator", "", "wallright/stage", "neighbor", "sing_zapped", {0.3f, 1.2f, 2.2f}},
         {"generator-mirelle", "", "wallright/stage", "mirelle", "scold", {0.5f}},
         {"melons-setup", "", "wallleft/melons", "jasko", "pull", {0.6f}},
         {"melons", "wallleft/melons", "wallleft/melons_manip", "neighbor", "melon_avalanche", {0.5f, 1.4f}},
         {"chili-setup", "", "groundleft/toiletpaper", "jasko", "pour", {0.6f}},
         {"chili",
          "groundleft/toiletpaper",
          "groundleft/chilipaper",
          "neighbor",
          "privy_chili",
          {0.4f, 1.2f}},
         {"rice-setup", "", "groundleft/ricechute", "jasko", "pull", {0.6f}},
         {"rice",
          "groundleft/ricechute",
          "groundleft/ricechute_manip",
          "neighbor",
          "privy_rice",
          {0.4f, 1.4f}},
         {"bike-setup", "", "groundleft/bike", "jasko", "unbolt", {0.8f}},
         {"bike", "groundleft/bike", "groundleft/bike_manip", "neighbor", "ride_bike_crash", {0.3f, 1.2f}}});
}

// Two chains run through this list: the awning open, closed and then with its pole, and the sand
// castle whole, with the crayfish and then in ruins. The trunk's water bucket has no intact
// counterpart; naming it as the object is enough to switch it on.
TEST(LevelShots, DarlingRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_darling", "darling",
        {{"spring-setup", "", "pool/divingboard", "jasko", "take_low", {0.5f}},
         {"lap", "pool/divingboard", "pool/divingboard_spring", "neighbor", "dive_spring", {0.3f, 0.9f}},
         {"lap-landing", "pool/awning", "pool/awning_closed", "neighbor", "land_lap", {0.3f, 1.0f}},
         {"awning", "pool/awning_closed", "pool/awning_pole", "neighbor", "awning_crash", {0.3f, 1.0f}},
         {"keeper-drunk", "", "bar/keeper", "bar/keeper", "drink_whiskey", {0.5f, 2.0f}},
         {"whiskey", "bar/bucket_guarded", "bar/bucket_bar", "neighbor", "order_drink_drunken", {0.5f, 1.6f}},
         {"trunk", "", "bar/bucket_water", "neighbor", "soaked", {0.2f, 0.9f}},
         {"conch",
          "beachright/shell",
          "beachright/shell_crayfish",
          "neighbor",
          "offer_shell_crayfish",
          {0.6f, 1.3f}},
         {"toe",
          "beachleft/sandcastle",
          "beachleft/sandcastle_crayfish",
          "neighbor",
          "castle_pinched",
          {0.3f, 1.2f}},
         {"ruin",
          "beachleft/sandcastle_crayfish",
          "beachleft/sandcastle_destroyed",
          "neighbor",
          "castle_fall",
          {0.6f}},
         {"ruin-mirelle", "", "beachleft/sandcastle_destroyed", "mirelle", "lift_throw", {0.6f}},
         {"billboard", "", "beachleft/bill", "neighbor", "hit_billboard", {0.8f}},
         {"urchins", "beachleft/mat", "beachleft/mat_hedgehog", "neighbor", "lie_urchin", {0.4f}}});
}

// The shark's row switches beachleft/sub off, and the kid's dive two rows later brings it back
// simply by naming it as the object. In the crying row the kid is both object and actor, so his
// own position serves as the place to stand.
TEST(LevelShots, CovertRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_covert", "covert",
        {{"crayfish-setup", "", "beachright/mat_hn", "jasko", "tuck_crayfish", {0.6f}},
         {"crayfish",
          "beachright/mat_hn",
          "beachright/mat_hn_guarded_manip",
          "neighbor",
          "mat_pinched",
          {0.3f, 1.0f}},
         {"rake-setup", "", "pond/rake", "jasko", "lay_rake", {0.6f}},
         {"rake", "pond/rake", "pond/rake_ground", "neighbor", "rake_whack", {0.2f, 0.8f}},
         {"rakeweed",
          "pond/rake_ground",
          "pond/rake_ground_weed",
          "neighbor",
          "rake_weed_slip",
          {0.4f, 1.2f}},
         {"sea", "", "beachright/theocean", "neighbor", "waitsea", {0.5f}},
         {"shark-toss", "beachleft/sub", "beachleft/shark_guarded", "mirelle", "toss_toy", {0.5f}},
         {"shark", "beachright/theocean", "beachright/theocean_shark", "neighbor", "seeshark", {0.4f, 1.4f}},
         {"kid-dive", "", "beachleft/sub", "kid", "dive", {0.6f, 1.2f}},
         {"kid-cry", "", "kid", "kid", "cry", {0.5f}},
         {"bridge-setup", "", "pond/bridge", "jasko", "saw_low", {0.8f}},
         {"bridge", "pond/bridge", "pond/bridge_damaged", "neighbor", "bridge_fall", {0.3f, 1.0f}},
         {"eel", "pond/pond", "pond/pond_eel", "neighbor", "eel_zapped", {0.3f, 1.2f}}});
}

// In the row named "blind" the twin is the actor too: Switch turns shop/chef off and
// shop/chef_blind on before the animation is given. The tyre and the slicing after it name no
// intact object and count on the blind chef having stayed.
TEST(LevelShots, TarvoRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_tarvo", "tarvo",
        {{"talk", "", "beachright/mat", "neighbor", "talk", {0.6f}},
         {"rally", "beachright/pingpong", "beachright/pingpong_guarded", "mirelle", "rally", {0.5f}},
         {"pingpong", "", "beachright/pingpong_guarded", "neighbor", "play_pingpong", {1.0f}},
         {"egg-setup", "", "beachright/pingpong", "jasko", "put_egg", {0.6f}},
         {"egg",
          "beachright/pingpong_guarded",
          "beachright/pingpong_egg_guarded",
          "neighbor",
          "play_egg",
          {0.4f, 1.2f}},
         {"ski-setup", "", "beachleft/waterski", "jasko", "fit_nail", {0.7f}},
         {"ski", "beachleft/waterski", "beachleft/waterski_guarded", "neighbor", "skiing", {1.0f, 2.4f}},
         {"ski-carry", "", "beachleft/waterski_guarded", "neighbor", "skiwalk1", {0.5f}},
         {"ski-nailed",
          "beachleft/waterski_guarded",
          "beachleft/waterski_nailed_guarded",
          "neighbor",
          "skiing_nailed",
          {0.3f, 1.5f}},
         {"ski-pant", "", "beachleft/waterski_nailed_guarded", "neighbor", "pant", {0.6f}},
         {"chef-slice", "", "shop/chef", "shop/chef", "slice", {1.0f}},
         {"chef-eel", "", "shop/chef", "neighbor", "eat_eel", {1.0f}},
         {"glasses-off", "", "shop/glasses_guarded", "shop/chef", "glasses_off", {0.6f}},
         {"tube-setup", "", "shop/counter", "jasko", "tuck_low", {0.5f}},
         {"tube", "", "shop/tube", "shop/chef", "snatch_tyre", {0.5f}},
         {"snatched", "", "shop/chef", "neighbor", "tyre_snatched", {0.4f}},
         {"blind", "shop/chef", "shop/chef_blind", "shop/chef_blind", "search", {0.5f, 1.5f}},
         {"blind-slice", "", "shop/chef_blind", "shop/chef_blind", "slice_tyre", {1.0f}},
         {"tyre", "", "shop/chef_blind", "neighbor", "eat_tyre", {0.6f, 1.6f}},
         {"rope-setup", "", "beachleft/firework", "jasko", "knot_hose", {0.8f}},
         {"rocket", "", "beachleft/firework", "neighbor", "light_rocket", {1.0f}},
         {"rocket-crash", "", "beachleft/firework", "neighbor", "rocket_crash", {0.3f, 1.2f}},
         {"lion-setup", "", "beachleft/sandlion", "jasko", "stuff_low", {0.6f}},
         {"lion", "", "beachleft/sandlion", "neighbor", "kick", {0.5f}},
         {"kid-build", "", "beachleft/sandlion", "kid", "build", {1.0f}},
         {"lion-iron",
          "beachleft/sandlion",
          "beachleft/sandlion_iron",
          "neighbor",
          "kick_post",
          {0.4f, 1.2f}},
         {"kid-laugh", "", "beachleft/sandlion_iron", "kid", "laugh", {0.5f}}});
}

// The chef beside the others of the cove, with and without his glasses.
TEST(LevelShots, TarvoTheChefBesideTheKidAndMirelle) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load("level_tarvo", true);
    ASSERT_NE(level, nullptr);
    auto* chef = Find<Actor>(level, "shop/chef");
    auto* blind = Find<Actor>(level, "shop/chef_blind");
    auto* kid = Find<Actor>(level, "kid");
    auto* mirelle = Find<Actor>(level, "mirelle");
    auto* neighbor = Find<Actor>(level, "neighbor");
    ASSERT_TRUE(chef && blind && kid && mirelle && neighbor);
    // Only one of the two chefs belongs to the level at a time, so the blind one is switched on by
    // hand, past the logic controller, to get them both into one picture.
    blind->GetNode().SetActive(true);
    const Engine::Vec3 at = Find<GameEntity>(level, "shop/cabin")->Position();
    // Five places 1.5 apart, from 1.6 to 7.6 right of the cabin. The camera below is centred at
    // 4.6, on the third of them, and a half height of 2 gives a half width of 3.56, so the picture
    // reaches from 1.04 to 8.16 and has everyone in it. Each keeps his own depth and takes the
    // cabin's height as his floor.
    float x = at.x + 1.6f;
    for (Actor* actor : {neighbor, mirelle, kid, chef, blind}) {
        actor->SetPosition({x, at.y, actor->Position().z});
        x += 1.5f;
    }
    stage.Look({at.x + 4.6f, 2.0f}, 2.0f);
    stage.Shoot("tarvo-cast");
}

// The gong bath is photographed before the row that swaps the gong, so it shows the plain one.
// Admiring the jade happens at an object of its own, groundright/jadedummy, while the dive is
// played at the rigged jade.
TEST(LevelShots, GongRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_gong", "gong",
        {{"rickshaw-setup", "", "groundleft/rickshaw", "jasko", "unbolt", {0.8f}},
         {"rickshaw",
          "groundleft/rickshaw",
          "groundleft/rickshaw_manip",
          "neighbor",
          "rickshaw_crash",
          {0.3f, 1.2f}},
         {"headbang-setup", "", "groundleft/headbanging", "jasko", "push", {0.6f}},
         {"headbang",
          "groundleft/headbanging",
          "groundleft/headbanging_manip",
          "neighbor",
          "headbutt_slab",
          {0.4f, 1.2f}},
         {"gong-setup", "", "wallleft/gong", "jasko", "take_high", {0.6f}},
         {"gong-bath", "", "wallleft/gong", "neighbor", "gong_bath", {0.5f}},
         {"gong", "wallleft/gong", "wallleft/gong_manip", "neighbor", "gong_clonked", {0.3f, 1.2f}},
         {"hotdog-setup", "", "wallright/hotdogshop", "jasko", "pour", {0.6f}},
         {"hotdog",
          "wallright/hotdogshop",
          "wallright/hotdogshop_manip",
          "neighbor",
          "eat_hotdog_hot",
          {0.4f, 1.2f}},
         {"jade-setup", "", "groundright/jade", "jasko", "tuck_low", {0.6f}},
         {"jade-admire", "", "groundright/jadedummy", "neighbor", "admire_jade", {1.0f}},
         {"jade", "groundright/jade", "groundright/jade_manip", "neighbor", "dive_jade", {0.5f, 1.4f}},
         {"vase", "groundright/vase", "groundright/vase_manip", "neighbor", "dive_jade_ink", {0.6f, 1.6f}}});
}

// The fakir is object and actor in one, so he spits where he sits. Sitting on the coals follows
// the walk over them and names no intact object, since the walk's row has already put the hot
// coals in place of the cold ones.
TEST(LevelShots, AmbitionRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_ambition", "ambition",
        {{"fakir-spit", "", "fire_fakir/fakir", "fire_fakir/fakir", "spit", {0.9f, 1.3f}},
         {"groove", "fire_fakir/groove", "fire_fakir/groove_fuel", "neighbor", "burnt_groove", {0.4f, 1.2f}},
         {"shoes", "tadj_mahal/shoe_mat_empty", "tadj_mahal/shoe_mat_coal", "neighbor", "hotfoot", {0.6f}},
         {"gully", "tadj_mahal/gully", "tadj_mahal/gully_open", "neighbor", "fall_gully", {0.3f, 1.2f}},
         {"coals", "coal_area/coal", "coal_area/hot_coal", "neighbor", "firewalk_hot", {0.6f, 2.0f}},
         {"coals-sit", "", "coal_area/hot_coal", "neighbor", "sit_coals", {0.6f}},
         {"icecream-setup", "", "bazar/icecream_machine", "jasko", "smear_dung", {0.6f}},
         {"icecream",
          "bazar/icecream_machine",
          "bazar/icecream_machine_dirt",
          "neighbor",
          "eat_icecream_dung",
          {0.5f, 1.4f}},
         {"cow-setup", "", "holy_cow/cow", "jasko", "unbuckle", {0.7f}},
         {"cow", "holy_cow/cow", "holy_cow/cow_open", "neighbor", "ride_cow_fall", {0.4f, 1.4f}}});
}

// The rake goes from bazar/rake_primary to its tipped twin in Jasko's row and from there to the
// ground in the neighbour's, so those two rows cannot change places. Mother's call is taken at the
// dog's first cushion, before the last row moves on to the second.
TEST(LevelShots, CloudsRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_clouds", "clouds",
        {{"fakir-play", "", "amusement/fakir", "amusement/fakir", "play", {0.6f}},
         {"board-float", "", "amusement/platform", "neighbor", "board_float", {0.5f}},
         {"balloon-setup", "", "amusement/fakir", "jasko", "stretch_balloon", {0.5f}},
         {"board", "amusement/fakir", "amusement/fakir_balloon", "neighbor", "board_drop", {0.3f, 0.9f}},
         {"seesaw-setup", "", "amusement/seesaw", "jasko", "wedge_shovel", {0.6f}},
         {"seesaw", "amusement/seesaw", "amusement/seesaw_shovel", "neighbor", "seesaw_flung", {0.4f, 1.4f}},
         {"brush", "", "tadj_mahal/shoe_cleaner", "neighbor", "scrub_soles", {0.6f}},
         {"blades-setup", "", "tadj_mahal/shoe_cleaner", "jasko", "tuck_blades", {0.6f}},
         {"blades",
          "tadj_mahal/shoe_cleaner",
          "tadj_mahal/shoe_cleaner_blades",
          "neighbor",
          "soles_cut",
          {0.4f, 1.4f}},
         {"god", "", "altar/statue", "neighbor", "lift_god", {0.8f}},
         {"snake-setup", "", "altar/statue", "jasko", "slip_snake", {0.5f}},
         {"snake", "altar/statue", "altar/statue_snake", "neighbor", "snake_bite", {0.4f, 1.4f}},
         {"elephant-tease", "", "elephant/elephant", "neighbor", "tease_elephant", {0.6f}},
         {"line-setup", "", "elephant/elephant", "jasko", "tie_line", {0.7f}},
         {"line", "elephant/elephant", "elephant/elephant_line", "neighbor", "tripped_line", {0.4f, 1.4f}},
         {"tap-setup", "", "elephant/tap", "jasko", "wire_tap", {0.8f}},
         {"tap", "elephant/tap", "elephant/tap_electricity", "neighbor", "tap_zapped", {0.4f, 1.2f}},
         {"shoo", "elephant/elephant", "elephant/elephant_gone", "jasko", "shoo_elephant", {0.6f}},
         {"dog-setup", "", "bazar/fifi_primary", "jasko", "lift_dog", {0.5f}},
         {"rake-setup", "bazar/rake_primary", "bazar/rake_secondary", "jasko", "tip_rake", {0.6f}},
         {"rake", "bazar/rake_secondary", "bazar/rake_ground", "neighbor", "rake_smack", {0.3f, 1.2f}},
         {"mother-call", "", "bazar/fifi_primary", "mother", "callneighbor", {0.5f}},
         {"dog-home", "bazar/fifi_primary", "bazar/fifi_secondary", "neighbor", "put_fifi", {0.6f}}});
}

// The cushion is swapped where he picks it up, at the pillows, and goes off at the deck chair, so
// the fart and the beating need no swap of their own. The rubber dart comes after Fifi's flight
// and brings the plain ramp back by naming it as its object.
TEST(LevelShots, ShotRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_shot", "shot",
        {{"fifi-carry", "", "topleft/fifi", "neighbor", "mg1_fifi", {0.4f}},
         {"mother-call", "", "topleft/deckchair", "mother", "callneighbor", {0.5f}},
         {"cushion-setup", "", "topright/pillows", "jasko", "tuck_low", {0.5f}},
         {"cushion-give", "topright/pillows", "topright/pillows_manip", "neighbor", "give_pillow", {0.6f}},
         {"cushion", "", "topleft/deckchair", "mother", "fart", {0.1f, 0.5f, 1.2f}},
         {"cushion-beating", "", "topleft/deckchair", "mother", "fight_stick", {0.5f}},
         {"rabbit-setup", "", "bottomleft/ramp", "jasko", "tuck_rabbit", {0.5f}},
         {"shoot", "", "bottomleft/ramp", "neighbor", "shoot", {0.3f, 1.0f}},
         {"fifi", "bottomleft/ramp", "bottomleft/ramp_manip", "neighbor", "shoot_fifi", {0.5f, 1.2f}},
         {"dart-setup", "", "bottomleft/harpoon", "jasko", "load_dart", {0.6f}},
         {"rubber", "", "bottomleft/ramp", "neighbor", "shoot_rubber", {0.5f, 1.3f}},
         {"dumbbell-setup", "", "bottomright/dumbbell", "jasko", "unbolt", {0.8f}},
         {"dumbbell-flex", "", "bottomright/dumbbell", "neighbor", "flex", {0.6f}},
         {"dumbbell",
          "bottomright/dumbbell",
          "bottomright/dumbbell_manip",
          "neighbor",
          "lift_toes",
          {0.6f, 2.0f}},
         {"dumbbell-laugh", "", "bottomright/dumbbell", "mirelle", "laugh_at", {0.5f}},
         {"honey-setup", "", "topright/dynamitebag", "jasko", "pour", {0.6f}},
         {"fish", "", "topright/reling", "neighbor", "fish", {0.8f, 1.9f}},
         {"dynamite", "", "topright/reling", "neighbor", "explode", {0.4f, 1.5f, 2.3f}}});
}

// Two rows run a swap backwards to put the flat in order for what follows: the laxative row
// switches the broken sofa off for the whole one, and the paper row does the same with the stuffed
// toilet. Their `intact` names the rigged object, which is only what is to be switched off.
TEST(LevelShots, SofaRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_sofa", "sofa",
        {{"sofa-setup", "", "lir/sofa", "jasko", "saw_low", {0.5f, 1.2f}},
         {"sofa", "lir/sofa", "lir/sofa_broken", "neighbor", "crash_through", {0.05f, 0.5f, 1.6f}},
         {"laxative-setup", "", "kit/beer", "jasko", "pour", {0.6f}},
         {"laxative-beer", "kit/beer", "kit/laxativebeer", "neighbor", "sit_beer", {0.8f}},
         {"laxative", "lir/sofa_broken", "lir/sofa", "neighbor", "bellyache", {0.15f, 0.8f}},
         {"laxative-spit", "", "lir/sofa", "neighbor", "spit", {0.45f}},
         {"toilet-setup", "", "toi/toilet", "jasko", "stuff_low", {0.8f}},
         {"toilet", "toi/toilet", "toi/toiletstuffed", "neighbor", "anger", {0.5f}},
         {"toilet-clean", "", "toi/toiletstuffed", "neighbor", "clean_low", {0.8f}},
         {"paper", "toi/toiletstuffed", "toi/toilet", "neighbor", "shit_without_paper", {0.4f, 2.0f}},
         {"nopaper", "", "toi/toilet", "neighbor", "nopaper", {0.5f, 1.5f}}});
}

// The sunbathing row turns the pinned deck chair back into the plain one, so that the bees, which
// come later, find him in a chair without pins. The short time of 0.2 s at the sunshade catches a
// walking or standing pose early on.
TEST(LevelShots, SuntanRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_suntan", "suntan",
        {{"shoebrush-setup", "", "toi/toothbrushset", "jasko", "take_high", {0.5f}},
         {"shoebrush",
          "toi/toothbrushset",
          "toi/shoebrushset",
          "neighbor",
          "brush_black_teeth",
          {0.4f, 1.6f}},
         {"shoebrush-show", "", "toi/shoebrushset", "neighbor", "show_black_teeth", {0.4f}},
         {"soil-setup", "", "kit/coffeebox", "jasko", "pour", {0.6f}},
         {"soil", "kit/coffeebox", "kit/coffeebox_soil", "neighbor", "drink_soil_coffee", {0.7f, 1.6f}},
         {"soil-spit", "", "kit/coffeebox_soil", "neighbor", "spit", {0.45f}},
         {"pins-setup", "", "bal/foldingchair", "jasko", "take_low", {0.6f}},
         {"pins", "bal/foldingchair", "bal/foldingchair_pins", "neighbor", "sit_pins", {0.3f, 0.7f}},
         {"sunbathe", "bal/foldingchair_pins", "bal/foldingchair", "neighbor", "sunbathe", {1.5f}},
         {"sunshade-setup", "", "bal/sunshade", "jasko", "take_high", {0.6f}},
         {"sunshade", "bal/sunshade", "bal/sunshade_closed", "neighbor", "ms2", {0.2f}},
         {"honey", "bal/suncream", "bal/suncream_sweet", "neighbor", "sunbathe_cream_sweet", {0.8f}},
         {"bees", "", "bal/foldingchair", "neighbor", "beeattack", {0.4f, 1.5f}},
         {"weedkiller-setup", "", "bal/ewer", "jasko", "pour", {0.6f}},
         {"water", "", "anc/flower", "neighbor", "water", {0.8f}},
         {"weedkiller", "", "anc/flower", "neighbor", "water_to_death", {0.6f, 1.8f}},
         {"weedkiller-dead", "anc/flower", "anc/deadflower", "neighbor", "shout2", {0.5f}},
         {"banana", "", "kit/bananapeel", "neighbor", "slip1", {0.4f, 1.2f}}});
}

// The plain cream is used by three rows and by Jasko's setup before the foam replaces it, and
// shaving is shown before the aftershave is swapped, so each trick can be compared with the same
// act gone right.
TEST(LevelShots, PieRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_pie", "pie",
        {{"pie", "", "kit/applepie", "neighbor", "take", {0.5f}},
         {"microwave-cook", "", "kit/microwave", "neighbor", "cook", {1.0f}},
         {"cream", "", "kit/whippedcream", "neighbor", "put_cream", {0.5f}},
         {"eat", "", "kit/whippedcream", "neighbor", "eat_pie", {0.5f}},
         {"foam-setup", "", "kit/whippedcream", "jasko", "take", {0.5f}},
         {"foam", "kit/whippedcream", "kit/foamcream", "neighbor", "eat_foam", {0.5f, 1.2f}},
         {"glue-setup", "", "toi/aftershave", "jasko", "glue", {0.6f}},
         {"shave", "", "toi/basin", "neighbor", "shave", {0.8f}},
         {"glue", "toi/aftershave", "toi/aftershave_glue", "neighbor", "shave_glue", {0.5f, 1.6f}},
         {"tonic", "toi/grease", "toi/grease_exchanged", "neighbor", "grow_hair", {0.6f, 1.8f}},
         {"portrait-setup", "", "anc/mum", "jasko", "take_high", {0.5f}},
         {"portrait", "anc/mum", "anc/mum_smeared", "neighbor", "anger", {0.5f}},
         {"portrait-clean", "", "anc/mum_smeared", "neighbor", "clean", {1.0f}},
         {"soap", "", "anc/soap", "neighbor", "slip1", {0.4f, 1.2f}}});
}

// The bed passes through three objects, plain, pinned and slept in, in that order. One row belongs
// to neither neighbour nor Jasko: the character "chili" spits fire at the armchair.
TEST(LevelShots, PigRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_pig", "pig",
        {{"teeth", "", "bed/teeth_empty", "neighbor", "give", {0.5f}},
         {"pins-setup", "", "bed/bed", "jasko", "take_low", {0.6f}},
         {"pins", "bed/bed", "bed/bed_pins", "neighbor", "sit_pins", {0.4f}},
         {"asleep", "bed/bed_pins", "bed/bed_sleep", "jasko", "ms2", {0.5f}},
         {"cactus", "bed/alarmclock", "bed/cactusclock", "jasko", "take", {0.5f}},
         {"tabasco", "bed/teeth_empty", "bed/teeth_tabasco", "neighbor", "spit_fire", {0.5f, 1.2f}},
         {"nitro-setup", "", "kit/babybottle", "jasko", "pour", {0.6f}},
         {"nitro", "", "anc/pig", "neighbor", "bottle_explode", {0.1f, 0.6f, 1.4f}},
         {"feed-pig", "", "anc/pig", "neighbor", "feed_pig", {0.8f}},
         {"pigout", "anc/pig", "anc/pigout", "neighbor", "catch_pig", {0.5f}},
         {"cookie", "kit/cookiebox", "kit/cookiebox_hot", "jasko", "pour", {0.6f}},
         {"dog-fire", "", "lir/armchair", "chili", "spit_fire", {0.4f, 1.0f}},
         {"banana", "", "kit/bananapeel", "neighbor", "slip3", {0.4f, 1.2f}}});
}

TEST(LevelShots, DiyRoomByRoomAndTrickByTrick) {
    // Valves and the fuse change at the moment Jasko touches them, so the setup row makes the swap
    // and he stands at the twin. The main valve goes on, off and fixed in three linked rows. The
    // fuse row puts the whole ladder back in place of the sawn one, since the shock needs him at a
    // ladder that still stands.
    PhotographLevel("level_diy", "diy",
                    {{"wiringplan-setup", "", "lir/stoolkit", "jasko", "tuck_low", {0.4f}},
                     {"wiringplan", "lir/stoolkit", "lir/stoolkit_pain", "neighbor", "take_low", {0.6f}},
                     {"wiringplan-chair", "", "lir/pieces", "neighbor", "zapped", {0.1f, 0.7f}},
                     {"grinder-setup", "", "bal/anglegrinder", "jasko", "twist_high", {0.6f}},
                     {"grinder",
                      "bal/anglegrinder",
                      "bal/anglegrinder_manipulated",
                      "neighbor",
                      "grind_backfire",
                      {0.3f, 1.0f}},
                     {"heater-setup", "bas/heatvalve_off", "bas/heatvalve_on", "jasko", "twist_high", {0.6f}},
                     {"heater", "kit/heater", "kit/heater_hot", "neighbor", "splashed", {0.1f, 0.8f}},
                     {"basin-setup", "bas/valve_on", "bas/valve_off", "jasko", "twist_high", {0.6f}},
                     {"basin", "", "toi/basin_flooded", "neighbor", "splashed", {0.1f, 0.8f}},
                     {"valve-fixed", "bas/valve_off", "bas/valve_fixed", "neighbor", "repair", {0.6f}},
                     {"ladder-setup", "", "wor/ladder", "jasko", "saw_low", {0.6f}},
                     {"ladder", "wor/ladder", "wor/ladder_cut", "neighbor", "fall", {0.2f, 0.7f, 1.4f}},
                     {"fuse-setup", "anc/fuse", "anc/no_fuse", "jasko", "twist_high", {0.6f}},
                     {"fuse", "wor/ladder_cut", "wor/ladder", "neighbor", "zapped", {0.1f, 0.7f}},
                     {"marbles", "", "anc/marbles", "neighbor", "slip1", {0.5f, 1.2f}},
                     {"electrotrap-setup", "", "bas/outlet", "jasko", "tuck_low", {0.5f}},
                     {"electrotrap", "bas/outlet", "bas/electrotrap", "neighbor", "zapped", {0.1f, 0.7f}}});
}

// The football is a character in its own right and plays its own flight as object and actor. Its
// first time of 0.02 s is rounded to a single frame, which catches it just as it comes in. The
// rows with the plain ball come before the one that replaces it by the bowling ball.
TEST(LevelShots, PianoRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_piano", "piano",
        {{"recital", "", "lir/score", "neighbor", "play_piano", {0.5f, 3.0f}},
         {"football", "", "kit/football", "kit/football", "fly_into_kitchen", {0.02f, 0.45f, 0.8f}},
         {"kick", "", "kit/football", "neighbor", "kick", {0.45f}},
         {"kicked", "", "kit/football", "kit/football", "kicked", {0.25f}},
         {"window", "", "kit/window", "neighbor", "shout", {0.5f}},
         {"score-setup", "", "lir/score", "jasko", "pour", {0.6f}},
         {"score", "lir/score", "lir/scoresmeared", "neighbor", "play_piano_offkey", {0.5f, 2.0f}},
         {"bowling-setup", "", "kit/football", "jasko", "take_low", {0.6f}},
         {"bowling", "kit/football", "kit/bowlingball", "neighbor", "kick_bowling", {0.45f, 1.0f}},
         {"bowling-carry", "", "kit/bowlingball", "neighbor", "mgbowling1", {0.3f}},
         {"bowling-throw", "", "kit/window", "neighbor", "throw_bowling", {0.5f}},
         {"flower-setup", "", "anc/flower", "jasko", "tuck_low", {0.6f}},
         {"flower-sniff", "", "anc/flower", "neighbor", "sniff", {0.6f}},
         {"flower", "anc/flower", "anc/stinkflower", "neighbor", "sniff_stink", {0.5f, 1.2f}},
         {"flower-puke", "", "toi/toilet", "neighbor", "puke", {0.5f}},
         {"phone-setup", "", "anc/phone", "jasko", "take", {0.5f}},
         {"phone", "anc/phone", "anc/phoneringing", "neighbor", "phone_call", {0.3f, 1.2f}}});
}

// The cake's mishap is spread over two objects: the rigged candle box is switched in when he takes
// from it, while lighting and explosion are played at the cake. Four pictures follow the
// explosion, from 0.1 s for the flash to 2.3 s for what is left.
TEST(LevelShots, MailRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_mail", "mail",
        {{"cake-setup", "", "kit/candlebox", "jasko", "tuck_banger", {0.8f}},
         {"cake-take", "kit/candlebox", "kit/candlebox_boom", "neighbor", "take", {0.5f}},
         {"cake-light", "", "kit/cake", "neighbor", "light_tnt", {0.6f}},
         {"cake", "", "kit/cake", "neighbor", "celebrate_boom", {0.1f, 0.4f, 1.4f, 2.3f}},
         {"candle", "", "kit/cake", "neighbor", "light_candle_dead", {0.6f, 1.2f}},
         {"celebrate", "", "kit/cake", "neighbor", "celebrate", {0.3f, 1.5f}},
         {"mailtrap-setup", "", "anc/mailbox", "jasko", "set_trap", {0.6f}},
         {"mail", "", "anc/mailbox", "neighbor", "read_mail", {1.2f}},
         {"mailtrap", "anc/mailbox", "anc/mailbox_trap", "neighbor", "take_trap", {0.2f, 0.6f, 1.5f}},
         {"plaster", "", "toi/firstaid", "neighbor", "put_plaster", {1.0f}},
         {"portrait-setup", "", "anc/mum", "jasko", "scribble_high", {0.9f}},
         {"portrait", "anc/mum", "anc/mum_smeared", "neighbor", "anger", {0.5f}},
         {"portrait-clean", "", "anc/mum_smeared", "neighbor", "clean", {1.0f}},
         {"soap-setup", "", "lir/soap", "jasko", "drop_soap", {0.6f}},
         {"soap", "", "lir/soap", "neighbor", "slip1", {0.3f, 0.7f, 1.4f}},
         {"soap-clean", "", "lir/soap", "neighbor", "clean_low", {0.8f}}});
}

// The ironing board goes from bare to laden to burnt, and the clothes rack from empty to hung to
// stained, one row after another. The dove's row at the end names the empty rack, which switches
// it on again as the place for the helper "aux" to fly from.
TEST(LevelShots, LaundryRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_laundry", "laundry",
        {{"wine-setup", "", "bas/washingmachine", "jasko", "pour_wine", {0.7f}},
         {"wine", "bas/washingmachine", "bas/washingmachine_wine", "neighbor", "unload_pink", {0.3f, 1.2f}},
         {"drier-setup", "", "bas/tumbledrier", "jasko", "twist_high", {0.6f}},
         {"drier",
          "bas/tumbledrier",
          "bas/tumbledrier_smashed",
          "neighbor",
          "drier_blast",
          {0.1f, 0.6f, 1.6f}},
         {"electrotrap", "bas/outlet", "bas/electrotrap", "neighbor", "zapped", {0.3f}},
         {"iron", "bed/ironingboard", "bed/ironingboard_clothes", "neighbor", "iron", {1.0f}},
         {"ironing-setup", "", "bed/ironingboard_clothes", "jasko", "press_iron", {0.6f}},
         {"ironing",
          "bed/ironingboard_clothes",
          "bed/ironingboard_burn",
          "neighbor",
          "look_burn",
          {0.5f, 1.4f}},
         {"rack", "bal/noclothes", "bal/clothes", "neighbor", "hang_clothes", {0.7f}},
         {"ketchup-setup", "", "bal/clothes", "jasko", "squirt", {0.7f}},
         {"ketchup", "bal/clothes", "bal/clothes_food", "neighbor", "show_stain", {0.2f, 1.0f}},
         {"fish", "", "wor/aquarium", "neighbor", "feed_fish", {0.8f}},
         {"fishfood", "wor/fishfood", "wor/aquarium", "neighbor", "feed_fish_foam", {0.6f, 1.6f}},
         {"vacuum-setup", "", "lir/vacuum", "jasko", "saw_low", {0.6f}},
         {"vacuum", "lir/carpet", "lir/dirtycarpet", "neighbor", "vacuum_dust", {0.5f}},
         {"vacuum-blast", "lir/vacuum", "lir/vacuum_hole", "neighbor", "vacuum_blast", {0.1f, 0.8f}},
         {"dove", "", "bal/noclothes", "aux", "flyout", {0.3f, 0.8f}}});
}

// The flash names bed/posingspot as both intact and twin. Switch turns it off and on again within
// one call, so it ends up shown and the row reads like the other tricks although nothing is
// replaced.
TEST(LevelShots, ArtRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_art", "art",
        {{"pose", "", "bed/posingspot", "neighbor", "pose", {0.6f}},
         {"flash-setup", "", "bed/camera", "jasko", "pour", {0.6f}},
         {"flash", "bed/posingspot", "bed/posingspot", "neighbor", "pose_blinded", {0.4f, 1.2f}},
         {"chalk", "", "bed/magnesiumbottle", "neighbor", "chalk", {0.6f}},
         {"potter", "", "kit/potterswheel", "neighbor", "potter", {1.0f}},
         {"wheel-setup", "", "kit/potterswheel", "jasko", "unbolt", {0.8f}},
         {"wheel", "kit/potterswheel", "kit/potterswheel_fast", "neighbor", "potter_splat", {0.4f, 1.4f}},
         {"pins-setup", "", "kit/stool", "jasko", "take_low", {0.6f}},
         {"pins", "kit/stool", "kit/stool_pins", "neighbor", "jump_pins", {0.1f, 0.5f}},
         {"sculpt", "", "lir/footstool", "neighbor", "sculpt", {0.35f}},
         {"statue-setup", "", "lir/footstool", "jasko", "take_low", {0.6f}},
         {"statue", "lir/footstool", "lir/footstool_unlocked", "neighbor", "sculpt_fall", {0.3f, 1.0f}},
         {"statue-sigh", "lir/statue", "lir/statue_broken", "neighbor", "sigh", {0.8f}},
         {"paint", "bal/picture_empty", "bal/picture", "neighbor", "paint", {0.8f}},
         {"picture-setup", "", "bal/picture", "jasko", "squirt_mustard", {0.6f}},
         {"picture", "bal/picture", "bal/picture_smeared", "neighbor", "anger", {0.5f}},
         {"dove", "", "bal/doveperch", "aux", "flutter", {0.3f, 0.7f}},
         {"dove-setup", "", "bal/doveperch", "jasko", "saw_low", {0.6f}},
         {"dove-free", "bal/doveperch", "bal/dove_free", "neighbor", "dove_gone", {0.5f, 1.2f}},
         {"banana", "", "kit/bananapeel", "neighbor", "slip1", {0.4f, 1.2f}}});
}

// Exercises that repeat are caught twice within one beat, as the trampoline at 0.12 and 0.25 s,
// which become 7 and 8 frames. Every rigged apparatus follows the same exercise done right, so the
// pair can be laid side by side.
TEST(LevelShots, FitnessRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_fitness", "fitness",
        {{"yoga", "", "lir/mat", "neighbor", "yoga", {0.8f, 1.6f}},
         {"yogabook", "wor/book", "wor/book_replaced", "neighbor", "take_high", {0.5f}},
         {"yogabook-knot", "", "lir/mat", "neighbor", "yoga_knot", {0.4f, 1.0f, 2.4f}},
         {"steroids-setup", "", "wor/fishfood", "jasko", "pour", {0.6f}},
         {"steroids", "wor/fishfood", "wor/fishfood_steroid", "neighbor", "feed_fish_shock", {0.6f, 1.4f}},
         {"bounce", "", "bed/trampoline", "neighbor", "bounce", {0.12f, 0.25f}},
         {"bungee",
          "bed/trampoline",
          "bed/trampoline_elastic",
          "neighbor",
          "bounce_ceiling",
          {0.3f, 0.75f, 1.4f, 2.1f}},
         {"pedal", "", "lir/hometrainer", "neighbor", "pedal", {0.3f, 0.5f}},
         {"tongs",
          "lir/hometrainer",
          "lir/hometrainer_tonged",
          "neighbor",
          "pedal_jammed",
          {0.2f, 0.7f, 1.5f}},
         {"shake", "", "kit/mixer", "neighbor", "drink_shake", {0.9f}},
         {"skate", "", "kit/skate", "neighbor", "skate1", {0.2f, 0.4f}},
         {"skate-fallout", "", "kit/window", "neighbor", "fallout", {0.15f, 0.5f}},
         {"skate-wheeze", "", "anc/inside", "neighbor", "wheeze", {0.8f}},
         {"expander", "", "bas/expander", "neighbor", "pull_expander", {0.8f}},
         {"elastic", "bas/expander", "bas/expander_elastic", "neighbor", "pull_expander_snap", {0.2f, 0.8f}},
         {"lift", "", "bas/barbell", "neighbor", "lift", {0.9f, 1.8f}},
         {"barbell", "bas/barbell", "bas/barbell_sawed", "neighbor", "lift_sawn", {1.3f, 1.8f, 2.6f}},
         {"rope", "", "anc/skippingrope", "neighbor", "skip_rope", {0.3f, 0.45f}},
         {"rope-knot",
          "anc/skippingrope",
          "anc/skippingrope_knotted",
          "neighbor",
          "skip_knotted_rope",
          {0.3f, 0.8f, 1.5f}},
         {"marbles", "", "bed/marbles", "neighbor", "slip1", {0.5f, 1.2f}},
         {"electrotrap", "bas/outlet", "bas/electrotrap", "neighbor", "zapped", {0.1f, 0.7f}}});
}

// The burning grill is switched in by the fire row, and the blast and the untying after it count
// on it staying lit. The fuel goes off at the grill, not at the beer that was rigged, so
// bal/fuelbeer is seen only in the rows at the end.
TEST(LevelShots, BarbecueRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_barbecue", "barbecue",
        {{"steak", "", "kit/meatbowl", "neighbor", "take_steak", {0.5f}},
         {"shoe-setup", "", "kit/meatbowl", "jasko", "put_shoe", {0.6f}},
         {"grill", "", "bal/barbecue", "neighbor", "grill_steak", {0.6f}},
         {"beer", "", "bal/barbecue", "neighbor", "pour_beer", {0.8f}},
         {"fuel-setup", "", "bal/beer", "jasko", "pour_lighterfluid", {0.6f}},
         {"fuel", "", "bal/barbecue", "neighbor", "pour_fuel", {0.1f, 0.6f, 1.5f}},
         {"fire", "bal/barbecue", "bal/barbecue_burn", "neighbor", "spray_extinguisher", {0.8f}},
         {"extinguisher-setup", "", "bed/extinguisher", "jasko", "knot_hose", {0.6f}},
         {"extinguisher", "", "bal/barbecue_burn", "neighbor", "extinguisher_blast", {0.1f, 0.6f, 1.4f}},
         {"untie", "", "bal/barbecue_burn", "neighbor", "untie_hose", {0.8f}},
         {"mist", "", "bal/plant", "neighbor", "mist_plant", {0.6f}},
         {"plant-setup", "", "bal/spray", "jasko", "pour_fertilizer", {0.6f}},
         {"plant-grow", "bal/spray", "bal/growspray", "neighbor", "plant_grows", {0.6f}},
         {"plant", "", "bal/plant", "neighbor", "plant_fight", {0.3f, 1.0f}},
         {"serve", "", "lir/table", "neighbor", "serve", {0.5f}},
         {"eat", "", "lir/table", "neighbor", "eat_steak", {0.6f}},
         {"shoe", "", "lir/table", "neighbor", "eat_shoe", {0.6f, 1.4f}},
         {"shoe-spit", "", "lir/table", "neighbor", "spit_shoe", {0.5f}},
         {"pins-setup", "", "lir/chair", "jasko", "take_low", {0.5f}},
         {"pins", "lir/chair", "lir/chair_pins", "neighbor", "jump_pins", {0.2f, 0.6f}},
         {"vinegar-setup", "", "lir/glass", "jasko", "pour_vinegar", {0.6f}},
         {"wine", "", "lir/glass", "neighbor", "drink_wine", {0.8f}},
         {"vinegar", "lir/glass", "lir/glass_vinegar", "neighbor", "drink_vinegar", {0.6f, 1.4f}},
         {"banana", "", "kit/bananapeel", "neighbor", "slip1", {0.4f, 1.2f}},
         // Each rigged object as the player leaves it, the pigeon at its foot for scale.
         {"shoe-rigged", "kit/meatbowl", "kit/meatbowl_manip", "aux", "peck", {0.2f}},
         {"fuel-rigged", "bal/beer", "bal/fuelbeer", "aux", "peck", {0.2f}},
         {"extinguisher-rigged", "bed/extinguisher", "bed/extinguisher_knotted", "aux", "peck", {0.2f}},
         {"bottle-vinegar", "lir/bottle", "lir/bottle_vinegar", "aux", "peck", {0.2f}}});
}

// Two long chains depend on the order here. The gramophone goes from locked to open to playing to
// nailed; the rifle from empty to loaded, to loaded and plugged, to plugged alone. The sticky hat
// replaces bed/hat for one row, and the ripping row names the plain hat again and so brings it
// back.
TEST(LevelShots, HunterRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_hunter", "hunter",
        {{"polish-setup", "", "kit/polish", "jasko", "swap_polish", {0.6f}},
         {"polish", "", "wor/cups", "neighbor", "polish_cups", {1.0f}},
         {"polish-black", "wor/cups", "wor/cups", "neighbor", "polish_cups_black", {0.6f, 1.6f, 2.4f}},
         {"tobacco-setup", "", "lir/tabacbox", "jasko", "tuck_banger", {0.6f}},
         {"pipe", "", "lir/tabacbox", "neighbor", "smoke_pipe", {1.2f, 2.0f}},
         {"tobacco", "lir/tabacbox", "lir/tabacbox_explosive", "neighbor", "smoke_pipe_banger", {0.3f, 1.2f}},
         {"record", "lir/lockedphono", "lir/phono_open", "neighbor", "put_record", {0.8f, 2.0f}},
         {"playing", "lir/phono_open", "lir/phono_play", "neighbor", "close_lid", {0.5f}},
         {"nail", "lir/phono_play", "lir/phono_nail", "neighbor", "listen_scratch", {0.3f, 1.0f}},
         {"records", "", "lir/records", "neighbor", "search_record", {1.0f}},
         {"gun-setup", "", "bas/gun", "jasko", "load_rifle", {0.5f}},
         {"click", "", "bas/gun", "neighbor", "shoot_click", {1.2f}},
         {"shot", "bas/gun", "bas/gun_loaded", "neighbor", "shoot_ceiling", {0.9f, 1.3f, 1.8f}},
         {"backfire",
          "bas/gun_loaded",
          "bas/gun_loaded_plugged",
          "neighbor",
          "shoot_backfire",
          {1.0f, 1.3f, 2.2f}},
         {"plugged", "bas/gun_loaded_plugged", "bas/gun_plugged", "jasko", "cork_rifle", {0.5f}},
         {"hat-setup", "", "bed/hat", "jasko", "glue_high", {0.6f}},
         {"hat", "bed/hat", "bed/stickyhat", "neighbor", "hat_on", {0.6f}},
         {"medals", "", "bed/medalbox", "neighbor", "wear_medals", {0.5f, 1.4f}},
         {"rat", "bed/medalbox", "bed/medalbox_rat", "neighbor", "rat_dance", {0.4f, 1.5f}},
         {"hat-rip", "", "bed/hat", "neighbor", "hat_rip", {0.8f, 1.5f}},
         {"horn", "", "bal/woodhorn", "neighbor", "blow_horn", {1.0f}},
         {"balloon", "bal/woodhorn", "bal/balloonhorn", "neighbor", "blow_balloon", {1.0f, 2.0f, 2.3f}},
         {"marbles", "", "wor/marbles", "neighbor", "slip1", {0.5f, 1.2f}},
         {"electrotrap", "bas/outlet", "bas/electrotrap", "neighbor", "zapped", {0.1f, 0.7f}}});
}

// The bath is run at the empty tub, which Jasko's row then switches off for the full one, and the
// full one gives way to the tub with the hair in it. Bathing and drying are played at toi/shower,
// so they show whatever tub the rows before have left.
TEST(LevelShots, BathRoomByRoomAndTrickByTrick) {
    PhotographLevel(
        "level_bath", "bath",
        {{"book-setup", "", "lir/book", "jasko", "glue", {0.7f}},
         {"book-read", "", "lir/book", "neighbor", "read_book", {1.0f}},
         {"book", "lir/book", "lir/stickybook", "neighbor", "read_stickybook", {0.3f, 0.8f, 1.8f}},
         {"candy-setup", "", "lir/candy", "jasko", "tuck_bathbomb", {0.7f}},
         {"candy", "lir/candy", "lir/bathcandy", "neighbor", "eat_bathcandy", {0.3f, 1.2f}},
         {"candy-puke", "", "toi/toilet", "neighbor", "puke", {0.5f, 1.2f}},
         {"pudding-setup", "", "kit/milkbottle", "jasko", "pour_foam", {0.7f}},
         {"pudding", "kit/milkbottle", "kit/foambottle", "neighbor", "make_foampudding", {0.6f, 1.4f}},
         {"pudding-foam", "", "kit/foampudding", "neighbor", "clean", {1.0f}},
         {"tub", "", "toi/tub_empty", "neighbor", "run_bath", {1.0f}},
         {"hair-setup", "toi/tub_empty", "toi/tub", "jasko", "drop_hair", {0.6f}},
         {"bathe", "", "toi/shower", "neighbor", "bathe", {1.0f}},
         {"hair", "toi/tub", "toi/tub_hair", "neighbor", "show_hair", {0.3f, 1.2f}},
         {"towel-setup", "", "toi/towel", "jasko", "smear_polish", {0.7f}},
         {"towel-dry", "", "toi/shower", "neighbor", "dry", {1.0f}},
         {"towel", "toi/towel", "toi/dirtytowel", "neighbor", "show_black", {0.3f, 1.2f}}});
}

}  // namespace
}  // namespace Brakk::Game

namespace Brakk::Game {
namespace {

// Left alone, with Jasko waiting in the hall, the neighbour keeps to his routine: from the sofa to the
// kitchen and back, with nothing missing that his script asks for.
void RunRoutine(const std::string& scene) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load(scene, false);
    ASSERT_NE(level, nullptr);
    auto* neighbor = Find<Actor>(level, "neighbor");
    ASSERT_NE(neighbor, nullptr);
    // Taken after the level is loaded, so the comparison at the end covers what the routine itself
    // logs and not what loading did.
    const int errors = stage.GetEngine().GetLog().ErrorCount();
    bool inKitchen = false, backOnTheSofa = false;
    // Up to four minutes of game time, looked at once a second, and over as soon as he is back on
    // the sofa. A routine that hangs therefore fails by the two flags and does not keep the test
    // running.
    for (int second = 0; second < 240 && !backOnTheSofa; ++second) {
        stage.Run(1.0, 1.0 / 30);
        float x = neighbor->Position().x;
        // One picture for every six seconds, at most forty. The view covers the floor between
        // heights 0 and 6, and its centre is held between 30.4 and 50.6 so that it stays inside x
        // = 25 to 56 with a half width of about 5.33.
        if (second % 6 == 0) {
            // Where he is now, at play size.
            stage.Look({std::clamp(x, 25.0f + 5.4f, 56.0f - 5.4f), 3.0f}, 3.0f);
            stage.Shoot(scene + "-routine-" + std::to_string(second), 1);
        }
        // The kitchen counts as anything right of 42 and the sofa as anything left of 32, with a
        // gap between them that counts as neither. The sofa is accepted only after the kitchen: he
        // may start on that side, and without the first flag the test would end before he had gone
        // anywhere.
        if (x > 42) inKitchen = true;
        if (inKitchen && x < 32) backOnTheSofa = true;
    }
    EXPECT_TRUE(inKitchen);
    EXPECT_TRUE(backOnTheSofa);
    EXPECT_EQ(stage.GetEngine().GetLog().ErrorCount(), errors);
}

// Both levels tested this way have to lay out sofa and kitchen so that the limits in RunRoutine, x
// above 42 and then below 32, fit them. A level with another plan needs limits of its own.
TEST(LevelRoutine, SofaKeepsToHisRoutine) {
    RunRoutine("level_sofa");
}
TEST(LevelRoutine, PeepKeepsToHisRoutine) {
    RunRoutine("level_peep");
}

// Rigs each pair by hand, as Jasko would: the intact object leaves the world and its twin takes its place.
void RigTwins(LevelStage& stage, LevelRoot* level,
              std::initializer_list<std::pair<const char*, const char*>> pairs) {
    Logic::LogicController* logic = stage.GetLogic();
    for (auto [intact, twin] : pairs) {
        auto* before = Find<GameEntity>(level, intact);
        auto* after = Find<GameEntity>(level, twin);
        // An assertion that fails here leaves this helper and not the test that called it, so the
        // pairs after it stay unrigged while the test runs on. The message names the pair so that
        // the failures that follow can be traced back to it.
        ASSERT_TRUE(before && after) << intact << " / " << twin;
        logic->RemoveEntityFromWorld(before);
        // The twin goes into the room that the removed object still reports, so this counts on
        // RemoveEntityFromWorld leaving CurrentRoom as it was. Going through the controller,
        // unlike Switch, keeps the logic informed, which is needed here because the characters are
        // awake.
        logic->AddEntityToWorld(after, before->CurrentRoom(), -1, "");
    }
}

// The entity is in the world and shown.
bool IsPresent(LevelRoot* level, const char* key) {
    // An unknown name gives false, the same as an object that is gone. A test that expects absence
    // should therefore also expect the counterpart's presence, as those below mostly do, or a
    // misspelt name would pass.
    auto* entity = Find<GameEntity>(level, key);
    return entity && entity->IsActiveInWorld() && !entity->IsHidden();
}

// Once the level has started (the neighbour leaves his idle state), Jasko keeps out of the way: he is
// taken out of the world, as if he sat in a hideout all the time.
void KeepJaskoOut(LevelStage& stage, LevelRoot* level, Logic::ActorBrain& neighbor) {
    // Waits until the neighbour's script has left "IdleState", for a minute at most, and then
    // removes Jasko whether it has or not. The script is checked for null first, which ends the
    // wait at once. Time passes in here, up to 60 s, so tests rig their tricks before the call if
    // the first round is to meet them, and take their log counts after it if the start is not to
    // count.
    auto* jasko = Find<Actor>(level, "jasko");
    ASSERT_NE(jasko, nullptr);
    for (int second = 0; second < 60 && neighbor.GetBrainScript() &&
                         neighbor.GetBrainScript()->GetState().Name() == "IdleState";
         ++second)
        stage.Run(1.0, 1.0 / 30);
    // Out of the world is not destroyed: pointers to Jasko stay good, and later code still moves
    // him or lets his brain make a combination.
    stage.GetLogic()->RemoveEntityFromWorld(jasko);
}

// Left alone for ten minutes of game time, with Jasko out on the porch where the routine never goes,
// the neighbour's states follow one another as the routine has them, round and round, and nothing is
// logged as missing.
void FollowRoutine(const std::string& scene, const std::vector<std::string>& opening,
                   const std::vector<std::string>& cycle, int minimumRounds) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load(scene, false);
    ASSERT_NE(level, nullptr);
    auto* neighbor = Find<Actor>(level, "neighbor");
    ASSERT_NE(neighbor, nullptr);
    auto* brain = neighbor->GetNode().GetComponent<Logic::ActorBrain>();
    ASSERT_TRUE(brain && brain->GetBrainScript());
    KeepJaskoOut(stage, level, *brain);
    Engine::Log& log = stage.GetEngine().GetLog();
    // Counted after KeepJaskoOut, so whatever was logged while the level started does not weigh on
    // the routine.
    const int errors = log.ErrorCount(), warnings = log.WarningCount();
    std::vector<std::string> states;
    // 600 s at 30 frames a second, 18000 frames, with the state read after each. A state that
    // begins and ends within one frame is not seen and must not be listed in a cycle.
    for (int frame = 0; frame < 600 * 30; ++frame) {
        stage.Run(1.0 / 30, 1.0 / 30);
        std::string state(brain->GetBrainScript()->GetState().Name());
        if (state == "IdleState" || state == "InitState") continue;
        // Records changes only, so staying in a state adds nothing. The idle and opening states
        // were skipped above and leave no gap: the same state before and after an idle spell is
        // recorded once. For that reason a cycle cannot list a state twice in a row, nor start
        // with the state it ends on.
        if (states.empty() || states.back() != state) states.push_back(state);
    }
    std::string trace;
    for (const std::string& state : states) trace += " " + state;
    // Demands that enough rounds were finished before the order is checked, or a neighbour stuck
    // after two correct states would pass. The suntan level, with one opening state, a cycle of
    // six and two rounds, needs at least 1 + 6 * 2 = 13 states.
    ASSERT_GE(states.size(), opening.size() + cycle.size() * minimumRounds) << trace;
    for (std::size_t i = 0; i < states.size(); ++i) {
        // After the opening the index wraps round the cycle. With one opening state and a cycle of
        // six, step 1 is cycle[0], step 6 is cycle[5] and step 7 is cycle[0] again. Every recorded
        // state is compared, beyond the minimum too, and the first that differs stops the test
        // with the whole trace.
        const std::string& expected =
            i < opening.size() ? opening[i] : cycle[(i - opening.size()) % cycle.size()];
        ASSERT_EQ(states[i], expected) << "step " << i << " of" << trace;
    }
    EXPECT_EQ(log.ErrorCount(), errors);
    EXPECT_EQ(log.WarningCount(), warnings);
}

TEST(LevelRoutine, SofaTelevisionAndBeerForTenMinutes) {
    // Two states four times over, so at least eight changes in ten minutes. A cycle this short
    // would also be met by any two states taking turns, but the names fix which.
    FollowRoutine("level_sofa", {}, {"GoToSofaState", "GoToBeerState"}, 4);
}
TEST(LevelRoutine, PeepTelevisionAndBinocularsForTenMinutes) {
    FollowRoutine("level_peep", {}, {"GoToSofaState", "GoToBinocularsState"}, 4);
}
TEST(LevelRoutine, SuntanTeethCoffeeDeckchairAndTulips) {
    // Brushing his teeth is an opening that does not come again. In the cycle the watering can and
    // the deck chair each occur twice, once on the way to the flower and once on the way back,
    // which is allowed because another state lies between.
    FollowRoutine("level_suntan", {"GoToToothBrushState"},
                  {"GoToCoffeeMakerState", "GoToFoldingChairState", "GoToWateringCanState", "GoToFlowerState",
                   "GoToWateringCanState", "GoToFoldingChairState"},
                  2);
}
TEST(LevelRoutine, PieASliceAndAGrooming) {
    // Names are compared letter for letter with what the script reports, so GoToAfershaveState has
    // to be spelt here as it is there. Six states and three rounds ask for at least 18 recorded
    // changes.
    FollowRoutine("level_pie", {},
                  {"GoToPieState", "GoToMicrowaveState", "GoToCreamState", "GoToAfershaveState",
                   "GoToBasinState", "PutAftershaveBackState"},
                  3);
}
TEST(LevelRoutine, AboardTheCapTheBuffetAndTheSeaView) {
    FollowRoutine(
        "level_aboard", {},
        {"GoToHatState", "GoToBuffetState", "GoToPuddleState", "GoToRelingState", "GoBackToPuddleState"}, 3);
}
// The shower, Mirelle's roses, a rattle at the crew gate, the flare pistol (waiting there while his
// mother naps, since he only plays pirate for her) and the porthole.
TEST(LevelRoutine, PanicTheShowerTheRosesTheGateThePistolAndThePorthole) {
    // Two rounds are enough here, ten states, because the wait at the pistol stretches each round
    // and fewer fit into the ten minutes.
    FollowRoutine(
        "level_panic", {},
        {"GoToShowerState", "GoToBouquetState", "GoToBridgeDoorState", "UsePistolState", "GoToHatchState"},
        2);
}

// The prawns, the rod, the tender, the life jacket and the snorkelling kit, round after round.
TEST(LevelRoutine, OverboardThePrawnsTheRodTheTenderTheLifeJacketAndTheMask) {
    FollowRoutine(
        "level_overboard", {},
        {"GoToDishState", "GoToRodState", "GoToBoatState", "GoToLifeVestState", "GoToDiveGearState"}, 3);
}
// He dozes until his mother calls, and runs her errand with the dog: the turban stall, the elephant,
// back to the pool and down to his deck chair.
TEST(LevelRoutine, EnlightenmentTheDeckChairAndTheDogsErrand) {
    // The opening is the same pair of states that closes the cycle: he starts in his deck chair as
    // if a round had just ended. With two opening states and a cycle of eleven, two rounds need at
    // least 24 changes.
    FollowRoutine("level_enlightenment", {"SleepInDeckChairState", "LieAwakeInDeckChairState"},
                  {"RunToMotherState", "WaitForMotherOrderState", "GoToFifiState", "TakeFifiState",
                   "GoToTurbanShopState", "GoToElephantState", "WaitForFifiState", "ReturnFifiState",
                   "GoToDeckChairState", "SleepInDeckChairState", "LieAwakeInDeckChairState"},
                  2);
}
// He dives, orders a drink, teases the elephant, offers Mirelle the conch, kicks sand at the castle and
// naps on his mat (and is up from it within a tick), round and round.
TEST(LevelRoutine, DarlingTheBoardTheBarTheElephantTheConchTheCastleAndTheMat) {
    FollowRoutine("level_darling", {},
                  {"GoToPoolState", "GoToBarState", "GoToElephantState", "GoToMirelleMatState",
                   "GoToKidState", "GoToMatState"},
                  3);
}
// The throne (he sits down as he arrives), the whip, a cigar and the bench (he gets up and goes on at
// once), the bull ride and the dive.
TEST(LevelRoutine, ActionTheThroneTheWhipTheBoardwalkTheBullAndTheDive) {
    // The list starts with the whip and ends with the throne, since the throne's state on arrival
    // is over too soon to be the first one recorded. From then on it is an ordinary member of the
    // round, in last place.
    FollowRoutine("level_action", {},
                  {"GoToWhipState", "GoToCigarsState", "GoToBenchState", "GoToBullRideState",
                   "GoToCliffState", "GoToThroneState"},
                  3);
}
// The wall (he climbs as he arrives), the plant, the tortilla, the boat with Mirelle, the piñata, the
// ride he runs for her (and waits out), and the tub.
TEST(LevelRoutine, EatenTheWallThePlantTheBoatTheRideAndTheTub) {
    // Turned round in the same way: the wall he climbs first stands at the end as
    // GoToRealBullState, and the plant opens the cycle. Eight states and three rounds make 24 as
    // the least.
    FollowRoutine("level_eaten", {},
                  {"GoToCarnivoreState", "GoToTequillaState", "GoToBoatState", "GoToPinataState",
                   "GoToBullRideState", "WaitForBullRideFinishedState", "GoToTubState", "GoToRealBullState"},
                  3);
}
// He lies on his mat and has his beer (its state hands over to the next at once, leaving his steps to
// run), goes into the sea (Mirelle throws the toy in for the howling kid), watches it float past and
// looks at the koi from the bridge.
TEST(LevelRoutine, CovertTheMatTheSeaAndTheBridge) {
    FollowRoutine("level_covert", {},
                  {"GoToMatState", "GoToRakeState", "GoToWaterState", "StartSubState", "SubAttackState",
                   "GoToPondState"},
                  3);
}
// He asks Mirelle for a game and waits at the table for her, skis, has his sushi, lets off the
// rocket and kicks the lion over, which the kid builds up again.
TEST(LevelRoutine, TarvoTheTableTheSkisTheSushiTheRocketAndTheLion) {
    // Seven states four times over, at least 28 in ten minutes, the highest count asked of a
    // routine here. A delay added to one of his stations can bring the test below that without any
    // state being out of order.
    FollowRoutine("level_tarvo", {},
                  {"GoAskMirelleState", "GoToPingPongState", "GoToWaterSkiState", "ReturnWaterSkiState",
                   "GoToEelSushiState", "GoToFireworkState", "GoToSandLionState"},
                  4);
}
TEST(LevelRoutine, OccupiedTheStageThePrivyTheMelonsAndTheBike) {
    FollowRoutine("level_occupied", {},
                  {"GoToStageState", "GoToToiletState", "GoToMelonsState", "GoToBikeState"}, 4);
}
TEST(LevelRoutine, GongTheRickshawTheTilesTheGongTheHotDogAndTheJade) {
    FollowRoutine("level_gong", {},
                  {"GoToRickshawState", "GoToHeadBangState", "GoToGongState", "WaitForBrellisFinishedState",
                   "GoToHotdogState", "GoToJadeState"},
                  3);
}
// The fakir's fire, his shoes off at the palace and a cool spell behind its curtain, the coal walk, an
// ice cream and the cow's ride.
TEST(LevelRoutine, AmbitionTheFakirThePalaceTheCoalsTheIceCreamAndTheCow) {
    FollowRoutine("level_ambition", {},
                  {"GoToFakirState", "GoToTadjMahalState", "InsideTadjMahalState", "LeaveTadjMahalState",
                   "GoToCoalState", "GoToIceCreamState", "GoToCowState"},
                  3);
}
// The fakir's board, the palace shoe brush, the elephant and the little god, round and round; his
// mother, with her dog on its cushion, goes back to her fittings each time she has looked in on it.
TEST(LevelRoutine, CloudsTheBoardTheBrushTheElephantAndTheGod) {
    // Going to the board and hovering on it are separate states and follow each other directly.
    // His mother's visits to her dog do not appear in the list, because the brain that is followed
    // is his alone.
    FollowRoutine("level_clouds", {},
                  {"GoToPlatformState", "HoverOnPlatformState", "GoToShoeCleanerState", "GoToElephantState",
                   "GoToStatueState"},
                  3);
}
TEST(LevelRoutine, ArtThePortraitThePotTheStatueAndTheDove) {
    FollowRoutine(
        "level_art", {},
        {"GoToPosingSpotState", "GoToMagnesiumBottleState", "GoToCameraState", "GoToPottersWheelState",
         "GoToStatueState", "GoToFootStoolState", "GoToBalconyState", "GoToPictureState"},
        3);
}
// The first pillow errand, then Fifi's round: the launcher, the dumbbell, her blanket and the dynamite.
TEST(LevelRoutine, ShotThePillowErrandAndFifisRound) {
    // The five opening states are played once, the pillow errand, and the ten after them repeat.
    // Two rounds of those ask for 5 + 10 * 2 = 25 changes, and the errand must not come up again
    // within the ten minutes, since a sixth errand state would be compared with the cycle.
    FollowRoutine("level_shot",
                  {"WaitForMotherCallState", "RunToMotherState", "WaitForMotherOrderState",
                   "GrabCushionState", "BringCushionState"},
                  {"GetFifiState", "GoToRampState", "GetHarpoonState", "ShootRampState", "ReturnHarpoonState",
                   "GetBottomLeftFifiState", "GoToWeightsState", "ReturnFifiState", "GoToDynamiteBoxState",
                   "GoToRelingState"},
                  2);
}
TEST(LevelRoutine, PianoTheRecitalAndTheFootball) {
    FollowRoutine("level_piano", {},
                  {"GoToPianoState", "GoToFootBallState", "GoToWindowState", "GoToFlowerState"}, 4);
}
TEST(LevelRoutine, BarbecueSteakBeerPlantAndTable) {
    // The steak is put on the grill early and fetched by TakeMeatFromBBQState after beer and
    // plant, so the round is one meal from bowl to glass: seven states, three times at least.
    FollowRoutine("level_barbecue", {},
                  {"GoToMeatBowlState", "GoToBeerState", "PourBeerState", "GoToPlantState",
                   "TakeMeatFromBBQState", "GoToTableState", "GoToWineGlassState"},
                  3);
}
TEST(LevelRoutine, BathAlbumSweetPuddingAndTheTub) {
    // Each round ends upstairs: one runs the bath, the next takes it.
    FollowRoutine("level_bath", {}, {"GoToAlbumState", "GoToCandyState", "GoToKitchenState", "GoToBathState"},
                  4);
}
TEST(LevelRoutine, PigALieInAndThePets) {
    // Woken by the clock he is at once on his way to his teeth: the state of the ringing lasts less than
    // a frame.
    FollowRoutine("level_pig", {},
                  {"PutTeethState", "GoToBedState", "SleepInBedState", "GetTeethState", "GetPigKeyState",
                   "GetMilkBottleState", "GoToPigCageState", "FeedPigState", "ReturnMilkBottleState",
                   "GetCookieState", "FeedParrotState", "ReturnPigKeyState"},
                  2);
}

}  // namespace
}  // namespace Brakk::Game

namespace Brakk::Game {
namespace {

// A prepared trick, left to the routine: the neighbour walks into it, and it scores.
void PlayTrick(const std::string& scene, const std::string& intact, const std::string& twin,
               const std::string& trick, const std::string& label, bool hideJasko = false,
               int seconds = 240) {
    // Builds its own stage, so several calls in one test do not affect each other, and each starts
    // from a fresh level. The trick is rigged straight away, Jasko is taken out, and from then on
    // nothing but the neighbour's own routine can set it off.
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load(scene, false);
    ASSERT_NE(level, nullptr);
    auto* before = Find<GameEntity>(level, intact);
    auto* after = Find<GameEntity>(level, twin);
    auto* neighbor = Find<Actor>(level, "neighbor");
    LevelData* data = LevelData::Of(level);
    // The trick's name is looked up in the level's data and need not match the twin's name. It is
    // checked once here because the loop below uses the result without asking again.
    ASSERT_TRUE(before && after && neighbor && data && data->GetLevelTrickByName(trick));
    Logic::LogicController* logic = stage.GetLogic();
    logic->RemoveEntityFromWorld(before);
    logic->AddEntityToWorld(after, before->CurrentRoom(), -1, "");
    KeepJaskoOut(stage, level, *neighbor->GetNode().GetComponent<Logic::ActorBrain>());
    Actor* jasko = Find<Actor>(level, "jasko");
    int shots = 0;
    // Ends in the second in which the trick is first counted, or when the time is up. The count is
    // read once per second of game time, so the test stops up to a second after the hit.
    for (int second = 0; second < seconds && data->GetLevelTrickByName(trick)->TimesPlayed() == 0; ++second) {
        stage.Run(1.0, 1.0 / 30);
        // Where his round passes the hall, Jasko, in from the porch, is out of his sight and his way,
        // as if in a hideout.
        if (hideJasko && jasko && second == 25) {
            // Second 25 is the 26th pass of the loop. KeepJaskoOut has already removed him; here
            // he is also marked hidden and moved to x = 12.2 at his own height and depth. A trick
            // that scores before this second is over without the move having happened.
            jasko->SetIsHidden(true);
            jasko->SetPosition({12.2f, jasko->Position().y, jasko->Position().z});
        }
        // Spreads about 24 pictures over the time allowed: every 10 s for 240, every 20 s for 480,
        // every 5 s for 120. The division is in whole numbers, so `seconds` must be at least 24 or
        // the remainder would be taken by zero. With 47 the step would be 1, and the cap of 30
        // pictures comes into play.
        if (second % (seconds / 24) == 0 && shots < 30) {
            Engine::Vec3 at = neighbor->Position();
            // Picks the storey by his height: above 6 the view covers 6 to 12, otherwise 0 to 6.
            // Across, its centre stays between 5.4 and 50.6, which fits a level running from 0 to
            // 56.
            float bottom = at.y > 6 ? 6.0f : 0.0f;
            stage.Look({std::clamp(at.x, 5.4f, 56.0f - 5.4f), bottom + 3.0f}, 3.0f);
            stage.Shoot(label + "-" + std::to_string(++shots), 1);
        }
    }
    // At least once rather than exactly once, because the last second may hold more than the first
    // count.
    EXPECT_GE(data->GetLevelTrickByName(trick)->TimesPlayed(), 1) << trick;
}

// Every way a mini game of the shipped levels can end has Jasko's action for it on the entity: a ball
// dropped in a hideout tips him out by its "fall"; a dexterity game lost or left ends in its "failed" or
// "close". Without one the ending logs an error and leaves the action out.
TEST(LevelFiles, EveryMiniGameEndingHasJaskosAction) {
    auto read = [](const fs::path& path) {
        // Reads the whole file as it is. A file that cannot be opened gives an empty string: for
        // the scene list the assertion below catches that, and for a level it would look like one
        // without mini games.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string scenes = read(kContent / "scenes" / "scenes.yaml");
    ASSERT_FALSE(scenes.empty());
    // Takes the scene's name and its file from one entry such as "name: level_sofa, path:
    // levels/sofa.yaml": group 1 is the name to load, group 2 the path below the content folder.
    // The iterators keep referring to `scenes` and `entry`, so both have to stay alive and
    // unchanged through the loop.
    const std::regex entry(R"(name: (level_[a-z0-9_]+), path: (levels/[a-z0-9_]+\.yaml))");
    std::map<MiniGameType, int> games;
    for (auto it = std::sregex_iterator(scenes.begin(), scenes.end(), entry); it != std::sregex_iterator();
         ++it) {
        const std::string scene = (*it)[1], file = (*it)[2];
        // Only the levels that have one are loaded.
        const std::string text = read(kContent / file);
        // A cheap look at the text decides whether the level is worth building. It only has to
        // avoid leaving out a level that has a game; whether an entity really offers one is
        // settled below by its component.
        if (text.find("kind: hide") == std::string::npos && text.find("kind: trick") == std::string::npos)
            continue;
        LevelStage stage;
        ASSERT_TRUE(stage.Ready());
        LevelRoot* level = stage.Load(scene, true);
        ASSERT_NE(level, nullptr) << scene;
        auto* jasko = Find<Actor>(level, "jasko");
        ASSERT_NE(jasko, nullptr) << scene;
        auto* brain = jasko->GetNode().GetComponent<Logic::ActorBrain>();
        for (GameEntity* entity : level->GetNode().GetComponentsInChildren<GameEntity>(true)) {
            // Asks for the interface, so whichever component offers a mini game is found. Most
            // entities have none and are passed over.
            const auto* offer = entity->GetNode().GetComponent<IMiniGameOffer>();
            if (!offer) continue;
            const MiniGameType type = offer->GetMiniGameType();
            std::vector<std::string_view> endings;
            // Maps each kind of game to the actions its endings call for. Any other kind leaves
            // the list empty, and is then neither counted nor checked.
            if (type == MiniGameType::HideMiniGame) endings = {"fall"};
            if (type == MiniGameType::TrickMiniGame) endings = {"failed", "close"};
            if (!endings.empty()) ++games[type];
            for (std::string_view action : endings)
                EXPECT_NE(entity->GetActionForActor(action, brain), nullptr)
                    << scene << ": " << entity->WorldObjectName() << " has no '" << action << "'";
        }
    }
    // Without these counts the test would pass if the list matched no entry or the text search
    // found no level. Asking the map for a kind that was never counted gives 0 and fails.
    EXPECT_GT(games[MiniGameType::HideMiniGame], 0);
    EXPECT_GT(games[MiniGameType::TrickMiniGame], 0);
}

// A character that names a puppet wears it: the laundry's dove is the helper "aux" in its own white
// feathers, sitting on the balcony as it starts, not the pigeon that the other levels' helper is.
TEST(LevelFiles, ACharacterWearsThePuppetItNames) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    // Loaded with the characters awake, because the test also asks what the dove is playing after
    // the first half second, not just what it could play.
    LevelRoot* level = stage.Load("level_laundry", false);
    ASSERT_NE(level, nullptr);
    auto* dove = Find<Actor>(level, "aux");
    ASSERT_NE(dove, nullptr);
    ASSERT_NE(dove->DefaultAnim(), nullptr);
    EXPECT_EQ(dove->DefaultAnim()->Name(), "sit");
    EXPECT_TRUE(dove->HasAnimName("flyout"));
    // "peck" is what the helper "aux" plays in the barbecue level, so finding it here would mean
    // that the dove had been given the pigeon's animations. "flyout" is the counterpart that must
    // be there.
    EXPECT_FALSE(dove->HasAnimName("peck"));
    EXPECT_EQ(dove->CurrentAnimName(), "sit");
}

// Behind the curtains and the balcony shrub Jasko crouches where the hideout's picture covers him: his
// picture sorts just behind it while he is in, and goes back to the cast's place in front when he leaves.
TEST(LevelFiles, JaskoHiddenBehindAHideoutIsDrawnBehindIt) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    // Loaded with the brains stopped, so nothing gives Jasko jobs of its own and the test can run
    // the entering and leaving by hand, step by step.
    LevelRoot* level = stage.Load("level_laundry", true);
    ASSERT_NE(level, nullptr);
    Engine::Renderer* renderer = stage.GetRenderer();
    auto* jasko = Find<Actor>(level, "jasko");
    ASSERT_TRUE(renderer && jasko && jasko->SpriteAnimPlayer());
    auto* brain = jasko->GetNode().GetComponent<Logic::ActorBrain>();
    Engine::Drawable* picture = jasko->SpriteAnimPlayer()->SpriteRenderer();
    ASSERT_TRUE(brain && picture);
    // Draw order: layer first, then order.
    auto sortsBefore = [&](const Engine::Drawable& a, const Engine::Drawable& b) {
        // A lower layer index is drawn earlier and so lies behind; the order within the layer
        // decides only when the layers are the same. Layers are compared by the renderer's index,
        // since their names say nothing about which comes first.
        const int la = renderer->SortingLayerIndex(a.SortingLayer());
        const int lb = renderer->SortingLayerIndex(b.SortingLayer());
        return la != lb ? la < lb : a.SortingOrder() < b.SortingOrder();
    };
    // Copies taken before the first hideout, not references: entering changes the picture's layer
    // or order, and leaving has to bring back exactly these values. The second hideout starts from
    // them again, so a failure to restore also shows up there.
    const std::string ownLayer = picture->SortingLayer();
    const int ownOrder = picture->SortingOrder();
    for (const char* name : {"lir/curtain", "bal/shrub"}) {
        SCOPED_TRACE(name);
        auto* hideout = Find<GameEntity>(level, name);
        ASSERT_TRUE(hideout && hideout->IsHideout() && hideout->SpriteAnimPlayer());
        Engine::Drawable* cover = hideout->SpriteAnimPlayer()->SpriteRenderer();
        ASSERT_NE(cover, nullptr);
        // Puts him into the hideout's room before moving him, and takes over just the x of the
        // hideout, leaving his own height and depth. The check after it makes sure that he really
        // is drawn in front at first, or the later change would prove nothing.
        stage.GetLogic()->MoveEntityToRoom(jasko, hideout->CurrentRoom());
        jasko->SetPosition({hideout->Position().x, jasko->Position().y, jasko->Position().z});
        EXPECT_TRUE(sortsBefore(*cover, *picture));

        auto enter = Logic::EnterJob::Create(hideout);
        // The job is run directly against his brain instead of being queued, so its effect can be
        // checked with no frame in between: he is the hideout's child, hidden, and already sorted
        // behind it.
        enter->Run(*brain);
        ASSERT_EQ(jasko->ParentEntity(), hideout);
        EXPECT_TRUE(jasko->IsHidden());
        EXPECT_TRUE(sortsBefore(*picture, *cover));
        // One second of frames follows because the crouching animation keeps playing, and an
        // update of the picture could set the order again. The same comparison has to hold after
        // it.
        stage.Run(1.0, 1.0 / 30);
        EXPECT_TRUE(sortsBefore(*picture, *cover)) << "the crouch keeps him behind";

        auto leave = Logic::LeaveJob::Create(hideout, "leave");
        // Leaving takes two runs of the job. After the first he is out of the hideout and back in
        // his own layer and order; after the second he is no longer marked hidden. The first set
        // of checks therefore stands between the two calls.
        leave->Run(*brain);
        ASSERT_EQ(jasko->ParentEntity(), nullptr);
        EXPECT_EQ(picture->SortingLayer(), ownLayer);
        EXPECT_EQ(picture->SortingOrder(), ownOrder);
        EXPECT_TRUE(sortsBefore(*cover, *picture));
        leave->Run(*brain);
        EXPECT_FALSE(jasko->IsHidden());
    }
}

TEST(LevelTricks, TheLaxativeBeerSendsHimUpstairs) {
    // The names are the pieces PlayTrick needs: the level, the plain object, its rigged twin, the
    // trick as the level's data calls it and the stem of the pictures' names. Here the twin is
    // kit/laxativebeer and the trick simply "laxative".
    PlayTrick("level_sofa", "kit/beer", "kit/laxativebeer", "laxative", "play-laxative");
}
TEST(LevelTricks, TheSawnSofaGivesWay) {
    PlayTrick("level_sofa", "lir/sofa", "lir/sofa_broken", "sofa", "play-sofa");
}
// Sawn while he sits on it, the sofa gives way under him at once: he is in the sawn sofa, not left in
// one that is gone, where he would sit for ever.
TEST(LevelTricks, TheSofaSawnUnderHimGivesWayAtOnce) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load("level_sofa", false);
    ASSERT_NE(level, nullptr);
    auto* sofa = Find<GameEntity>(level, "lir/sofa");
    auto* sawn = Find<GameEntity>(level, "lir/sofa_broken");
    auto* neighbor = Find<Actor>(level, "neighbor");
    auto* jasko = Find<Actor>(level, "jasko");
    LevelData* data = LevelData::Of(level);
    ASSERT_TRUE(sofa && sawn && neighbor && jasko && data && data->GetLevelTrickByName("sofa"));
    // Jasko leaves the world before the wait, so he cannot be caught while the neighbour walks to
    // the sofa. His brain is still used further down as the one who makes the combination.
    KeepJaskoOut(stage, level, *neighbor->GetNode().GetComponent<Logic::ActorBrain>());
    // Sitting is recognized by the sofa having become his parent entity. The assertion after the
    // loop tells a neighbour who did not sit down within a minute from one whom the sawing failed
    // to move.
    for (int second = 0; second < 60 && neighbor->ParentEntity() != sofa; ++second) stage.Run(1.0, 1.0 / 30);
    ASSERT_EQ(neighbor->ParentEntity(), sofa);

    Logic::LogicController* logic = stage.GetLogic();
    Logic::CombinationHandler* combinations = logic->TheCombinationHandler();
    InventoryItem* saw = data->GetInventoryItemByName("saw");
    ASSERT_TRUE(combinations && saw);
    // Finds the level's own rule for saw and sofa and carries it out, instead of swapping the
    // objects as RigTwins does. The swap under a sitting neighbour is the very thing tested, and
    // the first match is taken.
    auto matches = combinations->GetCombinationsUsingCombinables(saw, sofa);
    ASSERT_FALSE(matches.empty());
    combinations->MakeCombination(*jasko->GetNode().GetComponent<Logic::ActorBrain>(), *matches.front(), {});
    // No frame has run since the combination, so he must have been handed over within the call
    // itself. If it waited for a later update, he would still be the child of a sofa already out
    // of the world.
    EXPECT_EQ(neighbor->ParentEntity(), sawn);
    for (int second = 0; second < 10 && data->GetLevelTrickByName("sofa")->TimesPlayed() == 0; ++second)
        stage.Run(1.0, 1.0 / 30);
    EXPECT_EQ(data->GetLevelTrickByName("sofa")->TimesPlayed(), 1);
}
TEST(LevelTricks, TheFartBagGoesOff) {
    PlayTrick("level_peep", "lir/sofa", "lir/sofa_fartbag", "fartbag", "play-fartbag");
}
TEST(LevelTricks, TheGluedBinocularsStick) {
    PlayTrick("level_peep", "kit/binoculars", "kit/binoculars_glue", "glue", "play-glue");
}
TEST(LevelTricks, TheFoamyCapAndTheCollapsingBuffet) {
    // Each call loads the level anew, so the foamy cap is not still about when the buffet is
    // tested. In the third the railing stays shut, which makes it the plain fall on the soap;
    // going overboard has a test of its own.
    PlayTrick("level_aboard", "topleft/captncap", "topleft/captncap_manip", "cap", "play-cap");
    PlayTrick("level_aboard", "topleft/buffet", "topleft/buffet_damaged", "buffet", "play-buffet");
    PlayTrick("level_aboard", "topright/waterpuddle", "topright/soappuddle", "soap", "play-soap");
}

TEST(LevelTricks, TheSneezingRosesAndTheGullsAtThePorthole) {
    PlayTrick("level_panic", "topleft/bouquet", "topleft/bouquet_manip", "bouquet", "play-bouquet");
    // The porthole comes after the pistol, where he waits for his mother to wake from her nap.
    PlayTrick("level_panic", "bottomright/hatch_open", "bottomright/hatch_open_manip", "gulls", "play-gulls",
              false, 480);
}

// Mirelle's getting into the boat calls him aboard, and his getting out of the leaky one sends her out
// before it goes down: she swims back and beats him, which ends the trick, and he goes on to the piñata
// with nobody left in a boat that is gone.
TEST(LevelTricks, TheLeakyBoatSinksWithMirelleOutOfIt) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load("level_eaten", false);
    ASSERT_NE(level, nullptr);
    auto* boat = Find<GameEntity>(level, "bottomright/picnic");
    auto* leaky = Find<GameEntity>(level, "bottomright/picnic_manip");
    auto* neighbor = Find<Actor>(level, "neighbor");
    auto* mirelle = Find<Actor>(level, "mirelle");
    LevelData* data = LevelData::Of(level);
    ASSERT_TRUE(boat && leaky && neighbor && mirelle && data && data->GetLevelTrickByName("sinking"));
    Logic::LogicController* logic = stage.GetLogic();
    logic->RemoveEntityFromWorld(boat);
    logic->AddEntityToWorld(leaky, boat->CurrentRoom(), -1, "");
    auto* brain = neighbor->GetNode().GetComponent<Logic::ActorBrain>();
    ASSERT_TRUE(brain && brain->GetBrainScript());
    KeepJaskoOut(stage, level, *brain);
    Engine::Log& log = stage.GetEngine().GetLog();
    const int errors = log.ErrorCount(), warnings = log.WarningCount();
    bool onToThePinata = false;
    // One frame per pass, up to 240 s, so that the change to the next state is seen in the frame
    // it happens and the checks below describe that moment.
    for (int frame = 0; frame < 240 * 30 && !onToThePinata; ++frame) {
        stage.Run(1.0 / 30, 1.0 / 30);
        // Both halves are needed. The state alone would also be reached in a round where the boat
        // had not sunk, and the count alone comes while he is still being beaten.
        onToThePinata = data->GetLevelTrickByName("sinking")->TimesPlayed() > 0 &&
                        brain->GetBrainScript()->GetState().Name() == "GoToPinataState";
    }
    EXPECT_TRUE(onToThePinata);
    // These look at what could be left behind when the boat goes: the leaky twin has to be out of
    // the world, and Mirelle must not still be its child.
    EXPECT_FALSE(leaky->IsActiveInWorld());
    EXPECT_EQ(mirelle->ParentEntity(), nullptr);
    EXPECT_EQ(log.ErrorCount(), errors);
    EXPECT_EQ(log.WarningCount(), warnings);
}

// The turned-up ride throws Mirelle, and she blames him.
TEST(LevelTricks, TheTurnedUpRideThrowsMirelle) {
    PlayTrick("level_eaten", "bottomleft/bullride_controls", "bottomleft/bullride_controls_manip", "rodeo",
              "play-rodeo");
}

// The cape on the bench wakes the bull; the queasy parrot is made to let go by the pigeon, and he
// slips on what it drops.
TEST(LevelTricks, TheBullWakesAndTheParrotLetsGo) {
    PlayTrick("level_action", "midleft/bank", "midleft/bank_manip", "redbull", "play-redbull");
    PlayTrick("level_action", "bottomright/parrot", "bottomright/parrot_manip", "droppings",
              "play-droppings");
}

// The shark hook, and the tender that drifts off with him: he climbs back in by the rope ladder.
TEST(LevelTricks, TheSharkHookAndTheDriftingTender) {
    PlayTrick("level_overboard", "topleft/rod", "topleft/rod_manip", "hook", "play-hook");
    PlayTrick("level_overboard", "bottomleft/boat", "bottomleft/boat_manip", "drift", "play-drift");
}

TEST(LevelTricks, AnUrchinInTheTurban) {
    PlayTrick("level_enlightenment", "beachright/turbanshop", "beachright/turbanshop_hedgehog",
              "turban_urchin", "play-turban", false, 120);
}

// The soaped puddle with the railing gate open: over the side he goes, he climbs back in at the pilot
// door below, and mends the gate; the puddle is water again and nothing is missing on the way.
TEST(LevelTricks, OverboardAndBackAtThePilotDoor) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load("level_aboard", false);
    ASSERT_NE(level, nullptr);
    auto* neighbor = Find<Actor>(level, "neighbor");
    auto* entry = Find<GameEntity>(level, "entry");
    LevelData* data = LevelData::Of(level);
    ASSERT_TRUE(neighbor && entry && data && data->GetLevelTrickByName("overboard"));
    // The two rigs work together: soap on the puddle makes him slip, and the open gate lets him go
    // over the side instead of landing on deck. This is why one trick needs two pairs here while
    // PlayTrick takes one.
    RigTwins(stage, level,
             {{"topright/waterpuddle", "topright/soappuddle"}, {"topright/reling", "topright/reling_open"}});
    auto* brain = neighbor->GetNode().GetComponent<Logic::ActorBrain>();
    KeepJaskoOut(stage, level, *brain);
    Engine::Log& log = stage.GetEngine().GetLog();
    const int errors = log.ErrorCount();
    bool cameInAtTheDoor = false;
    // The closed railing coming back is the last thing he does, so its presence ends the loop. It
    // was removed by the rigging above and cannot be there at the start.
    for (int second = 0; second < 240 && !IsPresent(level, "topright/reling"); ++second) {
        stage.Run(1.0, 1.0 / 30);
        // Compared with the room of the object "entry", so the test does not have to know the
        // room's name. He is looked at once a second, which means he has to stay in that room long
        // enough to be seen.
        if (neighbor->CurrentRoom() == entry->CurrentRoom()) cameInAtTheDoor = true;
    }
    EXPECT_GE(data->GetLevelTrickByName("overboard")->TimesPlayed(), 1);
    EXPECT_TRUE(cameInAtTheDoor);
    EXPECT_TRUE(IsPresent(level, "topright/reling"));
    EXPECT_TRUE(IsPresent(level, "topright/waterpuddle"));
    EXPECT_EQ(log.ErrorCount(), errors);
}

TEST(LevelTricks, TheGeneratorAndTheMelonsAndTheBike) {
    PlayTrick("level_occupied", "wallright/generator", "wallright/generator_manip", "generator",
              "play-generator");
    PlayTrick("level_occupied", "wallleft/melons", "wallleft/melons_manip", "melons", "play-melons");
    PlayTrick("level_occupied", "groundleft/bike", "groundleft/bike_manip", "bike", "play-bike");
}

// The chilli roll and the lowered rice chute at one sitting: both tricks score at that visit, and he
// leaves the privy with the plain roll and the chute tied back, ready to be rigged again.
TEST(LevelTricks, TheChilliRollAndTheRiceChuteAtOneSitting) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load("level_occupied", false);
    ASSERT_NE(level, nullptr);
    auto* neighbor = Find<Actor>(level, "neighbor");
    LevelData* data = LevelData::Of(level);
    ASSERT_TRUE(neighbor && data && data->GetLevelTrickByName("chili") && data->GetLevelTrickByName("rice"));
    RigTwins(stage, level,
             {{"groundleft/toiletpaper", "groundleft/chilipaper"},
              {"groundleft/ricechute", "groundleft/ricechute_manip"}});
    auto* brain = neighbor->GetNode().GetComponent<Logic::ActorBrain>();
    KeepJaskoOut(stage, level, *brain);
    Engine::Log& log = stage.GetEngine().GetLog();
    const int errors = log.ErrorCount();
    // His first sitting follows his first song; the chute is tied back as his last step there.
    for (int second = 0; second < 120 && brain->GetBrainScript()->GetState().Name() != "GoToMelonsState";
         ++second)
        stage.Run(1.0, 1.0 / 30);
    for (int second = 0; second < 30 && !IsPresent(level, "groundleft/ricechute"); ++second)
        stage.Run(1.0, 1.0 / 30);
    // Exactly once each: both must score at the same sitting, and neither may score again. The
    // four checks after these look at both halves of each swap, the plain object back and the
    // rigged one gone.
    EXPECT_EQ(data->GetLevelTrickByName("chili")->TimesPlayed(), 1);
    EXPECT_EQ(data->GetLevelTrickByName("rice")->TimesPlayed(), 1);
    EXPECT_TRUE(IsPresent(level, "groundleft/toiletpaper"));
    EXPECT_FALSE(IsPresent(level, "groundleft/chilipaper"));
    EXPECT_TRUE(IsPresent(level, "groundleft/ricechute"));
    EXPECT_FALSE(IsPresent(level, "groundleft/ricechute_manip"));
    EXPECT_EQ(log.ErrorCount(), errors);
}

TEST(LevelTricks, TheOiledGrooveTheRedHotCoalsTheDungedIceCreamAndTheLooseSaddle) {
    // Four levels are built one after another here. Each call may use up to 240 s of game time, in
    // which his cycle has to bring him to the rigged station at least once.
    PlayTrick("level_ambition", "fire_fakir/groove", "fire_fakir/groove_fuel", "groove", "play-groove");
    PlayTrick("level_ambition", "coal_area/coal", "coal_area/hot_coal", "coals", "play-coals");
    PlayTrick("level_ambition", "bazar/icecream_machine", "bazar/icecream_machine_dirt", "icecream",
              "play-icecream");
    PlayTrick("level_ambition", "holy_cow/cow", "holy_cow/cow_open", "cow", "play-cow");
}

TEST(LevelTricks, TheBladedBrushTheSnakeInTheGodTheLiveTapAndTheTetheredElephant) {
    PlayTrick("level_clouds", "tadj_mahal/shoe_cleaner", "tadj_mahal/shoe_cleaner_blades", "blades",
              "play-blades");
    PlayTrick("level_clouds", "altar/statue", "altar/statue_snake", "snake", "play-snake");
    PlayTrick("level_clouds", "elephant/tap", "elephant/tap_electricity", "tap", "play-tap");
    // The trick is called "elephant" in the level's data while its twin is elephant_line and its
    // pictures "play-tether"; the three names are independent of each other.
    PlayTrick("level_clouds", "elephant/elephant", "elephant/elephant_line", "elephant", "play-tether");
}

// The balloon bursts under the board, and the shovelled seesaw flings him: both tricks score at that
// landing, the plain fakir is back at his pipe and the seesaw is put right, ready for the next balloon.
TEST(LevelTricks, TheBurstBalloonBringsTheBoardDownOntoTheSeesaw) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load("level_clouds", false);
    ASSERT_NE(level, nullptr);
    auto* neighbor = Find<Actor>(level, "neighbor");
    LevelData* data = LevelData::Of(level);
    ASSERT_TRUE(neighbor && data && data->GetLevelTrickByName("platform") &&
                data->GetLevelTrickByName("seesaw"));
    RigTwins(
        stage, level,
        {{"amusement/fakir", "amusement/fakir_balloon"}, {"amusement/seesaw", "amusement/seesaw_shovel"}});
    KeepJaskoOut(stage, level, *neighbor->GetNode().GetComponent<Logic::ActorBrain>());
    Engine::Log& log = stage.GetEngine().GetLog();
    const int errors = log.ErrorCount(), warnings = log.WarningCount();
    // A minute is enough because the board is the first station of his round. The plain seesaw was
    // taken out by the rigging, so seeing it again means that the fall is over and the seesaw has
    // been put right.
    for (int second = 0; second < 60 && !IsPresent(level, "amusement/seesaw"); ++second)
        stage.Run(1.0, 1.0 / 30);
    EXPECT_EQ(data->GetLevelTrickByName("platform")->TimesPlayed(), 1);
    EXPECT_EQ(data->GetLevelTrickByName("seesaw")->TimesPlayed(), 1);
    EXPECT_TRUE(IsPresent(level, "amusement/fakir"));
    EXPECT_FALSE(IsPresent(level, "amusement/fakir_balloon"));
    EXPECT_TRUE(IsPresent(level, "amusement/seesaw"));
    EXPECT_FALSE(IsPresent(level, "amusement/seesaw_shovel"));
    EXPECT_EQ(log.ErrorCount(), errors);
    EXPECT_EQ(log.WarningCount(), warnings);
}

// With the dog off her cushion and the rake laid in the lane, his mother calls him at her next look:
// he runs onto the rake, waits at the grinder's stall for her order, fetches the dog from the basket
// stack and puts her back; the rake, picked up, leans tipped by the lane again, ready to be laid.
TEST(LevelTricks, HisMotherSendsHimOverTheRakeForTheDog) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load("level_clouds", false);
    ASSERT_NE(level, nullptr);
    auto* neighbor = Find<Actor>(level, "neighbor");
    auto* fifi = Find<Actor>(level, "fifi");
    auto* empty = Find<GameEntity>(level, "bazar/fifi_gone");
    LevelData* data = LevelData::Of(level);
    ASSERT_TRUE(neighbor && fifi && empty && data && data->GetLevelTrickByName("rake"));
    // The rake goes straight from leaning to lying, leaving out the tipped twin between them. When
    // he has picked it up it is bazar/rake_secondary that must be there, not the rake_primary it
    // started as.
    RigTwins(stage, level,
             {{"bazar/fifi_primary", "bazar/fifi_gone"}, {"bazar/rake_primary", "bazar/rake_ground"}});
    // The dog jumps off where her cushion was, as she does when Jasko comes by.
    stage.GetLogic()->AddEntityToWorld(fifi, empty->CurrentRoom(), -1, "");
    // First into the room, then to the exact place: the anchor meant for "fifi" at the empty
    // cushion, or the cushion's own position if it has none.
    stage.GetLogic()->MoveEntityToPosition(fifi, empty->GetAnchorOrEntityPositionByTargetName("fifi"));
    auto* brain = neighbor->GetNode().GetComponent<Logic::ActorBrain>();
    KeepJaskoOut(stage, level, *brain);
    Engine::Log& log = stage.GetEngine().GetLog();
    const int errors = log.ErrorCount(), warnings = log.WarningCount();
    std::vector<std::string> states;
    for (int second = 0; second < 180 && !IsPresent(level, "bazar/fifi_primary"); ++second) {
        stage.Run(1.0, 1.0 / 30);
        // Sampled once a second and recorded on change. The loop after it asks whether four states
        // occurred at all and not in which order, and a state shorter than a second could be
        // passed over, so the four are ones he spends time in.
        std::string state(brain->GetBrainScript()->GetState().Name());
        if (states.empty() || states.back() != state) states.push_back(state);
    }
    for (const char* step :
         {"RunToMotherState", "WaitForMotherOrderState", "GetFifiState", "ReturnFifiState"})
        EXPECT_NE(std::find(states.begin(), states.end(), step), states.end()) << step;
    EXPECT_EQ(data->GetLevelTrickByName("rake")->TimesPlayed(), 1);
    EXPECT_TRUE(IsPresent(level, "bazar/fifi_primary"));
    EXPECT_FALSE(IsPresent(level, "bazar/fifi_gone"));
    // The dog as a character and the dog on her cushion are two things. Once bazar/fifi_primary is
    // back, the loose one has to be out of the world, or there would be two of her.
    EXPECT_FALSE(fifi->IsActiveInWorld());
    EXPECT_TRUE(IsPresent(level, "bazar/rake_secondary"));
    EXPECT_FALSE(IsPresent(level, "bazar/rake_ground"));
    EXPECT_EQ(log.ErrorCount(), errors);
    EXPECT_EQ(log.WarningCount(), warnings);
}

TEST(LevelTricks, TheCrayfishTheRakeTheSharkAndTheBridge) {
    PlayTrick("level_covert", "beachright/mat_hn", "beachright/mat_hn_manip", "crayfish", "play-crayfish");
    PlayTrick("level_covert", "pond/rake", "pond/rake_ground", "rake", "play-rake");
    // The rake with the weed is put directly in place of the leaning rake, so this call does not
    // need the one before it. It has a trick of its own, rake_weed, separate from the plain
    // rake's.
    PlayTrick("level_covert", "pond/rake", "pond/rake_ground_weed", "rake_weed", "play-rakeweed");
    // Mirelle throws the shark in for the howling kid, and the neighbour out in the surf sees a fin.
    PlayTrick("level_covert", "beachleft/sub", "beachleft/shark", "shark", "play-shark");
    PlayTrick("level_covert", "pond/bridge", "pond/bridge_damaged", "bridge", "play-bridge");
}

// With the eel in the pond the sawn bridge drops him into live water: both tricks score, and he mends
// the bridge, while the eel stays.
TEST(LevelTricks, TheEelUnderTheSawnBridge) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load("level_covert", false);
    ASSERT_NE(level, nullptr);
    LevelData* data = LevelData::Of(level);
    auto* neighbor = Find<Actor>(level, "neighbor");
    ASSERT_TRUE(data && neighbor);
    RigTwins(stage, level, {{"pond/bridge", "pond/bridge_damaged"}, {"pond/pond", "pond/pond_eel"}});
    KeepJaskoOut(stage, level, *neighbor->GetNode().GetComponent<Logic::ActorBrain>());
    // The eel is waited for and the bridge checked after it, as it is the water below that comes
    // last: by the time the eel has scored, the bridge must have scored too.
    for (int second = 0; second < 240 && data->GetLevelTrickByName("eel")->TimesPlayed() == 0; ++second)
        stage.Run(1.0, 1.0 / 30);
    EXPECT_EQ(data->GetLevelTrickByName("eel")->TimesPlayed(), 1);
    EXPECT_EQ(data->GetLevelTrickByName("bridge")->TimesPlayed(), 1);
    // Twenty more seconds for the mending, a fixed time and not a wait for the bridge, since the
    // test also has to show that the eel is still there after he has finished.
    for (int second = 0; second < 20; ++second) stage.Run(1.0, 1.0 / 30);
    EXPECT_TRUE(Find<GameEntity>(level, "pond/bridge")->IsActiveInWorld());
    EXPECT_TRUE(Find<GameEntity>(level, "pond/pond_eel")->IsActiveInWorld());
}

TEST(LevelTricks, TheEggTheNailedSkisTheRopedRocketAndTheIronLion) {
    PlayTrick("level_tarvo", "beachright/pingpong", "beachright/pingpong_egg", "egg", "play-egg");
    PlayTrick("level_tarvo", "beachleft/waterski", "beachleft/waterski_nailed", "ski", "play-ski");
    PlayTrick("level_tarvo", "beachleft/firework", "beachleft/firework_rope", "rocket", "play-rocket");
    PlayTrick("level_tarvo", "beachleft/sandlion", "beachleft/sandlion_iron", "lion", "play-lion");
}

// The tube on the sushi board: the chef who can see it throws it away; once his glasses are gone, his
// blind twin serves it, and the neighbour bites on rubber.
TEST(LevelTricks, TheTubeOnTheSushiBoardWithTheChefSeeingAndBlind) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load("level_tarvo", false);
    ASSERT_NE(level, nullptr);
    LevelData* data = LevelData::Of(level);
    auto* neighbor = Find<Actor>(level, "neighbor");
    auto* tube = Find<GameEntity>(level, "shop/tube");
    auto* glasses = Find<GameEntity>(level, "shop/glasses");
    ASSERT_TRUE(data && neighbor && tube && glasses);
    Logic::LogicController* logic = stage.GetLogic();
    // The tube replaces nothing, it is simply added to the room it already belongs to. RigTwins,
    // which removes one object for each it adds, does not fit here.
    logic->AddEntityToWorld(tube, tube->CurrentRoom(), -1, "");
    KeepJaskoOut(stage, level, *neighbor->GetNode().GetComponent<Logic::ActorBrain>());
    auto played = [&](const char* trick) { return data->GetLevelTrickByName(trick)->TimesPlayed(); };
    for (int second = 0; second < 240 && played("snatched") == 0; ++second) stage.Run(1.0, 1.0 / 30);
    EXPECT_EQ(played("snatched"), 1);
    EXPECT_EQ(played("tyre"), 0);
    // The next time the chef lays his glasses down, they are taken; and a second tube on the board.
    for (int second = 0; second < 60 && !glasses->IsActiveInWorld(); ++second) stage.Run(1.0, 1.0 / 30);
    ASSERT_TRUE(glasses->IsActiveInWorld());
    EXPECT_FALSE(IsPresent(level, "shop/tube"));
    logic->RemoveEntityFromWorld(glasses);
    // The same tube entity is used a second time. The check just above has shown that the first
    // one is off the board, so this really is a new chance for the trick and not the old tube left
    // lying.
    logic->AddEntityToWorld(tube, tube->CurrentRoom(), -1, "");
    for (int second = 0; second < 240 && played("tyre") == 0; ++second) stage.Run(1.0, 1.0 / 30);
    EXPECT_EQ(played("tyre"), 1);
    // The chef is two entities, and the trick depends on which one serves. With the glasses gone
    // the blind one must have taken the place of the seeing one, not be standing beside him.
    EXPECT_TRUE(IsPresent(level, "shop/chef_blind"));
    EXPECT_FALSE(IsPresent(level, "shop/chef"));
}

TEST(LevelTricks, TheSlabTheGongTheHotSauceAndTheJade) {
    PlayTrick("level_gong", "groundleft/headbanging", "groundleft/headbanging_manip", "headbang",
              "play-headbang");
    PlayTrick("level_gong", "wallleft/gong", "wallleft/gong_manip", "gong", "play-gong");
    PlayTrick("level_gong", "wallright/hotdogshop", "wallright/hotdogshop_manip", "hotdog", "play-hotdog");
    PlayTrick("level_gong", "groundright/jade", "groundright/jade_manip", "jade", "play-jade");
}

// The loosened rickshaw: its wheel comes off under Mirelle, she gets out and beats him, he mends it
// while she waits beside it, and she climbs back in before he moves on to the tiles.
TEST(LevelTricks, TheWobblyRickshawTipsMirelleOut) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load("level_gong", false);
    ASSERT_NE(level, nullptr);
    auto* neighbor = Find<Actor>(level, "neighbor");
    auto* mirelle = Find<Actor>(level, "mirelle");
    auto* rickshaw = Find<GameEntity>(level, "groundleft/rickshaw");
    auto* prepared = Find<GameEntity>(level, "groundleft/rickshaw_manip");
    LevelData* data = LevelData::Of(level);
    ASSERT_TRUE(neighbor && mirelle && rickshaw && prepared && data && data->GetLevelTrickByName("rickshaw"));
    auto* brain = neighbor->GetNode().GetComponent<Logic::ActorBrain>();
    KeepJaskoOut(stage, level, *brain);
    // Once round, so that she is sitting in it when it is rigged, as the player finds her.
    auto state = [&] { return std::string(brain->GetBrainScript()->GetState().Name()); };
    // GoToJadeState is the last of his round, so rigging at this point leaves him the whole way
    // back to the rickshaw. The assertion after it makes sure that Mirelle is sitting in the plain
    // one when it is replaced.
    for (int second = 0; second < 120 && state() != "GoToJadeState"; ++second) stage.Run(1.0, 1.0 / 30);
    ASSERT_EQ(mirelle->ParentEntity(), rickshaw);
    Logic::LogicController* logic = stage.GetLogic();
    logic->RemoveEntityFromWorld(rickshaw);
    logic->AddEntityToWorld(prepared, rickshaw->CurrentRoom(), -1, "");
    Engine::Log& log = stage.GetEngine().GetLog();
    const int errors = log.ErrorCount();
    bool beaten = false;
    // Runs past the rickshaw and the tiles up to the gong, the next station but one, so that the
    // beating, the mending and his leaving all lie within the loop. The repairing state stands for
    // the beating, as he mends only after it.
    for (int second = 0; second < 120 && state() != "GoToGongState"; ++second) {
        stage.Run(1.0, 1.0 / 30);
        if (state() == "RepairRickshawState") beaten = true;
    }
    EXPECT_TRUE(beaten);
    EXPECT_EQ(data->GetLevelTrickByName("rickshaw")->TimesPlayed(), 1);
    EXPECT_TRUE(rickshaw->IsActiveInWorld());
    EXPECT_FALSE(prepared->IsActiveInWorld());
    // She may climb back in a little after he has moved on, so she gets up to ten seconds. Her
    // parent must be the plain rickshaw again, not the rigged twin that has left the world.
    for (int second = 0; second < 10 && mirelle->ParentEntity() != rickshaw; ++second)
        stage.Run(1.0, 1.0 / 30);
    EXPECT_EQ(mirelle->ParentEntity(), rickshaw);
    EXPECT_EQ(log.ErrorCount(), errors);
}

// Both tricks that end with his mother's stick: the whoopee cushion in her pillow, and Fifi flying
// after her rabbit.
TEST(LevelTricks, TheFartCushionAndFifisFlight) {
    PlayTrick("level_shot", "topright/pillows", "topright/pillows_manip", "cushion", "play-cushion");
    PlayTrick("level_shot", "bottomleft/ramp", "bottomleft/ramp_manip", "fifi", "play-fifi");
}
TEST(LevelTricks, TheInkyScoreIsPlayedOffKey) {
    PlayTrick("level_piano", "lir/score", "lir/scoresmeared", "score", "play-score");
}
TEST(LevelTricks, TheShoeBrushBlackensHisTeeth) {
    PlayTrick("level_suntan", "toi/toothbrushset", "toi/shoebrushset", "shoebrush", "play-shoebrush");
}
TEST(LevelTricks, ThePinnedDeckchairBites) {
    PlayTrick("level_suntan", "bal/foldingchair", "bal/foldingchair_pins", "pins", "play-pins");
}
TEST(LevelTricks, TheFoamCreamTopsHisPie) {
    PlayTrick("level_pie", "kit/whippedcream", "kit/foamcream", "foam", "play-foam");
}
TEST(LevelTricks, TheGluedAftershaveSticks) {
    PlayTrick("level_pie", "toi/aftershave", "toi/aftershave_glue", "glue", "play-aftershave");
}
TEST(LevelTricks, ThePinnedBedWakesHim) {
    PlayTrick("level_pig", "bed/bed", "bed/bed_pins", "pins", "play-bedpins");
}
TEST(LevelTricks, TheNitroBottleGoesOff) {
    PlayTrick("level_pig", "kit/babybottle", "kit/babybottle_nitro", "nitro", "play-nitro");
}

// Gives the name of his present state, or an empty string if there is no neighbour, no brain or no
// script yet. An empty string is not a state, and the two tests that collect states from here
// leave it out of their lists.
std::string NeighborState(LevelRoot& level) {
    // The logic's dictionary when it runs: asked every few frames, a search of the level would cost more
    // than the frames.
    auto* logic = Logic::LogicController::Instance();
    Actor* neighbor = logic ? logic->GetActorByName("neighbor") : Find<Actor>(&level, "neighbor");
    auto* brain = neighbor ? neighbor->GetNode().GetComponent<Logic::ActorBrain>() : nullptr;
    auto* script = brain ? brain->GetBrainScript() : nullptr;
    return script ? std::string(script->GetState().Name()) : std::string();
}

// Jasko, who walks into the hall at the start of the level, put into the porch's shrub once the
// neighbour's routine has begun, where the neighbour never comes: else he catches him in the hall.
bool HideJaskoOnThePorch(Logic::LogicController& logic, LevelRoot& level) {
    // Returns false without changing anything when Jasko or the shrub cannot be found, so a caller
    // can ask again on its next pass. The room is changed before the position, and he keeps his
    // own height and depth.
    auto* jasko = Find<Actor>(&level, "jasko");
    auto* shrub = Find<GameEntity>(&level, "fro/shrub");
    if (!jasko || !shrub) return false;
    logic.MoveEntityToRoom(jasko, shrub->CurrentRoom());
    Engine::Vec3 at = shrub->Position();
    at.y = jasko->Position().y;
    at.z = jasko->Position().z;
    jasko->SetPosition(at);
    // Queued with his brain, unlike the direct run in the drawing test, so he enters over the
    // following frames. The result true means that the job was given, not that he is already
    // hidden.
    jasko->GetNode().GetComponent<Logic::ActorBrain>()->AddJob(Logic::EnterJob::Create(shrub));
    return true;
}

// DIY: the tricks that are set up while the routine runs, each as the player would at its moment:
// `arm` is asked once a second until it has set the trick up.
void PlayDiyTrick(const std::string& trick, const std::string& label,
                  const std::function<bool(Logic::LogicController&, LevelRoot&)>& arm) {
    // Jasko stays in the world here and sits in the porch shrub, since some of these tricks are
    // set up in the middle of the routine. Log counts are taken before the routine starts, so
    // hiding him and arming the trick must not log anything either.
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load("level_diy", false);
    ASSERT_NE(level, nullptr);
    LevelData* data = LevelData::Of(level);
    auto* neighbor = Find<Actor>(level, "neighbor");
    ASSERT_TRUE(data && neighbor && data->GetLevelTrickByName(trick));
    const int errors = stage.GetEngine().GetLog().ErrorCount();
    const int warnings = stage.GetEngine().GetLog().WarningCount();
    Logic::LogicController& logic = *stage.GetLogic();
    bool hidden = false, armed = false;
    int shots = 0;
    // Up to fifteen minutes of game time, a second at a time.
    const auto end = logic.LogicTicks() + logic.ConvertSecondsToLogicTicks(900);
    const auto second = logic.ConvertSecondsToLogicTicks(1);
    auto next = logic.LogicTicks();
    while (logic.LogicTicks() < end && data->GetLevelTrickByName(trick)->TimesPlayed() == 0) {
        if (!hidden && NeighborState(*level) != "IdleState") hidden = HideJaskoOnThePorch(logic, *level);
        // Comes after the hiding and depends on it, so no trick is armed while Jasko is still in
        // the hall. It is asked on each pass, every 1/15 s, until it returns true and then not
        // again; a callback has to return false as long as its moment has not come and leave the
        // level as it was.
        if (hidden && !armed) armed = arm(logic, *level);
        stage.Run(1.0 / 15, 1.0 / 15);
        // The part below runs once per second of logic time. `next` moves on by whole seconds
        // instead of being set from the present tick, so small overshoots do not add up.
        if (logic.LogicTicks() < next) continue;
        next += second;
        if (armed && shots < 20) {
            Engine::Vec3 at = neighbor->Position();
            // Three storeys: above 6 the view starts at 6, below 0 at -6 for the cellar, otherwise
            // at 0. Someone at -5 is shown with the centre at -3, covering -6 to 0.
            float bottom = at.y > 6 ? 6.0f : (at.y < 0 ? -6.0f : 0.0f);
            stage.Look({std::clamp(at.x, 5.4f, 56.0f - 5.4f), bottom + 3.0f}, 3.0f);
            stage.Shoot(label + "-" + std::to_string(++shots), 1);
        }
    }
    EXPECT_TRUE(armed) << trick;
    EXPECT_GE(data->GetLevelTrickByName(trick)->TimesPlayed(), 1) << trick;
    EXPECT_EQ(stage.GetEngine().GetLog().ErrorCount(), errors);
    EXPECT_EQ(stage.GetEngine().GetLog().WarningCount(), warnings);
}

// The intact object swapped for its twin at once, as a combination does.
bool SwapNow(Logic::LogicController& logic, LevelRoot& level, const std::string& intact,
             const std::string& twin) {
    auto* before = Find<GameEntity>(&level, intact);
    auto* after = Find<GameEntity>(&level, twin);
    // False means "not now": the intact object is missing from the world, perhaps because he has
    // not yet brought it there. PlayDiyTrick takes that as a reason to ask again, which is how a
    // valve or fuse that appears only during the routine is caught.
    if (!before || !after || !before->IsActiveInWorld()) return false;
    LevelRoom* room = before->CurrentRoom();
    logic.RemoveEntityFromWorld(before);
    logic.AddEntityToWorld(after, room, -1, "");
    return true;
}

// Ten minutes of game time with Jasko hiding on the porch: the neighbour keeps to his circuit, the
// states in their order and every one of them reached, with nothing logged.
TEST(LevelRoutine, DiyKeepsToHisCircuit) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load("level_diy", false);
    ASSERT_NE(level, nullptr);
    auto* jasko = Find<Actor>(level, "jasko");
    ASSERT_NE(jasko, nullptr);
    bool hidden = false;
    const int errors = stage.GetEngine().GetLog().ErrorCount();
    const int warnings = stage.GetEngine().GetLog().WarningCount();
    // Nine states, with two different ones at the basin's valve: he goes there to turn the water
    // off and runs there after the basin. The test asks for two rounds at least, 18 recorded
    // states.
    const std::vector<std::string> circuit{"GoToChairkitState", "GoToPowerToolState", "GoToBasinValveState",
                                           "GoToHeaterState",   "GoToBasinState",     "RunToBasinValveState",
                                           "GoGetFuseState",    "GoToLadderState",    "GoPutFuseState"};
    std::vector<std::string> seen;
    Logic::LogicController& logic = *stage.GetLogic();
    const auto end = logic.LogicTicks() + logic.ConvertSecondsToLogicTicks(600);
    while (logic.LogicTicks() < end) {
        // Looks at the state about five times a second, three frames of 1/15 s at a time. States
        // that pass within 0.2 s can be missed and so do not belong in the circuit.
        stage.Run(0.2, 1.0 / 15);
        std::string state = NeighborState(*level);
        if (!hidden && !state.empty() && state != "IdleState") hidden = HideJaskoOnThePorch(logic, *level);
        if (!state.empty() && (seen.empty() || seen.back() != state)) seen.push_back(state);
    }
    // Shows that the job given by HideJaskoOnThePorch was carried out and that he was still in the
    // shrub after ten minutes, so the routine was observed without him in the way.
    EXPECT_TRUE(jasko->IsHidden());
    ASSERT_GE(seen.size(), circuit.size() * 2) << ::testing::PrintToString(seen);
    // From the first stool on, the states follow the circuit round after round.
    auto first = std::find(seen.begin(), seen.end(), circuit.front());
    ASSERT_NE(first, seen.end());
    for (std::size_t i = 0; first + static_cast<long>(i) != seen.end(); ++i)
        EXPECT_EQ(*(first + static_cast<long>(i)), circuit[i % circuit.size()]) << i;
    EXPECT_EQ(stage.GetEngine().GetLog().ErrorCount(), errors);
    EXPECT_EQ(stage.GetEngine().GetLog().WarningCount(), warnings);
}

// Ten minutes of game time with Jasko hiding on the porch: the neighbour tends his gear round the
// house, the states in the order of his circuit, with nothing logged. The first round he takes the
// tobacco box; from the second on he puts it back, plays a record while he smokes and closes the
// gramophone before he goes down to his rifle.
TEST(LevelRoutine, HunterTendsHisGearRoundTheHouse) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load("level_hunter", false);
    ASSERT_NE(level, nullptr);
    const std::vector<std::string> polish{"GetPolishState", "GoToCupsState", "ReturnPolishState"};
    const std::vector<std::string> dressUp{"GoToGunState", "GoToHatState", "GoToMedalBoxState",
                                           "TakeHatOffState", "GoToHornState"};
    // The expected list is written out for one opening round and three full ones instead of being
    // repeated by index, since the opening differs: 3 + 1 + 5 = 9 states against 3 + 6 + 5 = 14.
    // Together that is 9 + 3 * 14 = 51.
    std::vector<std::string> expected = polish;
    expected.push_back("GoToTobaccoBoxState");
    expected.insert(expected.end(), dressUp.begin(), dressUp.end());
    for (int round = 0; round < 3; ++round) {
        expected.insert(expected.end(), polish.begin(), polish.end());
        for (const char* state : {"GoToTobaccoBoxState", "GoToGramophoneState", "GoToRecordsState",
                                  "GoToGramophoneState", "GoToTobaccoBoxState", "GoToGramophoneState"})
            expected.push_back(state);
        expected.insert(expected.end(), dressUp.begin(), dressUp.end());
    }
    const int errors = stage.GetEngine().GetLog().ErrorCount();
    const int warnings = stage.GetEngine().GetLog().WarningCount();
    Logic::LogicController& logic = *stage.GetLogic();
    bool hidden = false;
    std::vector<std::string> seen;
    const auto end = logic.LogicTicks() + logic.ConvertSecondsToLogicTicks(600);
    while (logic.LogicTicks() < end) {
        stage.Run(0.2, 1.0 / 15);
        std::string state = NeighborState(*level);
        if (!hidden && !state.empty() && state != "IdleState") hidden = HideJaskoOnThePorch(logic, *level);
        // Idle states are left out here, unlike in the DIY test, because the comparison starts at
        // the very first recorded state and an idle one in front would shift everything.
        if (!state.empty() && state != "IdleState" && (seen.empty() || seen.back() != state))
            seen.push_back(state);
    }
    // The opening round and two more at the least, each state where the circuit has it.
    ASSERT_GE(seen.size(), 9u + 2 * 14u) << ::testing::PrintToString(seen);
    // Compares as far as both lists go. At least 9 + 2 * 14 = 37 states have been recorded at this
    // point; should he get beyond the 51 written out, those further states are not checked.
    for (std::size_t i = 0; i < seen.size() && i < expected.size(); ++i) EXPECT_EQ(seen[i], expected[i]) << i;
    EXPECT_EQ(stage.GetEngine().GetLog().ErrorCount(), errors);
    EXPECT_EQ(stage.GetEngine().GetLog().WarningCount(), warnings);
}

TEST(LevelTricks, DiyTheWiringDiagramWiresTheStool) {
    PlayDiyTrick("wiringplan", "play-diy-wiringplan", [](Logic::LogicController& logic, LevelRoot& level) {
        return SwapNow(logic, level, "lir/stoolkit", "lir/stoolkit_pain");
    });
}

TEST(LevelTricks, DiyPreparedStationsGoOff) {
    struct Case {
        const char* trick;
        const char* intact;
        const char* twin;
    };
    // For the heater it is the valve in the cellar that is rigged, not the radiator where the
    // trick goes off. Each case gets a stage of its own inside PlayDiyTrick, and `c` can be
    // captured by reference because the call has finished with the callback before the loop moves
    // on.
    for (const Case& c : {Case{"grinder", "bal/anglegrinder", "bal/anglegrinder_manipulated"},
                          Case{"heater", "bas/heatvalve_off", "bas/heatvalve_on"},
                          Case{"ladder", "wor/ladder", "wor/ladder_cut"}}) {
        SCOPED_TRACE(c.trick);
        PlayDiyTrick(c.trick, std::string("play-diy-") + c.trick,
                     [&](Logic::LogicController& logic, LevelRoot& level) {
                         return SwapNow(logic, level, c.intact, c.twin);
                     });
    }
}

// His fright at the puddle plays to its end, and the shock follows.
TEST(LevelTricks, DiyTheSocketTrapShocksHim) {
    PlayDiyTrick("electrotrap", "play-diy-electrotrap", [](Logic::LogicController& logic, LevelRoot& level) {
        return SwapNow(logic, level, "bas/outlet", "bas/electrotrap");
    });
}

TEST(LevelTricks, DiyTheWaterTurnedBackOnFloodsTheBasin) {
    // Once he has turned the water off and gone on to the radiator.
    PlayDiyTrick("basin", "play-diy-basin", [](Logic::LogicController& logic, LevelRoot& level) {
        // The state is tested first, so nothing is swapped before he is on his way to the
        // radiator. SwapNow adds the second condition, that bas/valve_off is in the world; until
        // both hold, the callback returns false and changes nothing.
        return NeighborState(level) == "GoToHeaterState" &&
               SwapNow(logic, level, "bas/valve_off", "bas/valve_on");
    });
}

TEST(LevelTricks, DiyTheFusePutBackWhileHeDrills) {
    PlayDiyTrick("fuse", "play-diy-fuse", [](Logic::LogicController& logic, LevelRoot& level) {
        // Waits for him to be at the ladder with the fuse out. Put back earlier, anc/no_fuse would
        // not be there to replace; put back at another station, he would not be drilling.
        return NeighborState(level) == "GoToLadderState" && SwapNow(logic, level, "anc/no_fuse", "anc/fuse");
    });
}

TEST(LevelTricks, DiyMarblesInTheHall) {
    PlayDiyTrick("marbles", "play-diy-marbles", [](Logic::LogicController& logic, LevelRoot& level) {
        auto* marbles = Find<GameEntity>(&level, "anc/marbles");
        LevelRoom* hall = nullptr;
        // The marbles replace nothing, so there is no object to take a room from and the hall is
        // found by its name, "anc". If either cannot be found the callback returns false, and the
        // test ends with the trick not armed.
        for (LevelRoom* room : level.Rooms())
            if (room->RoomName() == "anc") hall = room;
        if (!marbles || !hall) return false;
        logic.AddEntityToWorld(marbles, hall, -1, "");
        return true;
    });
}

// Snipping the dove's string uses up the scissors and the post and takes the dove itself out of the
// world; on his next visit to the balcony the neighbour finds it gone, and only once.
TEST(LevelTricks, ArtTheSnippedStringSetsTheDoveFree) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load("level_art", false);
    ASSERT_NE(level, nullptr);
    Logic::LogicController* logic = stage.GetLogic();
    LevelData* data = LevelData::Of(level);
    auto* jasko = Find<Actor>(level, "jasko");
    auto* dove = Find<Actor>(level, "aux");
    auto* perch = Find<GameEntity>(level, "bal/doveperch");
    auto* freed = Find<GameEntity>(level, "bal/dove_free");
    auto* handler = level->GetNode().GetComponent<Logic::CombinationHandler>();
    ASSERT_TRUE(jasko && dove && perch && freed && handler && data);
    InventoryItem* scissors = data->GetInventoryItemByName("scissors");
    ASSERT_NE(scissors, nullptr);
    // The combination needs the scissors in Jasko's inventory, one pair, so that the check below
    // can show that they were used up: the count goes from 1 to 0. The inventory holds shared
    // items, which the controller provides for the level's own item.
    jasko->Inventory()->Add(logic->SharedItem(scissors), 1);
    auto combination = handler->GetFirstCombinationUsingCombinables(perch, scissors, true);
    ASSERT_NE(combination, nullptr);
    handler->MakeCombination(*jasko->GetNode().GetComponent<Logic::ActorBrain>(), *combination, {});
    // Checked with no frame run since the combination, so post, dove and freed perch must all have
    // changed within the call.
    EXPECT_FALSE(dove->IsActiveInWorld());
    EXPECT_FALSE(perch->IsActiveInWorld());
    EXPECT_TRUE(freed->IsActiveInWorld());
    EXPECT_EQ(jasko->Inventory()->GetCount(scissors), 0);

    auto* neighbor = Find<Actor>(level, "neighbor");
    ASSERT_NE(neighbor, nullptr);
    // Jasko is taken out only now, after his brain has made the combination, and the wait inside
    // gives the neighbour time to begin his routine.
    KeepJaskoOut(stage, level, *neighbor->GetNode().GetComponent<Logic::ActorBrain>());
    // This trick bears the name of the object that sets it off, bal/dove_free, where most others
    // have a short name of their own.
    LevelTrick* trick = data->GetLevelTrickByName("bal/dove_free");
    ASSERT_NE(trick, nullptr);
    for (int second = 0; second < 240 && trick->TimesPlayed() == 0; ++second) stage.Run(1.0, 1.0 / 30);
    EXPECT_EQ(trick->TimesPlayed(), 1);
}

TEST(LevelTricks, BarbecueThePinnedChair) {
    // The last argument puts Jasko, marked hidden, into the hall at second 25, for levels where
    // the neighbour's round passes through it. The tests of the mail and bath levels pass it too.
    PlayTrick("level_barbecue", "lir/chair", "lir/chair_pins", "pins", "play-bbq-pins", true);
}

// The fuel beer sets the grill alight; he runs for the extinguisher in the bedroom, puts the fire out
// and scrubs the grill, and goes on grilling. The extinguisher he emptied is gone for good, and the
// wine bottle shows vinegar exactly while the glass holds it.
TEST(LevelTricks, BarbecueTheFuelBeerAndTheVinegarGlass) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load("level_barbecue", false);
    ASSERT_NE(level, nullptr);
    LevelData* data = LevelData::Of(level);
    auto* neighbor = Find<Actor>(level, "neighbor");
    ASSERT_TRUE(data && neighbor && data->GetLevelTrickByName("fuel") &&
                data->GetLevelTrickByName("vinegar"));
    RigTwins(stage, level, {{"bal/beer", "bal/fuelbeer"}, {"lir/glass", "lir/glass_vinegar"}});
    KeepJaskoOut(stage, level, *neighbor->GetNode().GetComponent<Logic::ActorBrain>());
    Engine::Log& log = stage.GetEngine().GetLog();
    const int errors = log.ErrorCount(), warnings = log.WarningCount();
    // The bottle was not rigged, only the glass was. That it already shows vinegar after
    // KeepJaskoOut proves that it follows the glass by itself, and the checks at the end prove the
    // way back.
    EXPECT_TRUE(IsPresent(level, "lir/bottle_vinegar"));
    EXPECT_FALSE(IsPresent(level, "lir/bottle"));
    bool burnt = false, grillBack = false;
    for (int second = 0; second < 240 && data->GetLevelTrickByName("vinegar")->TimesPlayed() == 0; ++second) {
        stage.Run(1.0, 1.0 / 30);
        if (IsPresent(level, "bal/barbecue_burn")) burnt = true;
        // The plain grill is there from the start, so seeing it counts only after the burning one
        // has been seen. Looked at once a second, the fire has to last at least that long to be
        // noticed.
        if (burnt && IsPresent(level, "bal/barbecue")) grillBack = true;
    }
    // He shouts after the sip; then the glass is wine again, and the bottle follows it.
    for (int second = 0; second < 30 && !IsPresent(level, "lir/glass"); ++second) stage.Run(1.0, 1.0 / 30);
    // Half a second more after the glass has changed back, because the bottle follows the glass
    // and may do so some frames later.
    stage.Run(0.5, 1.0 / 30);
    EXPECT_EQ(data->GetLevelTrickByName("fuel")->TimesPlayed(), 1);
    // The extinguisher was left unrigged, so its own trick must not score although it is used on
    // the fire. It is gone afterwards all the same, while the beer is back in its plain form.
    EXPECT_EQ(data->GetLevelTrickByName("extinguisher")->TimesPlayed(), 0);
    EXPECT_TRUE(grillBack);
    EXPECT_FALSE(IsPresent(level, "bed/extinguisher"));
    EXPECT_TRUE(IsPresent(level, "bal/beer"));
    EXPECT_EQ(data->GetLevelTrickByName("vinegar")->TimesPlayed(), 1);
    EXPECT_TRUE(IsPresent(level, "lir/glass"));
    EXPECT_TRUE(IsPresent(level, "lir/bottle"));
    EXPECT_FALSE(IsPresent(level, "lir/bottle_vinegar"));
    EXPECT_EQ(log.ErrorCount(), errors);
    EXPECT_EQ(log.WarningCount(), warnings);
}

TEST(LevelTricks, TheBangerAmongTheCandlesBlowsUpTheCake) {
    PlayTrick("level_mail", "kit/candlebox", "kit/candlebox_boom", "cake", "play-cake", true);
}
TEST(LevelTricks, TheMousetrapInThePostBitesHim) {
    PlayTrick("level_mail", "anc/mailbox", "anc/mailbox_trap", "mailtrap", "play-mailtrap", true);
}
TEST(LevelTricks, TheStickyAlbumSticksToHisHands) {
    PlayTrick("level_bath", "lir/book", "lir/stickybook", "book", "play-book", true);
}
TEST(LevelTricks, TheBathBombSendsHimToTheToilet) {
    PlayTrick("level_bath", "lir/candy", "lir/bathcandy", "bathcandy", "play-bathcandy", true);
}
TEST(LevelTricks, TheBubbleBathMilkFoamsOver) {
    PlayTrick("level_bath", "kit/milkbottle", "kit/foambottle", "pudding", "play-pudding", true);
}
TEST(LevelTricks, TheBlackTowelBlacksHisFace) {
    // He only runs the bath on his first round and bathes on the next.
    PlayTrick("level_bath", "toi/towel", "toi/dirtytowel", "towel", "play-towel", true, 480);
}

// Under the controller, A at a thing that is used on its own uses it alone, whatever item is in hand:
// one that also takes an item would never get it by the controller, so no shipped level has one. Nor
// does any thing that takes an item carry the single-use flag (a twin takes its original's), at which
// the shoulder buttons do not offer the items.
TEST(LevelContent, NothingUsedOnItsOwnAlsoTakesAnItem) {
    std::ifstream list(kContent / "scenes" / "scenes.yaml");
    int levels = 0;
    for (std::string line; std::getline(list, line);) {
        const std::size_t at = line.find("name: level_");
        if (at == std::string::npos || line.find("path: levels/") == std::string::npos) continue;
        // Cuts the name out of the entry. "name: " has six letters, so in "name: level_sofa, path:
        // ..." the name starts six after `at` and ends at the comma: with `at` 0 and the comma at
        // 16 that is 16 - 0 - 6 = 10 characters, "level_sofa".
        const std::string name = line.substr(at + 6, line.find(',', at) - at - 6);
        LevelStage stage;
        ASSERT_TRUE(stage.Ready());
        LevelRoot* level = stage.Load(name, true);
        ASSERT_NE(level, nullptr) << name;
        auto* combinations = level->GetNode().GetComponent<Logic::CombinationHandler>();
        ASSERT_NE(combinations, nullptr) << name;
        // Entities are compared by address, so the same object in two combinations counts as one
        // thing. They are collected over the whole level first and compared afterwards, because
        // the use on its own may be listed after the one with an item.
        std::vector<const ICombinable*> alone;
        std::vector<std::pair<const ICombinable*, std::string>> withItem;
        for (const auto& combination : combinations->Combinations()) {
            std::vector<ICombinable*> things;
            for (const Ingredient& ingredient : combination->Ingredients())
                things.push_back(combinations->GetSceneReference(ingredient));
            if (things.size() == 1) alone.push_back(things.front());
            // An item among the ingredients marks the whole combination, and the loop below then
            // records its entities but not the item itself. Two entities combined without an item
            // are not recorded, as they raise no question of what is in hand.
            const bool item = std::any_of(things.begin(), things.end(),
                                          [](ICombinable* t) { return dynamic_cast<InventoryItem*>(t); });
            for (ICombinable* thing : things)
                if (item && dynamic_cast<GameEntity*>(thing))
                    withItem.emplace_back(thing, combination->CombinationName());
        }
        for (const auto& [thing, result] : withItem) {
            EXPECT_EQ(std::count(alone.begin(), alone.end(), thing), 0)
                << name << ": " << thing->GetLogicName() << " is used on its own and also takes an item for "
                << result;
            EXPECT_FALSE(dynamic_cast<const GameEntity*>(thing)->GetFlag(EntityFlag::SingleUse))
                << name << ": " << thing->GetLogicName() << " is single-use and also takes an item for "
                << result;
        }
        ++levels;
    }
    // Guards against a test that checks nothing: a list that cannot be read gives no lines and no
    // failures, but leaves the count at 0. A level taken out of the list can bring it below 28 as
    // well.
    EXPECT_GE(levels, 28);
}

}  // namespace
}  // namespace Brakk::Game
