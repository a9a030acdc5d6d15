#pragma once
// The small controls of the options: the HUD-size cycle button and the language cycle button, and the
// component that switches the language on one UI-state action.

#include "ui/framework/UIEffectHandler.h"

#include "flow/OptionTypes.h"

#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Game::Localization {
class LanguageManager;
}

namespace Brakk::Game::UI {

// Steps through the HUD sizes; its label is the size's localised name.
class HUDPresetButtonHandler : public CycleButtonBase {
  public:
    static constexpr std::string_view LocKeyBase = "UI|SetupPanel|HUDSize";

    template <class F>
    static void Reflect(F& f) {
        CycleButtonBase::Reflect(f);
    }

    HUDPreset CurrentPreset() const { return _currentPreset; }
    void SetCurrentPreset(HUDPreset preset);
    void Refresh() { Refresh(_currentPreset); }
    void Refresh(HUDPreset preset);
    void StepForward(bool doEffect) override;
    void StepBackward(bool doEffect) override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;

  private:
    HUDPreset _currentPreset = HUDPreset::Default;
};

// Steps through the offered languages (less the hidden ones) and loads each at once; its label is the
// loaded language's own name.
class LanguageButtonHandler : public CycleButtonBase {
  public:
    template <class F>
    static void Reflect(F& f) {
        CycleButtonBase::Reflect(f);
        f.Field("displayNativeLanguageName", &LanguageButtonHandler::displayNativeLanguageName);
        f.Field("hiddenLanguages", &LanguageButtonHandler::hiddenLanguages);
    }

    void Refresh();
    void StepForward(bool doEffect) override;
    void StepBackward(bool doEffect) override;
    std::string GetNextLanguageCode(bool reverse) const;
    void SetLabelSelected();
    void HandleLanguageChanged(Localization::LanguageManager& manager);
    const std::vector<std::string>& LangCodes() const { return langCodes; }

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;

  private:
    bool displayNativeLanguageName = true;
    std::vector<std::string> hiddenLanguages{"hi"};
    std::vector<std::string> langCodes;
};

// Switches to the next language on a UI-state action; can set a start language and show the switched
// language's name for a moment.
class LanguageCycler : public Engine::Component {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("cycleLanguageAction", &LanguageCycler::cycleLanguageAction);
        f.Field("overlayPrefab", &LanguageCycler::overlayPrefab);
        f.Field("startLanguage", &LanguageCycler::startLanguage);
        f.Field("languageCodes", &LanguageCycler::languageCodes);
    }

    static constexpr float OverlayFadeSeconds = 0.1f;
    static constexpr float OverlayHoldSeconds = 3;

    void SetLanguage(std::string_view code);
    void HandleUIStateInput(InputAction action);
    void ShowLanguageCodeOverlay(Localization::LanguageManager& manager);
    Engine::UI::Text* CurrentOverlay() const { return currentOverlay.Get(); }
    void SetOverlayPrefab(std::string templatePath) { overlayPrefab = std::move(templatePath); }
    void SetLanguageCodes(std::vector<std::string> codes) { languageCodes = std::move(codes); }

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;

  private:
    InputAction cycleLanguageAction = InputAction::View;
    std::string overlayPrefab;
    std::string startLanguage;
    std::vector<std::string> languageCodes;
    Engine::Handle<Engine::UI::Text> currentOverlay;
    std::int64_t fadeId = 0;
    IUIInput* mSubscribedInput = nullptr;
};

}  // namespace Brakk::Game::UI
