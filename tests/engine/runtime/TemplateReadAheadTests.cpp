#include "engine/runtime/TemplateReadAhead.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace Brakk::Engine;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view Drawing =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
    R"(<rect id="bar" x="20" y="10" width="100" height="50" fill="#d9654f"/></svg>)";

// A screen's template that names a row's template, a missing template and pictures, one of them missing.
struct ReadAheadFixture : ::testing::Test {
    fs::path root =
        fs::temp_directory_path() / ("brakk-readahead-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Engine engine{EngineOptions{.paths = Paths(root, {}), .virtualClock = true}};
    AssetDatabase* database = nullptr;
    SpriteLibrary* sprites = nullptr;
    std::vector<std::string> errors;

    ReadAheadFixture() {
        Write("templates/screen.yaml", R"(node:
  name: Screen
  components:
    - class: Test.Screen
      rowPrefab: templates/row.yaml
      spare: templates/gone.yaml
      backdrop: pics/frame.svg
      folder: pics
)");
        Write("templates/row.yaml",
              "node:\n  name: Row\n  components:\n    - {class: Test.Row, icon: pics/missing.svg}\n");
        Write("pics/frame.svg", std::string(Drawing));
        Write("pics/photo.svg", std::string(Drawing));
        engine.GetLog().SetEcho(false);
        engine.GetLog().AddSink([this](const LogRecord& r) {
            if (r.level == LogLevel::Error) errors.push_back(r.text);
        });
        database = engine.AddService(std::make_unique<AssetDatabase>(engine));
        sprites = engine.AddService(std::make_unique<SpriteLibrary>(root));
    }
    ~ReadAheadFixture() override { fs::remove_all(root); }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
};

}  // namespace

// Taken, the template and the template it names are the asset database's and the sprites that they and
// the caller name the library's, as they were read: files changed or gone since then are not read again.
// What did not read or load there is left to its use, which reports it.
TEST_F(ReadAheadFixture, WhatIsReadIsHandedOverAsItWasReadAndWhatFailedIsReportedByItsUse) {
    TemplateReadAhead& ahead = TemplateReadAhead::Of(engine);
    std::vector<std::string> seen;
    ahead.Start("templates/screen.yaml", [&seen](const TemplateReadAhead::Documents& documents) {
        for (const auto& [path, document] : documents) seen.push_back(path);
        const Value& screen = documents.front().second.Get("node")->Get("components")->Items()[0];
        return std::vector<std::string>{screen.Get("folder")->Text() + "/photo.svg#bar"};
    });
    EXPECT_TRUE(ahead.IsStarted("templates/screen.yaml"));
    std::vector<std::shared_ptr<Sprite>> held = ahead.Take("templates/screen.yaml");
    EXPECT_FALSE(ahead.IsStarted("templates/screen.yaml"));
    EXPECT_EQ(seen, (std::vector<std::string>{"templates/screen.yaml", "templates/row.yaml"}));
    EXPECT_TRUE(errors.empty());

    Write("templates/row.yaml", "node:\n  name: Changed\n");
    fs::remove(root / "pics/frame.svg");
    std::string error;
    const Value* row = database->Document("templates/row.yaml", error);
    ASSERT_TRUE(row) << error;
    EXPECT_EQ(row->Get("node")->Get("name")->Text(), "Row");
    ASSERT_EQ(held.size(), 2u);
    for (const char* name : {"pics/frame.svg", "pics/photo.svg#bar"}) {
        auto found = std::find_if(held.begin(), held.end(), [&](auto& s) { return s->Name() == name; });
        ASSERT_NE(found, held.end()) << name;
        EXPECT_EQ(sprites->Load(name, error, false), *found) << name;
    }
    EXPECT_TRUE(sprites->IsDocumentParsed("pics/frame.svg"));
    EXPECT_TRUE(errors.empty());

    EXPECT_FALSE(database->Document("templates/gone.yaml", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(sprites->Get("pics/missing.svg"), nullptr);
    EXPECT_EQ(errors.size(), 1u);
    // Nothing more is held for it.
    EXPECT_TRUE(ahead.Take("templates/screen.yaml").empty());
}

// Dropped, what was read is let go of once its worker is done, and never handed over.
TEST_F(ReadAheadFixture, WhatIsDroppedIsLetGoOfAndNeverHandedOver) {
    TemplateReadAhead& ahead = TemplateReadAhead::Of(engine);
    std::weak_ptr<int> reading;
    {
        auto token = std::make_shared<int>(0);
        reading = token;
        // The callback (and what it holds) lives as long as the read.
        ahead.Start("templates/screen.yaml", [token](const TemplateReadAhead::Documents&) {
            return std::vector<std::string>{"pics/photo.svg"};
        });
    }
    ahead.Drop();
    EXPECT_FALSE(ahead.IsStarted("templates/screen.yaml"));
    for (int frame = 0; frame < 2000 && !reading.expired(); ++frame) {
        ahead.OnFrameEnd(engine);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(reading.expired());
    EXPECT_TRUE(ahead.Take("templates/screen.yaml").empty());
    EXPECT_FALSE(sprites->IsDocumentParsed("pics/photo.svg"));
    EXPECT_FALSE(sprites->IsDocumentParsed("pics/frame.svg"));
    EXPECT_TRUE(errors.empty());
}
