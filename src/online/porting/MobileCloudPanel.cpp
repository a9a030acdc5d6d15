/*
 * Shows the local and the cloud savegame side by side and starts the import, upload and refresh
 * flows of the cloud manager. Before the panel opens, a check signs the player in and runs the
 * cloud manager's Initialize, whose metadata comes back through UpdateDatas. That fills the rows,
 * decides which button can be pressed and then sets the navigation between them. The panel also
 * provides the popup and the waiting box those flows use. Callbacks that may outlast the panel
 * hold a handle and do nothing once it is gone.
 */
#include "online/porting/MobileCloudPanel.h"

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "flow/input/InputController.h"
#include "localization/LanguageManager.h"
#include "online/porting/MobileFrameworkManager.h"
#include "ui/framework/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace Brakk::Platform::Commons::Vusk::Cloud::UI {

namespace {

using Key = MobileCloudManager::MetaDataKey;
// The panel's entries in the framework manager's block-input set.
constexpr int BlockInputHandler = 1;
// The check's entry in the sign-in set, kept by the routine's own state.
constexpr int SignInHandler = 1;

// The lambda takes unsigned char because std::toupper is undefined for negative values other than
// EOF, which a plain char can hold.
std::string UpperCase(std::string text) {
    // Level names are ASCII in every language the game offers.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Whether the key has a text in the current table and that table's language runs right to left.
bool IsTableTextRightToLeft(const std::string& key) {
    // Repeats the test of GetLocalizedString: with no text or an empty one the fallback is shown,
    // and that must not be turned right to left.
    auto* languages = Game::Localization::LanguageManager::Instance();
    if (!languages) return false;
    const auto* culture = languages->CurrentlyLoadedCulture();
    std::optional<std::string> text = languages->GetTextValue(key);
    return culture && culture->isRightToLeft && text && !text->empty();
}

void ShowObject(Engine::Component* component, bool active) {
    if (component) component->GetNode().SetActive(active);
}

}  // namespace

void MetaDataDisplay::UpdateMetaDataDisplay(std::string_view keyText, std::string_view valueText) {
    if (Engine::UI::Text* label = key.Get()) {
        label->SetText(std::string(keyText));
        // The caption needs both a text and the row's hasKey setting, so a row set up without a
        // caption stays without one whatever it is given.
        label->GetNode().SetActive(!keyText.empty() && hasKey);
    }
    if (Engine::UI::Text* label = value.Get()) label->SetText(std::string(valueText));
    ShowObject(image.Get(), hasIcon);
}

void MetaDataDisplay::SetValueRightToLeft(bool rightToLeft) {
    if (Engine::UI::Text* label = value.Get()) label->SetRightToLeft(rightToLeft);
}

void MetaDataDisplay::UpdateMetaDataDisplayWithError(std::string_view error, std::string_view description) {
    // An error code of 404 is shown as "404 :" in the caption's place.
    if (Engine::UI::Text* label = key.Get()) label->SetText(std::string(error) + " :");
    if (Engine::UI::Text* label = value.Get()) label->SetText(std::string(description));
    // The description is the table's text: the row's caption, whose direction it shares, knows.
    auto* languages = Game::Localization::LanguageManager::Instance();
    const auto* culture = languages ? languages->CurrentlyLoadedCulture() : nullptr;
    // An empty description is set left to right, which also undoes a direction left over from an
    // earlier value.
    SetValueRightToLeft(!description.empty() && culture && culture->isRightToLeft);
    ShowObject(image.Get(), false);
}

// The block callback goes through a handle, because the check spans many frames and the panel may
// be destroyed meanwhile.
Engine::Routine MobileCloudPanel::CheckIfCanOpen(std::function<void(bool)> answer) {
    auto self = GetHandle<MobileCloudPanel>();
    auto block = [self](bool state) {
        if (MobileCloudPanel* panel = self.Get()) panel->BlockInput(state);
    };
    return CheckIfCanOpen_Async(block, std::move(answer), *this);
}

// The panel reference is used before the first co_await only; afterwards the handle takes its
// place. The success callback is called last, once the input is free again.
Engine::Routine MobileCloudPanel::CheckIfCanOpen_Async(MobileCloudManager::Callback blockInput,
                                                       MobileCloudManager::Callback successHandler,
                                                       MobileCloudPanel& panel) {
    // Shared with the sign-in callback, so a late answer finds live memory. Its address also
    // serves as the owner key, which keeps two checks running at once apart.
    struct State {
        bool success = true;
        bool signInDone = false;
    };
    auto state = std::make_shared<State>();
    auto panelHandle = panel.GetHandle<MobileCloudPanel>();
    if (blockInput) blockInput(true);
    // The check can run before OnEnabled has registered the popup, and its errors need one to be
    // shown.
    panel.RegisterPopUpHandler();
    MobileFrameworkManager* framework = nullptr;
    // Instance() can throw; the check then counts as failed, and the popup below tells the player.
    try {
        framework = &MobileFrameworkManager::Instance();
    } catch (const std::exception& error) {
        Engine::Log::Error("MobileCloudPanel: {0}", error.what());
    }
    if (framework) {
        // Registered before TrySignIn, so an answer given inside that call is not missed. Success
        // is combined with what was there, so a later true cannot undo a false.
        framework->Register_SignInDoneHandles(state.get(), SignInHandler, [state](bool success) {
            state->signInDone = true;
            state->success = state->success && success;
        });
        // The loop after this call looks once a frame and has no time limit; it ends when a
        // sign-in reports its result, good or bad.
        MobileFrameworkManager::TrySignIn();
        while (!state->signInDone) co_await Engine::NextFrame();
    } else {
        state->success = false;
    }

    if (state->success) {
        auto update = [panelHandle](const MobileCloudManager::MetaSaveGame& pair) {
            if (MobileCloudPanel* shown = panelHandle.Get()) shown->UpdateDatas(pair);
        };
        // Named and moved in: the compiler destroys a temporary argument of an awaited call twice.
        MobileCloudManager::MetaDataHandler onData = update;
        MobileCloudManager::Callback onDone = [state](bool ok) { state->success = state->success && ok; };
        MobileCloudManager::Callback block = blockInput;
        co_await MobileCloudManager::Initialize(std::move(block), std::move(onData), std::move(onDone));
    }
    // Comes in addition to the more exact popup that Initialize shows for a failed request or an
    // account that is not available.
    if (!state->success) MobileCloudManager::ShowErrorPopup("UI|Cloud|UnknownError", "");
    // Asked again and not taken from the earlier pointer, as the manager may have gone during the
    // waits.
    if (MobileFrameworkManager::HasInstance())
        MobileFrameworkManager::Instance().Unregister_SignInDoneHandles(state.get(), SignInHandler);
    // Initialize has already released the input when it ran; this call covers the paths that never
    // reached it.
    if (blockInput) blockInput(false);
    if (successHandler) successHandler(state->success);
}

Game::UI::WaitingBox* MobileCloudPanel::CurrentWaitingBox() const {
    return waitingBox.Get();
}

// Calls are not counted: a second true reuses the open box with fresh texts, and a single false
// ends the block however many times it was set.
void MobileCloudPanel::BlockInput(bool block) {
    if (block) {
        std::string title = MobileCloudManager::GetLocalizedString("UI|Cloud|ConnectingTitle", "Connecting");
        std::string content = MobileCloudManager::GetLocalizedString("UI|CLOUD|Connecting", "Please wait");
        if (Game::UI::WaitingBox* box = waitingBox.Get()) {
            box->SetCaption(title);
            box->SetContent(content);
        } else if (Game::UI::WaitingBox* opened = ShowWaitingMessageBox(title, content)) {
            // Only a handle is kept, so a box destroyed elsewhere reads as none and the next block
            // opens a new one.
            waitingBox = opened->GetHandle<Game::UI::WaitingBox>();
        }
    } else if (Game::UI::WaitingBox* box = waitingBox.Get()) {
        box->GetEngine().Destroy(&box->GetNode());
        // Cleared at once, so the next block does not write to a box that is on its way out.
        waitingBox.Reset();
    }
    Game::InputController::EnableCurrentInputDevice(!block);
    Game::InputController::SetInputBlock(block);
}

void MobileCloudPanel::ShowPopup(const std::string& text, std::function<void(bool)> answer,
                                 bool withOptions) {
    std::string yes = MobileCloudManager::GetLocalizedString("GENERIC|STRING|mb_yes", "Yes");
    std::string no = MobileCloudManager::GetLocalizedString("GENERIC|STRING|mb_no", "No");
    std::string ok = MobileCloudManager::GetLocalizedString("GENERIC|STRING|mb_ok", "Ok");
    std::string title = MobileCloudManager::GetLocalizedString("UI|Cloud|CloudInfos", "Cloud Infos");
    // Without options the second label is empty and the first is the plain confirmation. The
    // answer is true for the Ok event and false for any other.
    ShowMessageBox(
        title, text, withOptions ? yes : ok, withOptions ? no : std::string(), Game::UI::MessageType::Info,
        [answer = std::move(answer)](Game::UI::MessageBox&, Game::UI::MessageBoxEvent event, bool) {
            if (answer) answer(event == Game::UI::MessageBoxEvent::Ok);
        });
}

// The owner pointer serves to recognise the registration at removal, while the handler itself
// reaches the panel through a handle.
void MobileCloudPanel::RegisterPopUpHandler() {
    auto self = GetHandle<MobileCloudPanel>();
    MobileCloudManager::SetPopupHandler(
        this, [self](const std::string& text, std::function<void(bool)> answer, bool withOptions) {
            if (MobileCloudPanel* panel = self.Get()) panel->ShowPopup(text, std::move(answer), withOptions);
        });
}

// Has an effect only while this panel is the registered owner, so it does not remove a handler
// another panel has set since.
void MobileCloudPanel::UnregisterPopUpHandler() {
    MobileCloudManager::RemovePopupHandler(this);
}

void MobileCloudPanel::UpdateDatas(const MetaSaveGame& pair) {
    metaDatas = pair;
    UpdateLocalDatas(pair.LocalMetaData);
    UpdateCloudDatas(pair.CloudMetaData);
    // Must come last: PointAt reads whether the other button can be pressed, and the two calls
    // above have just decided that.
    UpdateNavigationLocalAndCloud();
}

bool MobileCloudPanel::IsInteractable(const Engine::Handle<Engine::UI::Button>& button) {
    Engine::UI::Button* b = button.Get();
    return b && b->Interactable();
}

// Left and right both lead to the other button, as there are just two side by side. If the other
// cannot be pressed, both stay empty and the focus cannot move onto it.
void MobileCloudPanel::PointAt(Engine::UI::Button* button, Engine::UI::Button* other) {
    if (!button) return;
    Engine::UI::Navigation navigation;
    navigation.mode = Engine::UI::NavigationMode::Explicit;
    if (other && other->Interactable()) {
        navigation.left = other->GetHandle<Engine::UI::Selectable>();
        navigation.right = navigation.left;
    }
    button->SetNavigation(std::move(navigation));
}

void MobileCloudPanel::UpdateLocalDatas(std::optional<MetaDataMap> local) {
    // Replaces the local half and keeps the cloud half, so each side can be updated on its own.
    metaDatas = MetaSaveGame{local, metaDatas.CloudMetaData};
    PointAt(downloadCloudSaveButton.Get(), uploadLocalSaveButton.Get());
    // Upload needs a local savegame whose rows could be shown; missing, empty or faulty metadata
    // switches its button off.
    bool error = UpdateDatas(local, localDatas);
    if (Engine::UI::Button* upload = uploadLocalSaveButton.Get())
        upload->SetInteractable(local && !local->empty() && !error);
}

void MobileCloudPanel::UpdateCloudDatas(std::optional<MetaDataMap> cloud) {
    metaDatas = MetaSaveGame{metaDatas.LocalMetaData, cloud};
    PointAt(uploadLocalSaveButton.Get(), downloadCloudSaveButton.Get());
    // The same rule for the other direction: download is offered only when the cloud half was
    // shown without an error.
    bool error = UpdateDatas(cloud, cloudDatas);
    if (Engine::UI::Button* download = downloadCloudSaveButton.Get())
        download->SetInteractable(cloud && !cloud->empty() && !error);
}

// The last-level row alone carries the explaining sentence, so it appears once and not on every
// row.
void MobileCloudPanel::ShowErrorForm(Displayer& row) {
    MetaDataDisplay* display = row.Data.Get();
    if (!display) return;
    if (row.Key == Key::LAST_LEVEL_PLAYED)
        display->UpdateMetaDataDisplayWithError(
            "404", MobileCloudManager::GetLocalizedString("UI|Cloud|NoData", "Nodatasfound"));
    else
        display->UpdateMetaDataDisplayWithError("404", "");
}

// Returns true on an error, which the callers use to switch off their button. A panel without rows
// counts as one.
bool MobileCloudPanel::UpdateDatas(const std::optional<MetaDataMap>& metaData, std::vector<Displayer>& rows) {
    if (rows.empty()) {
        Engine::Log::Error("No displayer register");
        return true;
    }
    if (!metaData || metaData->empty()) {
        for (Displayer& row : rows) ShowErrorForm(row);
        return true;
    }
    bool error = false;
    // Metadata without a last level is treated as unusable: each row whose key is present then
    // gets the error form.
    bool hasLevel = MobileCloudManager::Find(*metaData, "LAST_LEVEL_PLAYED") != nullptr;
    for (Displayer& row : rows) {
        std::string_view name = MobileCloudManager::KeyName(row.Key);
        const std::string* value = MobileCloudManager::Find(*metaData, name);
        // A key that is absent leaves its row as it was and is no error.
        if (!value) continue;
        // The first error spreads to the rows after it. With a good level, empty coins and a good
        // date in that order, the level is shown, while coins and date both get the error form.
        if (!error && !value->empty() && hasLevel) {
            // A level name such as Level1 is looked up as LEVEL1|TITLE. Other values take the same
            // path: 250 coins ask for 250|TITLE and, without such a text, are shown as 250.
            std::string titleKey = UpperCase(*value) + "|TITLE";
            std::string text = MobileCloudManager::GetLocalizedString(titleKey, *value);
            if (MetaDataDisplay* display = row.Data.Get()) {
                display->UpdateMetaDataDisplay(name, text);
                display->SetValueRightToLeft(IsTableTextRightToLeft(titleKey));
            }
        } else {
            ShowErrorForm(row);
            error = true;
        }
    }
    return error;
}

void MobileCloudPanel::UpdateNavigationLocalAndCloud() {
    PointAt(downloadCloudSaveButton.Get(), uploadLocalSaveButton.Get());
    PointAt(uploadLocalSaveButton.Get(), downloadCloudSaveButton.Get());
    // While upload can be pressed the default selection stays as it is. Otherwise it moves to
    // download or, with both off, to the stand-by element, so that the focus does not rest on a
    // disabled button.
    if (IsInteractable(uploadLocalSaveButton)) return;
    if (Engine::UI::Button* download = downloadCloudSaveButton.Get(); download && download->Interactable())
        SetDefaultSelected(&download->GetNode());
    else
        SetDefaultSelected(AllDisableSelectable.Get());
}

void MobileCloudPanel::OnImportButtonPressed() {
    auto self = GetHandle<MobileCloudPanel>();
    // The panel is passed twice: as the component the routine runs on and as the view to update
    // afterwards.
    MobileCloudManager::DownloadCloudData(
        *this,
        [self](bool state) {
            if (MobileCloudPanel* panel = self.Get()) panel->BlockInput(state);
        },
        this);
}

void MobileCloudPanel::OnUploadButtonPressed() {
    auto self = GetHandle<MobileCloudPanel>();
    MobileCloudManager::UploadLocalData(
        *this,
        [self](bool state) {
            if (MobileCloudPanel* panel = self.Get()) panel->BlockInput(state);
        },
        this);
}

void MobileCloudPanel::Reload() {
    // RefreshSlot takes no block-input callback, so the input is blocked here before it starts.
    // RefreshDone then gets the result on each way out, if the panel still exists.
    BlockInput(true);
    auto self = GetHandle<MobileCloudPanel>();
    StartRoutine(MobileCloudManager::RefreshSlot([self](bool success) {
        if (MobileCloudPanel* panel = self.Get()) panel->RefreshDone(success);
    }));
}

void MobileCloudPanel::OnCreated() {
    SubMenuPanel::OnCreated();
    if (Engine::UI::Button* download = downloadCloudSaveButton.Get())
        download->Clicked.Add(this, 0, [this](Engine::UI::Button&) { OnImportButtonPressed(); });
    if (Engine::UI::Button* upload = uploadLocalSaveButton.Get())
        upload->Clicked.Add(this, 0, [this](Engine::UI::Button&) { OnUploadButtonPressed(); });
    metaDatas = MetaSaveGame{};
    try {
        auto self = GetHandle<MobileCloudPanel>();
        // Block requests of the framework manager go to the same BlockInput as the cloud flows, so
        // both share one waiting box. This registration lasts until OnDestroyed, whereas the popup
        // handler follows the enabled state.
        MobileFrameworkManager::Instance().Register_BlockInputAction(
            this, BlockInputHandler, [self](bool state) {
                if (MobileCloudPanel* panel = self.Get()) panel->BlockInput(state);
            });
    } catch (const std::exception& error) {
        // A menu without the online services: the opening check says so when it is asked.
        Engine::Log::Warning("MobileCloudPanel: {0}", error.what());
    }
}

// Being enabled makes this panel the receiver of cloud popups, in place of any handler set before.
void MobileCloudPanel::OnEnabled() {
    SubMenuPanel::OnEnabled();
    RegisterPopUpHandler();
}

void MobileCloudPanel::OnDisabled() {
    SubMenuPanel::OnDisabled();
    UnregisterPopUpHandler();
}

void MobileCloudPanel::OnDestroyed() {
    SubMenuPanel::OnDestroyed();
    // Checked first because Instance() can throw when there are no online services, and then there
    // is nothing to unregister.
    if (MobileFrameworkManager::HasInstance())
        MobileFrameworkManager::Instance().Unregister_BlockInputActions(this, BlockInputHandler);
    // Covers a handler registered by the opening check; after OnDisabled has removed it, this
    // changes nothing.
    UnregisterPopUpHandler();
}

}  // namespace Brakk::Platform::Commons::Vusk::Cloud::UI
