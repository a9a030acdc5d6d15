// Background scene loads that read in steps: a parse on a worker, a preparation, then the build; paced by
// frames on the virtual clock, as soon as each step is done in real time, and dropped when cancelled.

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

using namespace Brakk::Engine;

namespace {

// What a parse hands on; its end tells that nothing holds it any more.
struct Payload {
    std::string name;
};

// Reads every scene in the background. The parse waits for the test's go, the preparation is done when
// the test says so, and the build makes one top-level node named after the scene.
class SteppedSource : public SceneSource {
  public:
    std::shared_future<void> parseGo;
    std::atomic<bool> prepared{false};
    int startedPreparing = 0;
    int askedPrepared = 0;
    int builds = 0;
    std::weak_ptr<Payload> lastPayload;

    std::any Parse(const SceneInfo& info) override {
        if (parseGo.valid()) parseGo.wait();
        return std::make_shared<Payload>(Payload{info.name});
    }
    bool ReadsInBackground(const SceneInfo&) const override { return true; }
    void StartPreparing(Engine&, std::any& parsed) override {
        ++startedPreparing;
        lastPayload = std::any_cast<std::shared_ptr<Payload>>(parsed);
    }
    bool IsPrepared(Engine&, const std::any&) override {
        ++askedPrepared;
        return prepared;
    }
    bool Build(Engine&, Scene& scene, std::any& parsed) override {
        ++builds;
        scene.CreateRoot(std::any_cast<std::shared_ptr<Payload>>(parsed)->name);
        return true;
    }
};

struct LoadFixture : ::testing::Test {
    std::unique_ptr<Engine> engine;
    SteppedSource* source = nullptr;
    int loadedEvents = 0;

    void Start(bool virtualClock) {
        engine = std::make_unique<Engine>(EngineOptions{.virtualClock = virtualClock});
        engine->GetLog().SetEcho(false);
        auto owned = std::make_unique<SteppedSource>();
        source = owned.get();
        engine->Scenes().SetSource(std::move(owned));
        engine->Scenes().SetBuildList({{"first", "scenes/first.yaml"}, {"second", "scenes/second.yaml"}});
        engine->Scenes().OnSceneLoaded.Add(this, 1, [this](Scene*, LoadMode) { ++loadedEvents; });
    }
    void Frame() { engine->RunFrame(1.0 / 60); }
    // Frames until `done` holds, at most about two seconds of real time.
    bool FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
};

TEST_F(LoadFixture, OnTheVirtualClockEachStepTakesItsFramesAndTheBuildComesWhateverIsStillRead) {
    Start(true);
    auto op = engine->Scenes().LoadAsync("first");
    const int frames = 1 + SceneManager::VirtualParseFrames + SceneManager::VirtualPrepareFrames;
    for (int i = 1; i < frames; ++i) {
        Frame();
        ASSERT_FALSE(op->IsDone()) << "frame " << i;
    }
    EXPECT_EQ(source->startedPreparing, 1);
    Frame();
    ASSERT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_NE(op->GetScene()->Find("first"), nullptr);
    // The build did not wait for the preparation's word, which is not asked for on this clock.
    EXPECT_EQ(source->askedPrepared, 0);
    EXPECT_EQ(loadedEvents, 1);

    // A load at once is parsed and built in its call, unprepared.
    Scene* second = engine->Scenes().Load("second", LoadMode::Additive);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->Find("second"), nullptr);
    EXPECT_EQ(source->startedPreparing, 1);
}

TEST_F(LoadFixture, InRealTimeEachStepFollowsAsSoonAsTheOneBeforeIsDone) {
    Start(false);
    std::promise<void> go;
    source->parseGo = go.get_future().share();
    auto op = engine->Scenes().LoadAsync("first");
    op->SetAllowActivation(false);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(source->startedPreparing, 0) << "the parse has not ended";
    EXPECT_FLOAT_EQ(op->Progress(), 0.1f);

    go.set_value();
    ASSERT_TRUE(FramesUntil([&] { return source->startedPreparing == 1; }));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FLOAT_EQ(op->Progress(), 0.5f);
    EXPECT_GE(source->askedPrepared, 3);

    source->prepared = true;
    Frame();
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone()) << "activation is held back";
    op->SetAllowActivation(true);
    Frame();
    ASSERT_TRUE(op->IsDone());
    EXPECT_NE(op->GetScene()->Find("first"), nullptr);
    EXPECT_EQ(loadedEvents, 1);
}

TEST_F(LoadFixture, ACancelledLoadNeverBringsItsSceneAndLetsGoOfWhatItReadOnceItsWorkersEnd) {
    Start(false);
    // Cancelled while its file is still being parsed.
    std::promise<void> go;
    source->parseGo = go.get_future().share();
    auto parsing = engine->Scenes().LoadAsync("first");
    Frame();
    EXPECT_TRUE(engine->Scenes().CancelLoad(parsing));
    EXPECT_TRUE(parsing->IsDone());
    EXPECT_TRUE(parsing->Failed());
    EXPECT_FALSE(engine->Scenes().CancelLoad(parsing));
    go.set_value();

    // Cancelled while it is being prepared: what it read stays until the preparation has ended.
    auto preparing = engine->Scenes().LoadAsync("second");
    ASSERT_TRUE(FramesUntil([&] { return source->startedPreparing == 1; }));
    std::weak_ptr<Payload> read = source->lastPayload;
    ASSERT_FALSE(read.expired());
    EXPECT_TRUE(engine->Scenes().CancelLoad(preparing));
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(read.expired());
    source->prepared = true;
    Frame();
    EXPECT_TRUE(read.expired());

    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(source->builds, 0);
    EXPECT_EQ(loadedEvents, 0);
    EXPECT_TRUE(engine->Scenes().Scenes().empty());
    EXPECT_EQ(source->startedPreparing, 1) << "the load cancelled while parsing was never prepared";
}

}  // namespace
