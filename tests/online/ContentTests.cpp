/*
 * Runs the content layer against real files: the fixture writes an index and six bundles into a
 * fresh folder, and the tests load from them and check what is loaded, logged or refused. A bundle
 * is named in the index, its file lies in the base game folder, and a load goes through the index
 * first to bring in dependencies. Synchronous loads throw on failure, while the frame-driven ones
 * end and leave only their state or an empty result to look at. The index, the bundle manager and
 * the registered settings are shared by the whole process, so tests that change them put them back
 * or reset them. The last two tests need no engine and check a timer and the settings of the
 * build.
 */
#include "OnlineFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "online/content/AssetBundleManager.h"
#include "online/content/DLCUtil.h"
#include "online/content/ResourceUtil.h"
#include "online/content/RuntimeSettings.h"
#include "online/content/SerializationUtil.h"

#include <chrono>
#include <fstream>
#include <thread>

using namespace Brakk;
using namespace Brakk::Vusk::ContentManagement;
using namespace Brakk::Vusk::ContentManagement::AssetBundles;
using Kind = DLCUtil::DLCInstallationType;
using Mode = AssetBundleLifecycleMode;

namespace {

// Bundles of pack 0: a depends on b; c depends on itself through d; "broken" is no bundle; the
// resource bundle holds resources of each kind, one of them a material that cannot be read.
const char* Index = R"(bundles: [stale]
bundleToDlcMapping: {stale: 3}
dlcToBundleMapping:
  0: [basegame_a, basegame_b, basegame_c, basegame_d, basegame_broken, basegame_assets_resources]
manifests:
  basegame_a:
    CRC: 7
    Assets: [Assets/A/one.txt]
    Guids: [guid-one]
    Dependencies: [basegame_b]
  basegame_b:
    Assets: [Assets/B/two.bin]
    Guids: [guid-two]
  basegame_c:
    Dependencies: [basegame_d]
  basegame_d:
    Dependencies: [basegame_c]
  basegame_broken: {}
  basegame_assets_resources:
    Assets: [Assets/Resource/ui/icon.asset, Assets/Resource/ui/panel.prefab, Assets/Resource/other.asset,
             Assets/Resource/ui/icon.mat, Assets/Resource/broken/bad.mat, Assets/Resource/broken/odd.prefab]
    Guids: [g1, g2, g3, g4, g5, g6]
)";

