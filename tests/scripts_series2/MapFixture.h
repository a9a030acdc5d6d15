// A second-series map built in code for the scripts' tests, with nothing drawn and short actions: rooms in
// a row joined by doors, the player, the neighbour and Mirelle with their scripts, and the level's
// objects with their twins. Each action makes its actor play "<entity>:<action>", which is how a test
// reads what the characters did; a watched object's own animations are noted as "<entity>~<anim>".

#pragma once

#include "LogicFixture.h"

#include "scripts_series2/NeighborBrakk2.h"

#include "engine/base/Log.h"

#include <map>
#include <set>

namespace Brakk::Game::Testing {

using Logic::ActorBrain;

// The player's option and the game camera as the level sees them.
class FakeUserData : public Logic::IUserData {
  public:
    bool AutoTrickCam() const override { return autoTrickCam; }
    int TutorialLevel() const override { return 0; }
    bool CheckTutorialCompleted(TutorialID, bool) override { return true; }
    void ApplyGameEndScore(LevelRoot&, const GameScore&, bool) override {}
    bool IsLastLevel(std::string_view) const override { return false; }
    bool HasWatchedOutro() const override { return true; }
    void SetWatchedOutro() override {}
    bool autoTrickCam = false;
};

class FakeCamera : public Logic::ILevelCamera {
  public:
    bool IsZoomed() const override { return false; }
    void ZoomReset(float, bool) override {}
    bool IsTrickCamActive() const override { return trickCam; }
    void StartTrickCam(Engine::Node&) override { trickCam = true; }
    void StartNeighborTrickCam() override { trickCam = true; }
    void StartMotherTrickCam() override { trickCam = true; }
    void StopTrickCam() override {
        trickCam = false;
        ++stops;
    }
    bool IsUserTrickCam() const override { return false; }
    void SetUserTrickCamFlag(bool) override {}
    Engine::Node* FocusTarget() const override { return nullptr; }
    void SetFocusTarget(IFocusable&) override {}
    void BackupFocusTargets() override {}
    void RestoreFocusTargets() override {}
    void SetUserPanningLocked(bool) override {}
    void SetPanVector(Engine::Vec2) override {}
    void ZoomOut(float) override {}
    Engine::Camera* GameCamera() const override { return nullptr; }
    bool trickCam = false;
    int stops = 0;
};

class MapFixture {
  public:
    // Rooms from left to right, each ten units wide.
    explicit MapFixture(std::vector<std::string> roomNames);
    ~MapFixture();

    LevelRoom* Room(std::string_view name) const;
    // A character with its script (a fresh copy of the asset, as the level's brains make).
    Actor* AddCharacter(std::string_view room, std::string name, float x,
                        std::shared_ptr<Logic::BrainScriptBase> script);
    Item* AddItem(std::string_view room, std::string key, float x, bool inWorld = true);
    // A twin of `intact` at its place, out of the world.
    Item* AddTwin(Item* intact, std::string key);
    // An anchor on the entity for that target name, `dx` units right of it.
    void AddAnchor(GameEntity* entity, std::string targetName, float dx);
    Logic::EntityAction* AddAction(GameEntity* entity, std::string name, Actor* actor, float seconds = 0.2f,
                                   std::string behavior = "", Actor* behaviorActor = nullptr);
    void AddAnims(GameEntity* entity, std::vector<std::string> names, float seconds = 0.2f);
    // Notes the entity's own animations as "<entity>~<anim>".
    void WatchAnims(GameEntity* entity) { watchedAnims[entity] = ""; }

    // Initialises the level and starts its logic; the log is cleared once every script has left its
    // first state.
    void Start();
    void Frames(int count);
    bool RunUntil(const std::function<bool()>& done, int limit = 6000);
    void Trigger(ActorBrain* brain, std::string_view name, GameEntity* subject = nullptr);
    // The player's preparation: the prepared twin stands in for the intact object.
    void Prepare(Item* intact, Item* prepared);
    static int Seconds(float seconds) { return static_cast<int>(seconds * 50); }

    std::vector<std::string> WarningsAndErrors() const;
    std::string StateOf(ActorBrain* brain) const;
    // Whether the brain's script copy lies on its job stack.
    static bool RunsItsScript(ActorBrain* brain);
    int CountOf(std::string_view entry) const;
    bool Did(std::string_view entry) const { return CountOf(entry) > 0; }
    // What the characters did from that entry on, without the entering and leaving.
    std::vector<std::string> Story(std::size_t from = 0) const;
    // Whether the steps appear in the story in this order, one right after the other.
    static bool Contains(const std::vector<std::string>& story, const std::vector<std::string>& steps);
    // Whether the steps appear in the story in this order, others between them allowed.
    static bool InOrder(const std::vector<std::string>& story, const std::vector<std::string>& steps);

    Engine::Engine engine{Engine::EngineOptions{.virtualClock = true, .virtualFrameRate = 50}};
    Logic::LogicController* logic = nullptr;
    LevelRoot* level = nullptr;
    Actor* jasko = nullptr;
    Logic::Testing::FakeAudio audio;
    Logic::Testing::FakeScreens screens;
    FakeUserData userData;
    FakeCamera camera;
    std::vector<Engine::LogRecord> logged;
    std::vector<std::string> actions;

  private:
    template <class T>
    T* AddEntity(LevelRoom* room, std::string name, float x, bool inWorld);
    void Note(Actor* actor);

    std::vector<LevelRoom*> rooms;
    std::vector<Actor*> characters;
    std::map<GameEntity*, std::vector<std::string>> pendingAnims;
    std::map<GameEntity*, std::string> watchedAnims;
    // Held so that a finished job's address is never taken for a new one.
    std::vector<Logic::JobPtr> heldJobs;
    std::set<const void*> seenJobs;
    bool started = false;
};

}  // namespace Brakk::Game::Testing
