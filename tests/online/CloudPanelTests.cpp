// The cloud panel from its template: both columns filled from metadata or shown in their error form,
// which column's button is on, the controller navigation between them, and the one waiting box that
// blocks input while a flow runs.

#include "../ui/UIRig.h"

#include "flow/input/InputController.h"
#include "localization/LocalizedAssets.h"
#include "online/native/ServiceControl.h"
#include "online/porting/MobileCloudPanel.h"
#include "online/porting/MobileFrameworkManager.h"
#include "online/porting/OnlineServicesSetup.h"

#include <filesystem>
#include <random>

using namespace Brakk;
using namespace Brakk::Game::UI::Testing;
using Brakk::Platform::Commons::Vusk::Cloud::MobileCloudManager;
using Brakk::Platform::Commons::Vusk::Cloud::UI::MetaDataDisplay;
using Brakk::Platform::Commons::Vusk::Cloud::UI::MobileCloudPanel;
using Meta = MobileCloudManager::MetaDataMap;

namespace {

// Puts the cloud panel on a test canvas and shows it, so a test starts with it open. The pointer
// stays null when the template fails to load or has no such component, which is why each test
// asserts it first.
struct PanelFixture {
    UIRig rig;
    MobileCloudPanel* panel = nullptr;

    // Both type registrations come before the template is instantiated, since its components can
    // only be created from types already known to the engine.
    PanelFixture() {
        Game::Localization::RegisterLocalizationTypes(*rig.engine);
        Platform::Commons::Vusk::RegisterOnlineTypes(rig.engine->GetRegistry());
        rig.Frames(2);
        Engine::Node* node =
            Engine::InstantiateTemplate(*rig.engine, "templates/ui/cloud_panel.yaml", rig.canvas);
        EXPECT_TRUE(node);
        if (node) panel = node->GetComponent<MobileCloudPanel>();
        rig.Frames(2);
        if (panel) panel->Show();
        rig.Frames(2);
    }
    // The input block is static state that outlives the panel. Lifting it here keeps a test that
    // an ASSERT ends early from leaving input blocked for the next one.
    ~PanelFixture() { Game::InputController::SetInputBlock(false); }

    // Row("Local", "Coins") looks up the path Local/Rows/Coins below the panel's node, so the
    // names must match the template's nodes.
    MetaDataDisplay& Row(const std::string& column, const std::string& row) {
        Engine::Node* node = panel->GetNode().Find(column + "/Rows/" + row);
        EXPECT_TRUE(node) << column << "/" << row;
        return *node->GetComponent<MetaDataDisplay>();
    }
    std::string Value(const std::string& column, const std::string& row) {
        return Row(column, row).ValueLabel()->GetText();
    }
    std::string Key(const std::string& column, const std::string& row) {
        return Row(column, row).KeyLabel()->GetText();
    }
    // Looks only at the canvas's direct children and skips inactive ones, so a box that is hidden
    // but not yet destroyed does not count.
    int WaitingBoxes() {
        int n = 0;
        for (const auto& child : rig.canvas->Children())
            n += child->ActiveSelf() && child->GetComponent<Game::UI::WaitingBox>() ? 1 : 0;
        return n;
    }
};

Meta Played() {
    return {
        {"LAST_LEVEL_PLAYED", "level_sofa"}, {"COINS_GET", "5"}, {"LAST_MODIFY", "12/29/2026 5:00:00 AM"}};
}

}  // namespace

TEST(CloudPanel, ColumnsShowTheirEntriesOrTheErrorFormAndSwitchTheirButtons) {
    PanelFixture f;
    ASSERT_TRUE(f.panel);
    auto* upload = f.panel->UploadButton();
    auto* download = f.panel->DownloadButton();
    ASSERT_TRUE(upload && download);

    // A local savegame and no cloud slot.
    f.panel->UpdateDatas(MobileCloudManager::MetaSaveGame{Played(), std::nullopt});
    EXPECT_EQ(f.Value("Local", "Level"), "Couch Potato");  // the level's title
    EXPECT_EQ(f.Value("Local", "Coins"), "5");
    EXPECT_TRUE(f.Row("Local", "Coins").Icon()->GetNode().ActiveSelf());
    // The error form is spread over the rows: Level carries the code as its key and the message as
    // its value, while Coins goes blank and loses its icon.
    EXPECT_EQ(f.Key("Cloud", "Level"), "404 :");
    EXPECT_EQ(f.Value("Cloud", "Level"), "No savegame");
    EXPECT_EQ(f.Value("Cloud", "Coins"), "");
    EXPECT_FALSE(f.Row("Cloud", "Coins").Icon()->GetNode().ActiveSelf());
    EXPECT_TRUE(upload->Interactable());
    EXPECT_FALSE(download->Interactable());
    // The disabled download cannot be reached from the upload.
    EXPECT_FALSE(upload->GetNavigation().left.Get());
    EXPECT_EQ(f.panel->DefaultSelected(), &upload->GetNode());

    // Both halves: each button points at the other.
    f.panel->UpdateDatas(MobileCloudManager::MetaSaveGame{Played(), Played()});
    // The same panel is filled a second time, so this also shows that the button switched off by
    // the previous call comes back on.
    EXPECT_TRUE(download->Interactable());
    EXPECT_EQ(upload->GetNavigation().right.Get(), download);
    EXPECT_EQ(download->GetNavigation().left.Get(), upload);

    // A savegame without coins names no level: that row and every later one with an entry show the error
    // form, so it cannot be uploaded; with no cloud copy either, nothing can be selected but the title.
    Meta noCoins{{"LAST_LEVEL_PLAYED", ""}, {"COINS_GET", "0"}, {"LAST_MODIFY", "today"}};
    f.panel->UpdateDatas(MobileCloudManager::MetaSaveGame{noCoins, std::nullopt});
    EXPECT_EQ(f.Key("Local", "Level"), "404 :");
    EXPECT_EQ(f.Key("Local", "Coins"), "404 :");
    EXPECT_EQ(f.Key("Local", "Saved"), "404 :");
    EXPECT_FALSE(upload->Interactable());
    EXPECT_FALSE(download->Interactable());
    EXPECT_EQ(f.panel->DefaultSelected(), f.panel->GetNode().Find("Ribbon"));
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(f.rig.errors.empty()) << f.rig.errors.front();
}