// Adds content on disk and an error recorder to the online fixture. The base constructor has
// already made the folder and the engine whose content path points to it, so this class only has
// to fill the folder.
class ContentTest : public Testing::OnlineFixture {
  protected:
    ContentTest() {
        bundles = folder / "content" / "AssetBundles";
        std::filesystem::create_directories(bundles / "BaseGame");
        // The index goes to disk before any test asks for it, since BundleContent reads the file
        // when its instance is first needed.
        WriteIndex(Index);
        WriteBundle("basegame_a", {{"Assets/A/one.txt", "one"}});
        WriteBundle("basegame_b", {{"Assets/B/two.bin", "two"}});
        WriteBundle("basegame_c", {});
        WriteBundle("basegame_d", {});
        // The index names this bundle and the file exists, so a load of it fails on the bytes and
        // not on a missing name or path. The bundle "missing" in the tests covers the other case.
        std::ofstream(bundles / "BaseGame" / "basegame_broken") << "not a bundle";
        WriteBundle(
            "basegame_assets_resources",
            {{"Assets/Resource/ui/icon.asset", "icon"},
             {"Assets/Resource/ui/panel.prefab", "node:\n  name: Panel\n  children:\n    - name: Sign\n"},
             {"Assets/Resource/other.asset", "other"},
             {"Assets/Resource/ui/icon.mat", "floats: {_Progress: 0.25}\ncolors: {_Color: \"#ff000080\"}\n"},
             {"Assets/Resource/broken/bad.mat", "colors: {_Color: red}\n"},
             {"Assets/Resource/broken/odd.prefab", "nodes: []\n"}});
        Vusk::Framework::Init();
        // Keeps error records only. The tests compare the exact number of them, so one unexpected
        // error anywhere in a test body shows up as a wrong count.
        engine->GetLog().AddSink([this](const Engine::LogRecord& r) {
            if (r.level == Engine::LogLevel::Error) errors.push_back(r.text);
        });
    }
    // The temporary stream replaces the old text and is closed at the end of the statement, so the
    // file is complete before the caller goes on to read it.
    void WriteIndex(const std::string& text) { std::ofstream(bundles / "BundleContent.yaml") << text; }
    // Turns readable texts into a bundle file through AssetBundle::Write, so the format is the
    // library's own. An empty list still gives a valid bundle, which is all that c and d need for
    // their cycle.
    void WriteBundle(const std::string& name,
                     const std::vector<std::pair<std::string, std::string>>& assets) {
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> entries;
        for (const auto& [path, text] : assets)
            entries.emplace_back(path, std::vector<std::uint8_t>(text.begin(), text.end()));
        auto bytes = AssetBundle::Write(entries);
        // Binary mode keeps a byte that equals a line feed from being rewritten on platforms that
        // translate line ends.
        std::ofstream(bundles / "BaseGame" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A load can mark a name as loading, loaded or manual. After a failure all three must be gone,
    // because a mark left behind would change how the next load of that name behaves.
    bool NoTrace(const std::string& name) {
        return !AssetBundleManager::IsLoaded(name) && !AssetBundleManager::IsLoading(name) &&
               !AssetBundleManager::IsManual(name);
    }
    // Drives one routine until it ends. The loop is bounded at 2000 frames with a pause of at
    // least a millisecond each, so a routine that hangs costs a few seconds and then fails the
    // test.
    void RunToEnd(Engine::Routine routine) {
        Engine::RoutineHandle handle = host->StartRoutine(std::move(routine));
        // The bundles load on worker threads: give them real time between frames.
        for (int i = 0; i < 2000 && handle.IsRunning(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // An expectation and not an assertion, so the caller goes on and its own checks still
        // report the state that was reached.
        EXPECT_FALSE(handle.IsRunning());
    }
    std::filesystem::path bundles;
    std::vector<std::string> errors;
};

}  // namespace

// The file carries a bundle list and a reverse mapping that contradict the rest of it; both must
// be replaced by what the pack lists and manifests say.
TEST_F(ContentTest, TheIndexRebuildsWhatItDerivesFromPacksAndManifests) {
    BundleContent& index = BundleContent::Instance();
    EXPECT_EQ(index.GetAllBundles().front(), "basegame_a");  // the file's order, not its stale list
    EXPECT_EQ(index.GetAllBundles().size(), 6u);
    // The file maps this name to 3, but no pack lists it. An unknown bundle answers 0, the same as
    // one of the base game, so 0 alone does not tell that a bundle exists.
    EXPECT_EQ(index.GetDLCForBundle("stale"), 0);
    EXPECT_EQ(index.GetDLCForBundle("basegame_b"), 0);
    // Here an unknown pack can be told apart: the answer is null and not an empty list, so callers
    // have to check it.
    EXPECT_EQ(index.GetBundlesForDLC(5), nullptr);
    // Assets and Guids are paired by position: the first guid of basegame_b belongs to its first
    // asset.
    EXPECT_EQ(index.GuidToAssetPath("guid-two"), "Assets/B/two.bin");
    EXPECT_EQ(index.GetBundleForAsset("Assets/A/one.txt"), "basegame_a");
    EXPECT_EQ(index.GetManifest("basegame_a")->CRC, 7u);
}

// Three ways to be broken: no text, YAML with an unclosed list, and well-formed YAML in which two
// manifests claim the same asset path p under different guids.
TEST_F(ContentTest, ABrokenIndexIsNotKeptAndTheNextUseReadsAgain) {
    for (const char* broken : {"", "manifests: [not, a, mapping", R"(manifests:
  x: {Assets: [p], Guids: [g]}
  y: {Assets: [p], Guids: [h]}
)"}) {
        // Drops the index held so far; otherwise the next call would return it without looking at
        // the new file.
        BundleContent::Reset();
        WriteIndex(broken);
        EXPECT_THROW(BundleContent::Instance(), std::runtime_error) << broken;
    }
    // There is no Reset before this read. The failed attempts must have left nothing behind, or
    // the good file would not be noticed.
    WriteIndex(Index);
    EXPECT_EQ(BundleContent::Instance().GetAllBundles().size(), 6u);
}

// Pack 0 counts as installed in the preinstalled sense only. Asking for ANY finds it, asking for
// DOWNLOADED does not.
TEST_F(ContentTest, TheBaseGameIsThePreinstalledPack) {
    EXPECT_TRUE(DLCUtil::IsDLCInstalled(0, Kind::ANY));
    EXPECT_TRUE(DLCUtil::IsDLCInstalled(0, Kind::PREINSTALLED));
    EXPECT_FALSE(DLCUtil::IsDLCInstalled(0, Kind::DOWNLOADED));
    // The flag decides whether the base game is in the list: with it the result is {0}, without it
    // nothing remains, as no other pack is installed.
    EXPECT_EQ(DLCUtil::DLCs(true), std::vector<int>{0});
    EXPECT_TRUE(DLCUtil::DLCs(false).empty());
    EXPECT_EQ(DlcStateUtil::GetDlcDataPath(0, Kind::ANY),
              (folder / "content").generic_string() + "/AssetBundles/BaseGame");
    std::vector<std::string> asked;
    // Stands in for the platform's lookup of downloaded packs. It records what was asked and
    // answers that there is no path.
    DlcStateUtil::Service().dataPath = [&asked](const std::string& id) -> std::optional<std::string> {
        asked.push_back(id);
        return std::nullopt;
    };
    // The returned path does not matter here, only that the lookup was made once and by the pack's
    // name instead of its number.
    DlcStateUtil::GetDlcDataPath(0, Kind::DOWNLOADED);
    EXPECT_EQ(asked, std::vector<std::string>{"BaseGame"});
    // The service is shared by the process and the hook refers to a local list, so it has to go
    // before this test ends.
    DlcStateUtil::Service() = {};
    // Extensions are cut out wherever they stand and not just at the end: without the folder and
    // ".prefab", "ui/my.assetbox" still loses ".asset" and becomes "ui/mybox".
    EXPECT_EQ(DLCUtil::AssetToResourcePath("Assets/Resource/ui/my.assetbox.prefab"), "ui/mybox");
    EXPECT_THROW(DLCUtil::DLCName(1), UnknownPackError);
}

// Follows one dependency through its life: b is brought in by a, outlives it through an outside
// reference, and goes only in the sweep for unused bundles.
TEST_F(ContentTest, ADependencyLoadsFirstAndIsUnloadedInTheRepeatedSweep) {
    // The short name is enough: "a" stands for "basegame_a", and both forms reach the same bundle.
    AssetBundleManager::LoadAssetBundle("a", Mode::MANUAL, false);
    EXPECT_TRUE(AssetBundleManager::IsLoaded("a"));
    EXPECT_TRUE(AssetBundleManager::IsLoaded("basegame_b"));
    // Only the bundle that was asked for is manual. One that came along as a dependency is not,
    // which is why the direct unload further down is refused.
    EXPECT_FALSE(AssetBundleManager::IsManual("basegame_b"));
    auto one = AssetBundleManager::LoadAsset<TextAsset>("a", "Assets/A/one.txt");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Text(), "one");

    // Without this reference nothing would hold b once a is gone, and the unload of a could take b
    // with it.
    AssetBundleManager::AddReference("basegame_b");
    AssetBundleManager::UnloadAssetBundle("a", false);
    EXPECT_FALSE(AssetBundleManager::IsLoaded("a"));
    EXPECT_TRUE(AssetBundleManager::IsLoaded("basegame_b"));  // held by its caller
    AssetBundleManager::ReleaseReference("basegame_b");
    // The count stops at 0 instead of going negative; the surplus release is only logged. A
    // negative count would swallow the next AddReference.
    AssetBundleManager::ReleaseReference("basegame_b");  // already 0
    EXPECT_EQ(AssetBundleManager::ExternalReferences("basegame_b"), 0);
    // With no references left, b still cannot be unloaded directly: the call logs an error and
    // changes nothing.
    AssetBundleManager::UnloadAssetBundle("basegame_b", false);  // not manual
    EXPECT_TRUE(AssetBundleManager::IsLoaded("basegame_b"));
    // The sweep is what removes bundles that are neither manual nor referenced.
    AssetBundleManager::UnloadUnusedBundles(false);
    EXPECT_FALSE(AssetBundleManager::IsLoaded("basegame_b"));
    EXPECT_EQ(one->Text(), "one");  // a loaded asset outlives its bundle
    // Asserted, since the next checks index into the list. The order is that of the two refused
    // calls above.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0],
              "Cannot release reference for bundle 'basegame_b'. The reference count already is 0");
    EXPECT_EQ(errors[1],
              "Trying to unload assetbundle 'basegame_b' but it was not loaded as a manual bundle");
}

// Takes the failures one by one: an unknown name, an unreadable file and a dependency cycle, the
// last two in both the synchronous and the frame-driven form.
TEST_F(ContentTest, AFailedLoadLeavesNoMarkAndRecordsNothing) {
    EXPECT_THROW(AssetBundleManager::LoadAssetBundle("missing", Mode::MANUAL, false), std::runtime_error);
    EXPECT_TRUE(NoTrace("missing"));
    EXPECT_THROW(AssetBundleManager::LoadAssetBundle("broken", Mode::MANUAL, true), std::runtime_error);
    EXPECT_TRUE(NoTrace("broken"));
    // The load asked for the bundle to be kept in memory. As the read failed, nothing may be
    // cached, or later loads would be served from the bad bytes.
    EXPECT_FALSE(AssetBundleManager::IsCachedInMemory("broken"));
    // A cycle fails instead of waiting on itself, in both forms.
    EXPECT_THROW(AssetBundleManager::LoadAssetBundle("c", Mode::MANUAL, false), std::runtime_error);
    // Both ends of the cycle are checked: loading c marks c, then goes on to d, which asks for c
    // again. The failure has to clear the marks of the whole chain.
    EXPECT_TRUE(NoTrace("c") && NoTrace("basegame_d"));
    // No exception comes out of the frames here. The routine simply ends, so the missing marks are
    // the only sign of the failure.
    RunToEnd(AssetBundleManager::LoadAssetBundleAsync("c", Mode::MANUAL, false));
    EXPECT_TRUE(NoTrace("c") && NoTrace("basegame_d"));
    RunToEnd(AssetBundleManager::LoadAssetBundleAsync("broken", Mode::REFERENCE_COUNTED, false));
    EXPECT_TRUE(NoTrace("broken"));
    // Others load as before.
    RunToEnd(AssetBundleManager::LoadAssetBundleAsync("a", Mode::MANUAL, true));
    EXPECT_TRUE(AssetBundleManager::IsLoaded("a"));
    EXPECT_TRUE(AssetBundleManager::IsCachedInMemory("a"));
}

// Two loads in different modes are started before any frame runs, so the second meets the bundle
// while the first is still loading it and has to wait for that load instead of starting another.
TEST_F(ContentTest, TwoAsynchronousLoadsOfOneBundleLoadItOnce) {
    int loadings = 0;
    // Counts by the exact log text, which carries the full bundle name although the load is asked
    // for by the short one.
    engine->GetLog().AddSink([&loadings](const Engine::LogRecord& r) {
        if (r.text == "Loading Bundle: basegame_a") ++loadings;
    });
    Engine::RoutineHandle first =
        host->StartRoutine(AssetBundleManager::LoadAssetBundleAsync("a", Mode::MANUAL, false));
    Engine::RoutineHandle second =
        host->StartRoutine(AssetBundleManager::LoadAssetBundleAsync("a", Mode::REFERENCE_COUNTED, false));
    // RunToEnd watches a single routine; here both have to finish, so the same bounded loop is
    // written out for two handles.
    for (int i = 0; i < 2000 && (first.IsRunning() || second.IsRunning()); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(AssetBundleManager::IsLoaded("a"));
    EXPECT_EQ(loadings, 1);
    // The operation is only a handle for the result. Run wraps it in a routine that ends when the
    // operation does, so RunToEnd can drive it.
    auto op = AssetBundleManager::LoadAssetAsync<TextAsset>("a", "Assets/A/one.txt");
    RunToEnd(AsyncOp<>::Run(op));
    ASSERT_NE(op->Value(), nullptr);
    EXPECT_EQ(op->Value()->Text(), "one");
}

// Resources are asked for by their path below Assets/Resource, without the folder and mostly
// without the extension. The requested type decides which file counts.
TEST_F(ContentTest, ResourcesByPathAndQueuedLoadsThatFailAlone) {
    AssetBundleManager::LoadResourceBundles();
    auto icon = AssetBundleManager::LoadResource<TextAsset>("ui/icon", std::nullopt, std::nullopt);
    EXPECT_EQ(icon, nullptr);  // ".asset" is no text asset
    auto raw = AssetBundleManager::LoadResource<RawAsset>("ui/icon", std::nullopt, std::nullopt);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(std::string(raw->bytes.begin(), raw->bytes.end()), "icon");
    // Three files lie below ui/: icon.asset, panel.prefab and icon.mat. other.asset is in the same
    // bundle but outside the prefix.
    EXPECT_EQ(AssetBundleManager::LoadAllResources<RawAsset>("ui/", 0).size(), 3u);
    // The second type narrows the result: of the same three files only the prefab is a template.
    auto templates = ResourceUtil::LoadAllResources<RawAsset, PrefabAsset>("ui/");
    ASSERT_EQ(templates.size(), 1u);
    EXPECT_EQ(templates[0]->name, "Assets/Resource/ui/panel.prefab");

    // Queued loads complete in order; one whose bundle cannot be read fails alone and the queue goes on.
    auto first = ResourceUtil::LoadResourceAsync("ui/panel", ".prefab");
    auto second = ResourceUtil::LoadResourceAsync("nothing", ".asset");
    Frames(2);
    // A resource that is not found still completes its handle, with a null value. Code that waits
    // on IsDone therefore does not wait forever, but it must check the value.
    EXPECT_TRUE(first->IsDone && second->IsDone);
    ASSERT_NE(first->Value(), nullptr);
    EXPECT_EQ(second->Value(), nullptr);
    // The bundle has to leave memory first. While it is loaded, the file overwritten below would
    // not be read again and the load would succeed.
    AssetBundleManager::UnloadAssetBundle("basegame_assets_resources", false);
    std::filesystem::copy_file(bundles / "BaseGame" / "basegame_assets_resources", folder / "saved");
    std::ofstream(bundles / "BaseGame" / "basegame_assets_resources") << "broken";
    auto failing = ResourceUtil::LoadResourceAsync("ui/panel", std::string(".prefab"));
    Frames(2);
    EXPECT_TRUE(failing->IsDone);
    EXPECT_EQ(failing->Value(), nullptr);
    // copy_file refuses an existing target by default, so overwriting has to be asked for to
    // replace the broken file.
    std::filesystem::copy_file(folder / "saved", bundles / "BaseGame" / "basegame_assets_resources",
                               std::filesystem::copy_options::overwrite_existing);
    // The bundle's earlier failure is not remembered: with the file back in place the next queued
    // load reads it.
    auto after = ResourceUtil::LoadResourceAsync("other", std::string(".asset"));
    Frames(2);
    ASSERT_TRUE(after->IsDone);
    EXPECT_NE(after->Value(), nullptr);

    // The single-load routine completes its handle at its first step.
    auto single = std::make_shared<AsyncOp<std::shared_ptr<BundleObject>>>();
    host->StartRoutine(ResourceUtil::LoadingRoutine(single, "ui/icon", std::string(".asset")));
    // No frame has run since StartRoutine, so the routine must have done its work inside that
    // call.
    ASSERT_TRUE(single->IsDone);
    ASSERT_NE(single->Value(), nullptr);
    EXPECT_EQ(single->Value()->name, "Assets/Resource/ui/icon.asset");
}

// Checks how materials and templates are read, and where a bad one shows itself: a material fails
// when it is loaded, a template only when it is built.
TEST_F(ContentTest, TemplatesAndMaterialsByPathAndByReference) {
    Engine::UseContentScenes(*engine);
    AssetBundleManager::LoadResourceBundles();
    // Without an extension a material is the first kind found that is a material: ".asset" is passed by.
    auto icon = AssetBundleManager::LoadResource<MaterialAsset>("ui/icon", std::nullopt, std::nullopt);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->name, "Assets/Resource/ui/icon.mat");
    EXPECT_FLOAT_EQ(icon->GetFloat("_Progress"), 0.25f);
    // The digits are red, green, blue and alpha, two each: ff, 00, 00 and 80 give 255, 0, 0 and
    // 128.
    EXPECT_EQ(icon->GetColor("_Color"), Engine::Color::FromRgba8(255, 0, 0, 128));
    // Numbers and colours are kept apart, so a name known as a colour is not found as a number.
    EXPECT_FALSE(icon->HasFloat("_Color"));
    EXPECT_EQ(ResourceUtil::LoadResourceMaterial("ui/icon", 0)->GetFloat("_Progress"), 0.25f);
    // The cache keeps nothing: every load reads the bundle again.
    EXPECT_NE(ResourceUtil::LoadResourceMaterial("ui/icon"), icon);
    std::shared_ptr<MaterialAsset> cached;
    AssetBundleManager::WriteToAssetCache("basegame_assets_resources", icon->name, icon);
    // Writing to the cache was accepted without effect. The lookup reports a miss and leaves the
    // output pointer null.
    EXPECT_FALSE(AssetBundleManager::TryLoadFromAssetCache("basegame_assets_resources", icon->name, cached));
    EXPECT_EQ(cached, nullptr);

    EXPECT_TRUE(errors.empty());
    // "red" is not a colour in the "#" form used by icon.mat. The load returns null and logs one
    // error with the asset's path instead of throwing.
    EXPECT_EQ(ResourceUtil::LoadResourceMaterial("broken/bad"), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Assets/Resource/broken/bad.mat"), std::string::npos) << errors[0];

    auto panel = ResourceUtil::LoadResourcePrefab("ui/panel");
    ASSERT_NE(panel, nullptr);
    Engine::Node* built = panel->Instantiate(*engine, &host->GetNode());
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->Name(), "Panel");
    EXPECT_NE(built->Find("Sign"), nullptr);
    EXPECT_EQ(built->Parent(), &host->GetNode());
    // A template without its node builds nothing and says so.
    auto odd = ResourceUtil::LoadResourcePrefab("broken/odd");
    ASSERT_NE(odd, nullptr);
    // The file has "nodes" where "node" is needed. Loading did not look at that, so a non-null
    // template is no promise that Instantiate returns a node.
    EXPECT_EQ(odd->Instantiate(*engine), nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("a template needs a \"node\""), std::string::npos) << errors[1];

    PrefabAssetReference reference;
    // The second guid in the manifest belongs to the second asset, ui/panel.prefab.
    reference.guid = "g2";
    EXPECT_FALSE(reference.IsLoaded());
    EXPECT_EQ(reference.Value(), nullptr);  // without autoLoad nothing loads
    reference.SetAutoLoad(true);
    ASSERT_NE(reference.Value(), nullptr);
    // The reference converts to a shared pointer, so the template can be held on its own.
    std::shared_ptr<PrefabAsset> asTemplate = reference;
    EXPECT_EQ(asTemplate->name, "Assets/Resource/ui/panel.prefab");
    PrefabAssetReference other;
    other.guid = "g1";  // an ".asset" is no template
    // A guid that leads to an asset of another kind leaves the reference empty without a throw; a
    // guid the index does not know, as below, throws.
    other.Load();
    EXPECT_FALSE(other.IsLoaded());
    PrefabAssetReference unknown;
    unknown.guid = "nowhere";
    EXPECT_THROW(unknown.Load(), std::runtime_error);

    // Over frames: every material of the bundle that reads; the one that does not is logged.
    auto materials = AssetBundleManager::LoadAllAssetsAsync<MaterialAsset>("basegame_assets_resources");
    RunToEnd(AsyncOp<>::Run(materials));
    ASSERT_TRUE(materials->IsDone);
    ASSERT_EQ(materials->Value().size(), 1u);
    EXPECT_EQ(materials->Value()[0]->name, "Assets/Resource/ui/icon.mat");
    // Two errors came before, and bad.mat adds the third as it is read again. The count also shows
    // that the two failed references above logged nothing.
    EXPECT_EQ(errors.size(), 3u);
}

// Writes an index with both writers and reads it back field by field, then checks that the type
// tag decides what the tagged reader gives.
TEST_F(ContentTest, TheWritersWriteWhatTheReaderReadsBack) {
    BundleContent index = SerializationUtil::Deserializer().ReadBundleContent(Index);
    // Init fills the derived lists, so the comparison below covers them as well. The copies read
    // back are not initialised: their lists must come from the text.
    index.Init();
    // Texts that YAML would otherwise read as something else.
    index.manifests.emplace_back("odd: name", BundleManifest("#path: 'x'", 4294967295u));
    // Unquoted, these would turn into a list entry, a truth value, a number and a null for a YAML
    // reader, so the writer has to quote them.
    index.manifests.back().second.Assets = {"- dash", "yes"};
    index.manifests.back().second.Guids = {"007", "null"};

    std::string plain = SerializationUtil::Serializer().Write(index);
    EXPECT_NE(plain.find("CRC: 0"), std::string::npos) << plain;  // defaults are written too
    // In YAML a "!" begins a type tag. None of the texts in the index contains one, so finding it
    // would mean that the plain writer wrote a tag.
    EXPECT_EQ(plain.find('!'), std::string::npos) << plain;
    for (const std::string& text : {plain, SerializationUtil::SerializerWithInheritance().Write(index)}) {
        BundleContent back = SerializationUtil::Deserializer().ReadBundleContent(text);
        EXPECT_EQ(back.bundles, index.bundles);
        EXPECT_EQ(back.guidToPathMapping, index.guidToPathMapping);
        EXPECT_EQ(back.dlcToBundleMapping, index.dlcToBundleMapping);
        EXPECT_EQ(back.bundleToDlcMapping, index.bundleToDlcMapping);
        // Asserted because the loop below indexes both lists by the same position.
        ASSERT_EQ(back.manifests.size(), index.manifests.size()) << text;
        for (std::size_t i = 0; i < back.manifests.size(); ++i) {
            const BundleManifest& a = back.manifests[i].second;
            const BundleManifest& b = index.manifests[i].second;
            EXPECT_EQ(back.manifests[i].first, index.manifests[i].first);
            // Ties the fields into tuples of references, so one comparison covers the whole
            // manifest. A new field has to be added on both sides to be checked.
            EXPECT_EQ(std::tie(a.ManifestPath, a.CRC, a.Assets, a.Guids, a.Dependencies),
                      std::tie(b.ManifestPath, b.CRC, b.Assets, b.Guids, b.Dependencies));
        }
    }

    // The writer with inheritance names the type of what it wrote.
    const BundleManifest& odd = index.manifests.back().second;
    std::string tagged = SerializationUtil::SerializerWithInheritance().Write(odd);
    ContentDocument document = SerializationUtil::Deserializer().ReadTagged(tagged);
    // Checked before std::get, which throws when the variant holds another type.
    ASSERT_TRUE(std::holds_alternative<BundleManifest>(document));
    EXPECT_EQ(std::get<BundleManifest>(document).Guids, odd.Guids);
    EXPECT_TRUE(std::holds_alternative<BundleContent>(SerializationUtil::Deserializer().ReadTagged(
        SerializationUtil::SerializerWithInheritance().Write(index))));
    // The readers do not guess: a text tagged as a manifest is refused as an index, and an
    // untagged one gives the tagged reader no type to choose.
    EXPECT_THROW(SerializationUtil::Deserializer().ReadBundleContent(tagged), std::runtime_error);
    EXPECT_THROW(SerializationUtil::Deserializer().ReadTagged(SerializationUtil::Serializer().Write(odd)),
                 std::runtime_error);
}

// The limit is cut to whole milliseconds and not rounded: 5.9 becomes 5 and 0.5 becomes 0.
TEST(TimeLimiterTest, RunsForItsLimitInWholeMilliseconds) {
    Vusk::TimeLimiter limiter(5.9f);
    // A limiter that was not started counts as having reached its limit, so a loop that asks it
    // first does no work.
    EXPECT_TRUE(limiter.LimitReached());
    EXPECT_EQ(limiter.SleepMilliseconds(), 5);
    limiter.StartTimer();
    EXPECT_FALSE(limiter.LimitReached());
    for (int i = 0; i < 500 && !limiter.LimitReached(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(limiter.LimitReached());
    limiter.SetLimitMilliseconds(0.5f);
    EXPECT_EQ(limiter.SleepMilliseconds(), 0);
    limiter.Dispose();
    // Disposing a second time is allowed and changes nothing.
    limiter.Dispose();
    // The disposed state may come some time after Dispose returns, so it is polled for a bounded
    // time.
    for (int i = 0; i < 500 && limiter.GetState() != Vusk::TimeLimiter::State::DISPOSED; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(limiter.GetState(), Vusk::TimeLimiter::State::DISPOSED);
}

TEST(RuntimeSettingsTest, TheBuildsSettingsAndTheBackendDataTheyGive) {
    using Platforms::Android::RuntimeSettingsAndroid;
    EXPECT_EQ(Runtime::RuntimeSettings::ShortProjectName(), "tovk");
    // Both calls must give the same object: the settings are made once and kept until ResetCache.
    EXPECT_EQ(Runtime::RuntimeSettings::Platform(), Runtime::RuntimeSettings::Platform());
    EXPECT_EQ(RuntimeSettingsAndroid::MainObbFileVersion(), 8510);
    EXPECT_EQ(RuntimeSettingsAndroid::PatchObbFileVersion(), -1);
    EXPECT_TRUE(RuntimeSettingsAndroid::UseGooglePlayServices());
    Vusk::BackendData data;
    Runtime::RuntimeSettings::Platform()->SetUserManagerBackendData(data);
    // The second entry is there because the build uses cloud save. The replacement below differs
    // in that and loses the entry.
    EXPECT_EQ(data, (Vusk::BackendData{{"android.playservices.enable", "1"},
                                       {"android.playservices.scope.0", "Drive.SCOPE_APPFOLDER"}}));

    // Settings with the cloud save switched off, to show that the backend data follow the
    // registered type.
    struct NoCloud : Platforms::Android::IRuntimeSettingsAndroid {
        void GetMainObbFileVersion(int& v) const override { v = 1; }
        void GetPatchObbFileVersion(int& v) const override { v = -1; }
        void GetUseGooglePlayServices(bool& v) const override { v = true; }
        void GetUseCloudSave(bool& v) const override { v = false; }
    };
    // The key under which the settings are looked up: type name, comma, space and module name. It
    // has to match exactly to take the place of the build's own type.
    const std::string name =
        std::string("Vusk.ContentManagement.Runtime.RuntimeSettingsAndroid, ") + GeneratedModule;
    RuntimeUtil::RegisterGeneratedType(name, [] { return std::make_unique<NoCloud>(); });
    // Without this the settings object made earlier would go on answering, and the new
    // registration would not be seen.
    RuntimeSettingsAndroid::ResetCache();
    Vusk::BackendData only;
    Runtime::RuntimeSettings::Platform()->SetUserManagerBackendData(only);
    EXPECT_EQ(only, (Vusk::BackendData{{"android.playservices.enable", "1"}}));
    RuntimeUtil::UnregisterGeneratedType(name);
    RuntimeSettingsAndroid::ResetCache();
    // Registering had replaced the build's type and not covered it, so after the removal nothing
    // is left under the name and the lookup throws.
    EXPECT_THROW(RuntimeSettingsAndroid::MainObbFileVersion(), std::runtime_error);
    // Puts the build's types back for the tests that follow in this process. No reset is needed
    // after it, as the failed lookup kept nothing.
    RegisterBuildGeneratedTypes();
    EXPECT_EQ(RuntimeSettingsAndroid::MainObbFileVersion(), 8510);
}
