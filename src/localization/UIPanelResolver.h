#pragma once
// Fills the texts of a panel's key holders from the current language whenever the language changes.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "localization/LocalizedKeys.h"

#include <optional>
#include <string>
#include <vector>

namespace Brakk::Game::Localization {

class LanguageManager;

// What the resolver needs of a panel: only that the panels and screens of the user interface are one.
// Those classes implement it beside being components; the resolver finds it on its own object.
class ILocalizedPanel {
  public:
    virtual ~ILocalizedPanel() = default;
};

class UIPanelResolver : public Engine::Component, public ILocalizable {
  public:
    // Collect the key holders below the panel by themselves.
    bool autoScan = true;

    // The panel's key: its own key holder's, else the panel object's name.
    std::string LocalizedKey() const override;
    // Collects every key holder on the object and below it, inactive ones too, in hierarchy order.
    void RefreshLocalizedKeys();
    // Sets each holder's text element (holders on the panel's own object excepted) to its key's text.
    virtual void HandleLanguageChanged(LanguageManager& manager);

    ILocalizedPanel* Panel() const { return mPanel; }
    LocalizedKeyProvider* PanelKeyProvider() const { return localizedKeyProvider.Get(); }
    // None until they were first collected.
    const std::optional<std::vector<Engine::Handle<LocalizedKeyProvider>>>& LocalizedKeys() const {
        return localizedKeys;
    }

    template <class F>
    static void Reflect(F& f) {
        f.Field("autoScan", &UIPanelResolver::autoScan);
    }

  protected:
    // Raises MissingComponentException, and does nothing from then on, without a panel on the object.
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    std::optional<std::vector<Engine::Handle<LocalizedKeyProvider>>> localizedKeys;
    Engine::Handle<LocalizedKeyProvider> localizedKeyProvider;
    ILocalizedPanel* mPanel = nullptr;  // a component of this object, so it lives as long as this one
};

}  // namespace Brakk::Game::Localization