TEST(CloudPanel, BlockingInputKeepsOneWaitingBoxAndReleasesIt) {
    PanelFixture f;
    ASSERT_TRUE(f.panel);
    f.panel->BlockInput(false);  // without a box: only input
    EXPECT_FALSE(Game::InputController::IsInputBlock());
    f.panel->BlockInput(true);
    f.rig.Frames(2);
    // Blocking again while a box is already up must reuse it, hence the count of one below.
    f.panel->BlockInput(true);
    f.rig.Frames(2);
    EXPECT_EQ(f.WaitingBoxes(), 1);
    EXPECT_TRUE(f.panel->CurrentWaitingBox());
    EXPECT_TRUE(Game::InputController::IsInputBlock());
    // One release undoes both blocks: the calls are not counted, so nested callers do not each
    // hold input.
    f.panel->BlockInput(false);
    f.rig.Frames(2);
    EXPECT_EQ(f.WaitingBoxes(), 0);
    EXPECT_FALSE(f.panel->CurrentWaitingBox());
    EXPECT_FALSE(Game::InputController::IsInputBlock());
}

TEST(CloudPanel, ItsPopupsAreMessageBoxesWhileItIsShown) {
    PanelFixture f;
    ASSERT_TRUE(f.panel);
    EXPECT_TRUE(MobileCloudManager::HasPopupHandler());
    // Empty means not answered yet. An empty optional is not equal to false, so the later check
    // fails if the replaced box drops its callback silently.
    std::optional<bool> answer;
    MobileCloudManager::ShowConfimationPopup("ConfirmationUpload", [&answer](bool yes) { answer = yes; });
    f.rig.Frames(2);
    auto* box = Game::UI::FirstInChildren<Game::UI::MessageBox>(*f.rig.canvas, false);
    ASSERT_TRUE(box);
    // Another box replaces it: the answer is no.
    MobileCloudManager::ShowErrorPopup("UI|Cloud|UnknownError", "");
    f.rig.Frames(2);
    EXPECT_EQ(answer, false);
    f.panel->Hide();
    f.rig.Frames(10);
    // The popup handler is checked only after the hiding frames have run and the node is inactive.
    f.panel->GetNode().SetActive(false);
    EXPECT_FALSE(MobileCloudManager::HasPopupHandler());
}

TEST(CloudPanel, AFailedSignInEndsTheOpeningCheckWithTheGenericPopupAndInputBack) {
    namespace Online = Platform::Commons::Vusk;
    using OnlineService::Request;
    using OnlineService::ServiceControl;
    // A random suffix gives each run its own folder, so savegames of an earlier run cannot
    // influence this one.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("brakk-cloudpanel-" + std::to_string(std::random_device{}()));
    // The service is configured and told to fail before the panel and the online services exist,
    // so the first sign-in already meets the failure.
    ServiceControl::Configure(Online::LocalServiceSettings(folder, "Mara"));
    ServiceControl::SetFailing(Request::SignIn, true);
    {
        // The inner scope destroys the panel and its rig before the failure switch is cleared and
        // the folder deleted.
        PanelFixture f;
        ASSERT_TRUE(f.panel);
        Online::InstallOnlineServices();
        f.rig.engine->CreateNode("Online")->AddComponent<Online::MobileFrameworkManager>();
        // Records each block and unblock in order. Only the first and last are checked, so the
        // flow may toggle in between as long as it ends unblocked.
        std::vector<bool> blocks;
        std::optional<bool> canOpen;
        Engine::RoutineHandle check = f.panel->StartRoutine(MobileCloudPanel::CheckIfCanOpen_Async(
            [&blocks](bool b) { blocks.push_back(b); }, [&canOpen](bool ok) { canOpen = ok; }, *f.panel));
        // Each round flushes the service and then runs a frame for the routine to react in. The
        // limit of 60 rounds turns a check that never ends into a failure instead of a hang.
        for (int i = 0; i < 60 && check.IsRunning(); ++i) {
            ServiceControl::Flush();
            f.rig.Frames();
        }
        EXPECT_FALSE(check.IsRunning());
        EXPECT_EQ(canOpen, false);
        ASSERT_FALSE(blocks.empty());
        EXPECT_EQ(blocks.front(), true);
        EXPECT_EQ(blocks.back(), false);
        auto* box = Game::UI::FirstInChildren<Game::UI::MessageBox>(*f.rig.canvas, false);
        ASSERT_TRUE(box);
        // The generic popup replaces the specific one.
        Engine::Node* content = box->GetNode().Find("Box/Content");
        ASSERT_TRUE(content);
        // The expected text comes from the same key through the localization, so rewording the
        // message does not break the test.
        EXPECT_EQ(content->GetComponent<Engine::UI::Text>()->GetText(),
                  MobileCloudManager::GetLocalizedString("UI|Cloud|UnknownError", ""));
        Online::ShutdownOnlineServices();
    }
    ServiceControl::ClearFailures();
    std::error_code ignored;
    // The error_code overload does not throw on a file system error, so a failed cleanup cannot
    // fail the test.
    std::filesystem::remove_all(folder, ignored);
}
