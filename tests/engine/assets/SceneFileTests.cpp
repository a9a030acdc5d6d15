/*
 * Writes small YAML scenes, templates and assets into a temporary folder and loads them through a
 * real engine, checking the nodes, references and error texts that come out. Palette and Marker
 * are test classes whose Reflect functions name the fields that the YAML may set. ContentFixture
 * ties this together: a test writes its files, calls Start to build an engine over the folder,
 * then loads scenes by name and looks at the errors gathered from the log. A file has to be
 * written before the engine first reads it, as documents are cached.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneFile.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Brakk::Engine;
namespace fs = std::filesystem;

namespace {

// An asset that can refer to another asset of its own kind, so that loading one file has to pull
// in a second.
struct Palette : Asset {
    std::vector<Color> colors;
    std::shared_ptr<Palette> fallback;
    template <class F>
    static void Reflect(F& f) {
        f.Field("colors", &Palette::colors);
        f.Field("fallback", &Palette::fallback);
    }
};

enum class Mood { Calm, Angry };

// A plain value read in place inside a list. Fields left out keep their defaults, as the offset of
// {name: bow} does.
struct Pose {
    std::string name;
    Vec2 offset{};
    template <class F>
    static void Reflect(F& f) {
        f.Field("name", &Pose::name);
        f.Field("offset", &Pose::offset);
    }
};

// Has a field of each kind the tests load: number, enum, node reference, component reference, list
// of structs and shared asset. In YAML a node is given by its path, a component as path:class, an
// asset by its file.
struct Marker : Component {
    int count = 0;
    Mood mood = Mood::Calm;
    Handle<Node> target;
    Handle<Marker> buddy;
    std::vector<Pose> poses;
    std::shared_ptr<Palette> palette;
    template <class F>
    static void Reflect(F& f) {
        f.Field("count", &Marker::count);
        f.Field("mood", &Marker::mood);
        f.Field("target", &Marker::target);
        f.Field("buddy", &Marker::buddy);
        f.Field("poses", &Marker::poses);
        f.Field("palette", &Marker::palette);
    }
};

}  // namespace

// A specialization can't be declared inside the unnamed namespace, which is why that is closed
// above and opened again below. It has to come before the first use of EnumNames<Mood>.
template <>
struct Brakk::Engine::EnumNames<Mood> {
    static constexpr bool kDefined = true;
    static std::vector<std::pair<std::string_view, Mood>> Get() {
        return {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}};
    }
};

namespace {

struct ContentFixture : ::testing::Test {
    // Process id and test name keep tests that run at the same time out of each other's folders.
    fs::path root =
        fs::temp_directory_path() / ("brakk-content-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<Engine> engine;
    std::vector<std::string> errors;

    ContentFixture() {
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "templates");
    }
    ~ContentFixture() override {
        // The log sink writes to errors, which is declared after the engine and so would be
        // destroyed before it. Ending the engine here keeps the list alive for anything logged on
        // the way down.
        engine.reset();
        fs::remove_all(root);
    }
    // Makes missing parent folders and replaces a file that is already there, which the broken
    // content test uses to swap scenes.
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    void Start(const std::vector<std::string>& scenes) {
        std::string list;
        for (auto& s : scenes) list += "- " + s + "\n";
        Write("scenes/scenes.yaml", list);
        engine = std::make_unique<Engine>(EngineOptions{.paths = Paths(root, {}), .virtualClock = true});
        engine->GetLog().SetEcho(false);
        // Added before the classes and the scene list, so that errors from those steps are
        // gathered too.
        engine->GetLog().AddSink([this](const LogRecord& r) {
            if (r.level == LogLevel::Error) errors.push_back(r.text);
        });
        // Scene files name classes by these strings, so both must be registered before a scene is
        // loaded.
        engine->GetRegistry().RegisterComponent<Marker>("Test.Marker");
        engine->GetRegistry().RegisterAsset<Palette>("Test.Palette");
        UseContentScenes(*engine);
        // A failed ASSERT leaves only Start; the test that called it goes on.
        ASSERT_TRUE(engine->GetService<AssetDatabase>()->LoadSceneList());
    }
};

}  // namespace

TEST_F(ContentFixture, ASceneWithATemplateOverridesAndReferencesLoadsWhole) {
    Write("palettes/warm.yaml",
          "class: Test.Palette\ncolors: ['#ff8000', [0, 0, 1, 1]]\nfallback: palettes/cold.yaml\n");
    Write("palettes/cold.yaml", "class: Test.Palette\ncolors: ['#0000ff']\n");
    // The references are paths from the door's own root, which lets every instance find its own
    // sign. The sign gives its class as plain Marker, without the Test prefix.
    Write("templates/door.yaml", R"(node:
  name: Door
  components:
    - class: Test.Marker
      target: Sign
      buddy: "Sign:Test.Marker"
  children:
    - name: Sign
      components:
        - class: Marker
          count: 1
)");
    // Hall refers to a node that stands further down the file, so references can only be resolved
    // once all nodes exist. The override reaches into one instance: count becomes 7 in the kitchen
    // and stays 1 in the cellar.
    Write("scenes/house.yaml", R"(nodes:
  - name: Hall
    position: [1, 2]
    components:
      - class: Test.Marker
        mood: Angry
        target: Kitchen Door/Sign
        poses: [{name: wave, offset: [0.5, 1]}, {name: bow}]
        palette: palettes/warm.yaml
  - template: templates/door.yaml
    name: Kitchen Door
    position: [3, 0]
    override:
      Sign: {Test.Marker: {count: 7}}
  - template: templates/door.yaml
    name: Cellar Door
)");
    Start({"scenes/house.yaml"});
    // A scene goes by its file name without folder and extension.
    Scene* scene = engine->Scenes().Load("house");
    ASSERT_NE(scene, nullptr);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();

    Node* hall = scene->Find("Hall");
    auto* m = hall->GetComponent<Marker>();
    EXPECT_EQ(m->mood, Mood::Angry);
    EXPECT_EQ(m->target.Get(), scene->Find("Kitchen Door/Sign"));
    ASSERT_EQ(m->poses.size(), 2u);
    EXPECT_EQ(m->poses[0].offset, Vec2(0.5f, 1));
    ASSERT_TRUE(m->palette);
    EXPECT_EQ(m->palette->colors.size(), 2u);
    EXPECT_EQ(m->palette->fallback->colors[0], Color::FromRgba8(0, 0, 255));

    // Each instance's references point inside that instance.
    for (const char* door : {"Kitchen Door", "Cellar Door"}) {
        auto* d = scene->Find(door)->GetComponent<Marker>();
        EXPECT_EQ(d->target.Get(), scene->Find(std::string(door) + "/Sign")) << door;
        EXPECT_EQ(d->buddy.Get(), scene->Find(std::string(door) + "/Sign")->GetComponent<Marker>()) << door;
    }
    EXPECT_EQ(scene->Find("Kitchen Door/Sign")->GetComponent<Marker>()->count, 7);
    EXPECT_EQ(scene->Find("Cellar Door/Sign")->GetComponent<Marker>()->count, 1);

    // The same asset is shared; a clone for one owner is its own.
    auto copy = engine->GetRegistry().Clone(m->palette);
    copy->colors.clear();
    EXPECT_EQ(m->palette->colors.size(), 2u);
    EXPECT_EQ(copy->Template(), m->palette);
}

TEST_F(ContentFixture, BrokenContentGivesOneErrorWithFileAndLineEach) {
    // The expected text is only the start of the first error. Where it stops after the position,
    // the rest of the wording is left open.
    struct Case {
        const char* scene;
        const char* expected;
    };
    const Case cases[] = {
        {"nodes:\n  - name: [unclosed\n", "scenes/broken.yaml:"},
        {"nodes:\n  - name: A\n    components:\n      - class: No.Such.Class\n",
         "scenes/broken.yaml:4: unknown class 'No.Such.Class'"},
        {"nodes:\n  - name: A\n    components:\n      - class: Test.Marker\n        colour: red\n",
         "scenes/broken.yaml:5: unknown field 'colour' of Test.Marker"},
        {"nodes:\n  - name: A\n    components:\n      - class: Test.Marker\n        target: Nowhere\n",
         "scenes/broken.yaml:5: unknown reference 'Nowhere'"},
        {"nodes:\n  - template: templates/loop.yaml\n",
         "templates/loop.yaml:3: the template 'templates/loop.yaml' includes itself"},
        {"nodes:\n  - name: A\n    components:\n      - class: Test.Marker\n        palette: "
         "palettes/missing.yaml\n",
         "scenes/broken.yaml:5: "},
        {"nodes:\n  - name: A\n    components:\n      - class: Test.Marker\n        count: many\n",
         "scenes/broken.yaml:5: expected a whole number"},
    };
    Write("templates/loop.yaml", "node:\n  children:\n    - template: templates/loop.yaml\n");
    Start({"scenes/broken.yaml"});
    for (const Case& c : cases) {
        errors.clear();
        Write("scenes/broken.yaml", c.scene);
        // Start builds the new engine before it assigns it, so without this the old one would
        // still be alive beside it. A fresh engine also has no cached copy of the previous
        // broken.yaml.
        engine = nullptr;
        Start({"scenes/broken.yaml"});
        // Drops whatever Start logged, so that only errors of the load are counted.
        errors.clear();
        engine->Scenes().Load("broken");
        ASSERT_FALSE(errors.empty()) << c.scene;
        // rfind from position 0 matches only at the start of the text.
        EXPECT_EQ(errors.front().rfind(c.expected, 0), 0u) << errors.front();
        // One error for the fault, and at most the summary that the scene is not whole.
        EXPECT_LE(errors.size(), 2u) << c.scene;
    }
}

TEST_F(ContentFixture, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    Write("scenes/a.yaml", "nodes:\n  - name: First\n");
    Write("scenes/b.yaml", "nodes:\n  - name: Second\n    components: [{class: Test.Marker}]\n");
    Start({"scenes/a.yaml", "scenes/b.yaml"});
    Scene* a = engine->Scenes().Load("a");
    auto op = engine->Scenes().LoadAsync("b", LoadMode::Additive);
    // Has to be set before the first frame runs, or the load could finish before it is held back.
    op->SetAllowActivation(false);
    for (int i = 0; i < 3; ++i) engine->RunFrame();
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    op->SetAllowActivation(true);
    engine->RunFrame();
    ASSERT_TRUE(op->IsDone());
    EXPECT_EQ(engine->Scenes().Scenes().size(), 2u);
    // Move the new scene's root into the first scene, then unload the emptied one.
    Node* second = op->GetScene()->Find("Second");
    // The move must come before the unload, which would otherwise take the node along with its
    // scene. The Marker found afterwards is the one on this node.
    engine->Scenes().MoveToScene(second, a);
    auto unload = engine->Scenes().UnloadAsync(op->GetScene());
    engine->RunFrame();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(engine->Scenes().Scenes().size(), 1u);
    EXPECT_NE(a->Find("Second"), nullptr);
    EXPECT_NE(engine->FindFirst<Marker>(), nullptr);

    // Single loads replace every scene but the survivors'.
    Node* keeper = engine->CreateNode("Keeper", a);
    engine->Scenes().KeepAcrossLoads(keeper);
    engine->Scenes().Load("b");
    EXPECT_EQ(engine->FindNode("First"), nullptr);
    EXPECT_NE(engine->FindNode("Keeper"), nullptr);
}

TEST_F(ContentFixture, DocumentsReadAheadOnAWorkerAreThoseReadOnRequestFaultsIncluded) {
    Write("templates/good.yaml", "node:\n  name: Good\n  children:\n    - name: Inner\n");
    Write("templates/bad.yaml", "node:\n  name: [unclosed\n");
    Write("scenes/empty.yaml", "nodes: []\n");
    Start({"scenes/empty.yaml"});
    // Two databases over the same folder: the engine's own reads ahead, the second one only on
    // request.
    AssetDatabase& ahead = *engine->GetService<AssetDatabase>();
    AssetDatabase asked(*engine);
    // One file that parses, one that does not and one that is absent, since failures must also
    // come out the same both ways.
    const std::vector<std::string> paths{"templates/good.yaml", "templates/bad.yaml", "templates/none.yaml"};
    ahead.Prefetch(paths);
    for (const std::string& path : paths) {
        std::string aheadError, askedError;
        const Value* a = ahead.Document(path, aheadError);
        const Value* b = asked.Document(path, askedError);
        ASSERT_EQ(a == nullptr, b == nullptr) << path;
        EXPECT_EQ(aheadError, askedError) << path;
        if (!a) continue;
        const Value* inner = a->Get("node")->Get("children");
        ASSERT_TRUE(inner && inner->IsList()) << path;
        // Positions have to match as well, because content errors quote them.
        EXPECT_EQ(inner->Items()[0].Get("name")->Where(),
                  b->Get("node")->Get("children")->Items()[0].Get("name")->Where());
        EXPECT_EQ(a, ahead.Document(path, aheadError));  // cached from then on
    }
    // A document handed over is the one given; one already cached stays.
    Value given = Value::Map();
    given.Set("node", Value::Scalar("handed", 1, std::make_shared<const std::string>("code")));
    ahead.AddDocument("templates/handed.yaml", given);
    // The loop above has already cached good.yaml, so this must not replace it: its node is still
    // a map at the end, not the text "handed".
    ahead.AddDocument("templates/good.yaml", given);
    std::string error;
    ASSERT_NE(ahead.Document("templates/handed.yaml", error), nullptr) << error;
    EXPECT_EQ(ahead.Document("templates/handed.yaml", error)->Get("node")->Text(), "handed");
    EXPECT_TRUE(ahead.Document("templates/good.yaml", error)->Get("node")->IsMap());
}
