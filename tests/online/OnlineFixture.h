#pragma once
// A run of the online services in a test: an engine on the virtual clock, the local service in a
// folder of its own, and everything taken down again at the end.

#include "engine/scene/Engine.h"
#include "online/bridge/Framework.h"
#include "online/native/ServiceControl.h"
#include "online/porting/OnlineServicesSetup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace Brakk::Testing {

class Host : public Engine::Component {};

class OnlineFixture : public ::testing::Test {
  protected:
    OnlineFixture() {
        folder = std::filesystem::temp_directory_path() /
                 ("brakk-online-" + std::to_string(std::random_device{}()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "data");
        std::filesystem::create_directories(folder / "content");
        Configure();
        engine = std::make_unique<Engine::Engine>(Engine::EngineOptions{
            .paths = Engine::Paths(folder / "content", folder / "data"), .virtualClock = true});
        engine->GetLog().SetEcho(false);
        host = engine->CreateNode("host")->AddComponent<Host>();
    }
    ~OnlineFixture() override {
        Platform::Commons::Vusk::ShutdownOnlineServices();
        OnlineService::ServiceControl::ClearFailures();
        engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void Configure() {
        OnlineService::ServiceControl::Configure(
            Platform::Commons::Vusk::LocalServiceSettings(folder / "data" / "online", "Mara"));
    }

    // Each frame sees every answer queued before it.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            OnlineService::ServiceControl::Flush();
            engine->RunFrame();
        }
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::Engine> engine;
    Host* host = nullptr;
};

}  // namespace Brakk::Testing
