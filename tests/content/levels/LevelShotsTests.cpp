// The house levels as the loader builds them from their files, photographed for looking at: every room
// of each level furnished, and each trick as it is set up and as it goes off (its wind-up, its hit and
// its aftermath), into PNGs under the build folder (levels/).

#include "app/GameSetup.h"
#include "logic/brains/ActorBrain.h"
#include "logic/controller/LogicController.h"
#include "logic/score/LevelData.h"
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
#include <map>
#include <string>
#include <vector>

namespace Brakk::Game {
namespace {

namespace fs = std::filesystem;
using Engine::Vec2;

const fs::path kContent = fs::path(BRAKK_SOURCE_DIR) / "content";
const fs::path kShots = fs::path(BRAKK_BINARY_DIR) / "levels";

// A room's rectangle [left, bottom, width, height] from the house map.
std::map<std::string, std::array<float, 4>> HouseRooms() {
    std::map<std::string, std::array<float, 4>> rooms;
    std::string error;
    auto map = Engine::ParseYamlFile(kContent / "maps/house/house.yaml", "maps/house/house.yaml", error);
    if (!map || !map->Get("rooms")) return rooms;
    for (const auto& [key, room] : map->Get("rooms")->Entries()) {
        const Engine::Value* rect = room.Get("rect");
        if (!rect || rect->Items().size() != 4) continue;
        std::array<float, 4> r{};
        for (std::size_t i = 0; i < 4; ++i) r[i] = std::stof(rect->Items()[i].Text());
        rooms[key] = r;
    }
    return rooms;
}

class LevelStage {
  public:
    LevelStage() {
        mData = fs::temp_directory_path() / ("brakk-level-shots-" + std::to_string(::getpid()));
        Engine::ApplicationOptions options;
        options.offscreen = true;
        options.width = 1280;
        options.height = 720;
        options.contentFolder = kContent;
        options.dataFolder = mData;
        options.registerClasses = [](Engine::Engine& engine) { RegisterGame(engine); };
        std::string error;
        mApp = Engine::Application::Create(options, error);
        EXPECT_TRUE(mApp) << error;
        if (!mApp) return;
        Engine::Engine& engine = mApp->GetEngine();
        engine.GetLog().SetEchoLevel(Engine::LogLevel::Warning);
    }
    ~LevelStage() {
        mApp.reset();
        fs::remove_all(mData);
    }
    bool Ready() const { return mApp != nullptr; }
    Logic::LogicController* GetLogic() const { return mLogic; }
    void Run(double seconds, double step) {
        for (double t = 0; t < seconds; t += step) mApp->Frame(step);
    }
    Engine::Engine& GetEngine() { return mApp->GetEngine(); }

    // Loads the level as the game does and starts its logic; `still` then stops every character's
    // brain and movement, so that they stand where they are put and play what they are given.
    LevelRoot* Load(const std::string& sceneName, bool still) {
        Engine::Engine& engine = GetEngine();
        if (!engine.GetService<Engine::AssetDatabase>()->LoadSceneList()) return nullptr;
        Engine::Scene* scene = engine.Scenes().Load(sceneName, Engine::LoadMode::Single);
        if (!scene) return nullptr;
        LevelRoot* level = nullptr;
        for (const auto& node : scene->Roots())
            if (!node->IsDestroyRequested())
                if (auto* root = node->GetComponent<LevelRoot>()) level = root;
        if (!level) return nullptr;
        Engine::Node* cameraNode = engine.CreateNode("Camera");
        cameraNode->SetLocalPosition({0, 0, -10});
        mCamera = cameraNode->AddComponent<Engine::Camera>();
        mCamera->SetMain(true);
        mCamera->SetBackground(Engine::Color::FromRgba8(0x2b, 0x21, 0x35));
        auto* logic = engine.CreateNode("Master")->AddComponent<Logic::LogicController>();
        mLogic = logic;
        mApp->Frame(1.0 / 60);
        logic->InitializeLevel(level);
        logic->StartLogic();
        for (int i = 0; i < 30; ++i) mApp->Frame(1.0 / 60);
        if (still) {
            for (auto* brain : level->GetNode().GetComponentsInChildren<Logic::ActorBrain>(true))
                brain->SetEnabled(false);
            for (auto* movement : level->GetNode().GetComponentsInChildren<ActorMovementBase>(true))
                movement->SetEnabled(false);
        }
        return level;
    }

    void Look(Vec2 centre, float halfHeight) {
        mCamera->GetNode().SetLocalPosition({centre.x, centre.y, -10});
        mCamera->SetOrthographicSize(halfHeight);
    }

    void Shoot(const std::string& name, int frames = 2) {
        for (int i = 0; i < frames; ++i) mApp->Frame(1.0 / 60);
        fs::create_directories(kShots);
        Engine::Renderer* renderer = mApp->GetRenderer();
        renderer->Draw(GetEngine());
        EXPECT_TRUE(renderer->SaveScreenshot(kShots / (name + ".png")));
    }

