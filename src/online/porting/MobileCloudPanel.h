#pragma once
// The main menu's cloud-save panel: one column of rows for the savegame on this device and one for the
// copy in the cloud slot, an upload and a download button, each behind a confirmation. It is the face of
// every cloud flow: it owns the waiting box and the input blocking while a flow runs, shows the flows'
// popups as message boxes and receives the refreshed metadata. Before the menu shows it, its opening
// check signs the player in and reads the slot; only when both succeed does the panel open.

#include "online/porting/MobileCloudManager.h"
#include "ui/framework/ScreenHandler.h"
#include "ui/screens/MenuScreen.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Brakk::Game::UI {
class WaitingBox;
}

namespace Brakk::Platform::Commons::Vusk::Cloud::UI {

// One row: the left label names the entry (or the error code), the right one shows its value (or the
// error's description).
class MetaDataDisplay : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("key", &MetaDataDisplay::key);
        f.Field("value", &MetaDataDisplay::value);
        f.Field("image", &MetaDataDisplay::image);
        f.Field("hasKey", &MetaDataDisplay::hasKey);
        f.Field("hasIcon", &MetaDataDisplay::hasIcon);
    }

    void UpdateMetaDataDisplay(std::string_view keyText, std::string_view valueText);
    void UpdateMetaDataDisplayWithError(std::string_view error, std::string_view description);
    // A value from the language tables comes shaped and ordered for a right-to-left language; anything
    // else (numbers, dates, names) is laid out left to right.
    void SetValueRightToLeft(bool rightToLeft);

    Engine::UI::Text* KeyLabel() const { return key.Get(); }
    Engine::UI::Text* ValueLabel() const { return value.Get(); }
    Engine::UI::Image* Icon() const { return image.Get(); }

  private:
    Engine::Handle<Engine::UI::Text> key;
    Engine::Handle<Engine::UI::Text> value;
    Engine::Handle<Engine::UI::Image> image;
    bool hasKey = false;
    bool hasIcon = true;
};

// A row as the layout describes it: which entry it shows, and its component.
struct Displayer {
    MobileCloudManager::MetaDataKey Key = MobileCloudManager::MetaDataKey::LAST_MODIFY;
    Engine::Handle<MetaDataDisplay> Data;

    template <class F>
    static void Reflect(F& f) {
        f.Field("key", &Displayer::Key);
        f.Field("data", &Displayer::Data);
    }
};

class MobileCloudPanel : public Game::UI::SubMenuPanel, public Game::UI::IMenuCloudPanel {
  public:
    using MetaDataMap = MobileCloudManager::MetaDataMap;
    using MetaSaveGame = MobileCloudManager::MetaSaveGame;

    template <class F>
    static void Reflect(F& f) {
        SubMenuPanel::Reflect(f);
        f.Field("localDatas", &MobileCloudPanel::localDatas);
        f.Field("cloudDatas", &MobileCloudPanel::cloudDatas);
        f.Field("downloadCloudSaveButton", &MobileCloudPanel::downloadCloudSaveButton);
        f.Field("uploadLocalSaveButton", &MobileCloudPanel::uploadLocalSaveButton);
        f.Field("allDisableSelectable", &MobileCloudPanel::AllDisableSelectable);
    }

    // The opening check: sign-in, then the service's start and the first refresh; `successHandler`
    // learns whether the panel may open. Input is blocked through `blockInput` meanwhile.
    static Engine::Routine CheckIfCanOpen_Async(MobileCloudManager::Callback blockInput,
                                                MobileCloudManager::Callback successHandler,
                                                MobileCloudPanel& panel);
    // The menu's way in.
    Engine::Routine CheckIfCanOpen(std::function<void(bool)> answer) override;

    const MetaSaveGame& MetaData() const { return metaDatas; }
    Engine::UI::Button* DownloadButton() const { return downloadCloudSaveButton.Get(); }
    Engine::UI::Button* UploadButton() const { return uploadLocalSaveButton.Get(); }
    Game::UI::WaitingBox* CurrentWaitingBox() const;

    void BlockInput(bool block);
    void ShowPopup(const std::string& text, std::function<void(bool)> answer, bool withOptions);
    void RegisterPopUpHandler();
    void UpdateDatas(const MetaSaveGame& pair);
    void UpdateLocalDatas(std::optional<MetaDataMap> local);
    void UpdateCloudDatas(std::optional<MetaDataMap> cloud);
    // Fills one column; true when a row shows its error form.
    bool UpdateDatas(const std::optional<MetaDataMap>& metaData, std::vector<Displayer>& rows);
    void UpdateNavigationLocalAndCloud();
    void OnImportButtonPressed();
    void OnUploadButtonPressed();
    void OnReloadLocalPressed() { Reload(); }
    void OnReloadCloudPressed() { Reload(); }
    void RefreshDone(bool) { BlockInput(false); }

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    void Reload();
    void UnregisterPopUpHandler();
    static void ShowErrorForm(Displayer& row);
    static bool IsInteractable(const Engine::Handle<Engine::UI::Button>& button);
    void PointAt(Engine::UI::Button* button, Engine::UI::Button* other);

    std::vector<Displayer> localDatas;
    std::vector<Displayer> cloudDatas;
    Engine::Handle<Engine::UI::Button> downloadCloudSaveButton;
    Engine::Handle<Engine::UI::Button> uploadLocalSaveButton;
    Engine::Handle<Engine::Node> AllDisableSelectable;
    Engine::Handle<Game::UI::WaitingBox> waitingBox;
    MetaSaveGame metaDatas;
};

}  // namespace Brakk::Platform::Commons::Vusk::Cloud::UI