  private:
    fs::path mData;
    std::unique_ptr<Engine::Application> mApp;
    Engine::Camera* mCamera = nullptr;
    Logic::LogicController* mLogic = nullptr;
};

template <class T>
T* Find(LevelRoot* level, std::string_view name) {
    for (T* e : level->GetNode().GetComponentsInChildren<T>(true))
        if (Engine::NameEquals(e->WorldObjectName(), name)) return e;
    return nullptr;
}

// One moment of a trick: who plays which animation at which object, and the seconds into it to show.
struct Moment {
    std::string label;
    std::string intact;  // the object switched out for its twin (none: nothing switched)
    std::string object;  // the object acted on, whose anchor the actor stands at
    std::string actor;
    std::string anim;
    std::vector<float> at;
};

void Switch(LevelRoot* level, const std::string& intact, const std::string& twin) {
    if (!intact.empty())
        if (auto* a = Find<GameEntity>(level, intact)) a->GetNode().SetActive(false);
    if (auto* b = Find<GameEntity>(level, twin)) b->GetNode().SetActive(true);
}

void PhotographLevel(const std::string& scene, const std::string& shortName,
                     const std::vector<Moment>& moments) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load(scene, true);
    ASSERT_NE(level, nullptr);
    auto rooms = HouseRooms();
    // Each room at the size it is played at, its height filling the picture: the left end and the
    // right end.
    for (LevelRoom* room : level->Rooms()) {
        auto r = rooms[room->RoomName()];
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
        ASSERT_TRUE(target && actor);
        Switch(level, m.intact, m.object);
        // While the neighbour walks into a trick, Jasko is out of the picture, as he would be in hiding.
        if (m.actor != "jasko")
            if (auto* jasko = Find<Actor>(level, "jasko"))
                jasko->SetPosition(target->Position() + Engine::Vec3{-100, 0, 0});
        Engine::Vec3 at = target->Position();
        if (Anchor* anchor = target->GetAnchorByTargetName(m.actor)) at = anchor->Position();
        at.z = actor->Position().z;  // stays in the characters' depth
        actor->SetPosition(at);
        auto* anim = actor->AnimSet() ? actor->AnimSet()->GetAnimByName(m.anim) : nullptr;
        ASSERT_NE(anim, nullptr) << m.anim;
        std::string roomName = m.object.substr(0, m.object.find('/'));
        auto r = rooms[roomName];
        float half = r[3] / 2;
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
    const int errors = stage.GetEngine().GetLog().ErrorCount();
    bool inKitchen = false, backOnTheSofa = false;
    for (int second = 0; second < 240 && !backOnTheSofa; ++second) {
        stage.Run(1.0, 1.0 / 30);
        float x = neighbor->Position().x;
        if (second % 6 == 0) {
            // Where he is now, at play size.
            stage.Look({std::clamp(x, 25.0f + 5.4f, 56.0f - 5.4f), 3.0f}, 3.0f);
            stage.Shoot(scene + "-routine-" + std::to_string(second), 1);
        }
        if (x > 42) inKitchen = true;
        if (inKitchen && x < 32) backOnTheSofa = true;
    }
    EXPECT_TRUE(inKitchen);
    EXPECT_TRUE(backOnTheSofa);
    EXPECT_EQ(stage.GetEngine().GetLog().ErrorCount(), errors);
}

TEST(LevelRoutine, SofaKeepsToHisRoutine) {
    RunRoutine("level_sofa");
}
TEST(LevelRoutine, PeepKeepsToHisRoutine) {
    RunRoutine("level_peep");
}

}  // namespace
}  // namespace Brakk::Game

namespace Brakk::Game {
namespace {

// A prepared trick, left to the routine: the neighbour walks into it, and it scores.
void PlayTrick(const std::string& scene, const std::string& intact, const std::string& twin,
               const std::string& trick, const std::string& label) {
    LevelStage stage;
    ASSERT_TRUE(stage.Ready());
    LevelRoot* level = stage.Load(scene, false);
    ASSERT_NE(level, nullptr);
    auto* before = Find<GameEntity>(level, intact);
    auto* after = Find<GameEntity>(level, twin);
    auto* neighbor = Find<Actor>(level, "neighbor");
    LevelData* data = LevelData::Of(level);
    ASSERT_TRUE(before && after && neighbor && data && data->GetLevelTrickByName(trick));
    Logic::LogicController* logic = stage.GetLogic();
    logic->RemoveEntityFromWorld(before);
    logic->AddEntityToWorld(after, before->CurrentRoom(), -1, "");
    int shots = 0;
    for (int second = 0; second < 240 && data->GetLevelTrickByName(trick)->TimesPlayed() == 0; ++second) {
        stage.Run(1.0, 1.0 / 30);
        if (second % 10 == 0 && shots < 30) {
            Engine::Vec3 at = neighbor->Position();
            float bottom = at.y > 6 ? 6.0f : 0.0f;
            stage.Look({std::clamp(at.x, 5.4f, 56.0f - 5.4f), bottom + 3.0f}, 3.0f);
            stage.Shoot(label + "-" + std::to_string(++shots), 1);
        }
    }
    EXPECT_GE(data->GetLevelTrickByName(trick)->TimesPlayed(), 1) << trick;
}

TEST(LevelTricks, TheLaxativeBeerSendsHimUpstairs) {
    PlayTrick("level_sofa", "kit/beer", "kit/laxativebeer", "laxative", "play-laxative");
}
TEST(LevelTricks, TheSawnSofaGivesWay) {
    PlayTrick("level_sofa", "lir/sofa", "lir/sofa_broken", "sofa", "play-sofa");
}
TEST(LevelTricks, TheFartBagGoesOff) {
    PlayTrick("level_peep", "lir/sofa", "lir/sofa_fartbag", "fartbag", "play-fartbag");
}
TEST(LevelTricks, TheGluedBinocularsStick) {
    PlayTrick("level_peep", "kit/binoculars", "kit/binoculars_glue", "glue", "play-glue");
}

}  // namespace
}  // namespace Brakk::Game
