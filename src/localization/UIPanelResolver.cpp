/*
 * Fills the text elements below a panel's node from the keys of the LocalizedKeyProviders found
 * there. Creation finds the panel, makes sure its node has a provider, collects the providers if
 * autoScan is on and applies the language once. From then on the language event drives the same
 * handler while the resolver is enabled.
 */
#include "localization/UIPanelResolver.h"

#include "core/Exception.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizedComponents.h"

namespace Brakk::Game::Localization {

std::string UIPanelResolver::LocalizedKey() const {
    // Without a provider the node's name serves as key, the same name OnCreated gives to a
    // provider it adds.
    if (LocalizedKeyProvider* provider = localizedKeyProvider.Get()) return provider->LocalizedKey();
    return GetNode().Name();
}

void UIPanelResolver::OnCreated() {
    mPanel = GetNode().GetComponent<ILocalizedPanel>();
    if (!mPanel) {
        throw Core::MissingComponentException(
            "UIPanelResolver: there is no PanelHandler or ScreenHandler component attached ...");
    }
    LocalizedKeyProvider* provider = GetNode().GetComponent<LocalizedKeyProvider>();
    if (!provider) {
        provider = GetNode().AddComponent<LocalizedKeyProvider>();
        provider->SetLocalizedKey(GetNode().Name());
    }
    localizedKeyProvider = provider->GetHandle<LocalizedKeyProvider>();
    if (autoScan) RefreshLocalizedKeys();
    // The event reports only later changes, so the language already loaded is applied here.
    if (LanguageManager::HasInstance()) HandleLanguageChanged(*LanguageManager::Instance());
}

void UIPanelResolver::OnEnabled() {
    if (!mPanel || !LanguageManager::HasInstance()) return;
    auto& event = LanguageManager::Instance()->OnChangeLanguage;
    // Removing first keeps a repeated enable from leaving two subscriptions, which would run the
    // handler twice for each change.
    event.Remove(this, &UIPanelResolver::HandleLanguageChanged);
    event.Add(this, &UIPanelResolver::HandleLanguageChanged);
}

void UIPanelResolver::OnDisabled() {
    if (LanguageManager::HasInstance())
        LanguageManager::Instance()->OnChangeLanguage.Remove(this, &UIPanelResolver::HandleLanguageChanged);
}

void UIPanelResolver::RefreshLocalizedKeys() {
    if (!localizedKeys) localizedKeys.emplace();
    localizedKeys->clear();
    for (LocalizedKeyProvider* provider : GetNode().GetComponentsInChildren<LocalizedKeyProvider>(true))
        localizedKeys->push_back(provider->GetHandle<LocalizedKeyProvider>());
}

void UIPanelResolver::HandleLanguageChanged(LanguageManager& manager) {
    if (!mPanel) return;
    // An unset list means no scan has run, while an empty one means a scan found nothing. Only the
    // unset one leads to a scan here.
    if (!localizedKeys) {
        if (!autoScan) return;
        RefreshLocalizedKeys();
    }
    for (const auto& handle : *localizedKeys) {
        LocalizedKeyProvider* provider = handle.Get();
        // Passes over providers that no longer exist and the one on the panel's own node, whose
        // key stands for the panel itself.
        if (!provider || &provider->GetNode() == &GetNode()) continue;
        const std::string& key = provider->LocalizedKey();
        if (!manager.HasKey(key)) {
            Engine::Log::Error("UIPanelResolver: localizedKey '{0}' not found [{1}]", key, GetNode().Name());
            // A missing key costs only its own element, which keeps its old text while the rest
            // are still updated.
            continue;
        }
        if (Engine::UI::Text* text = provider->GetGlyfText())
            SetLocalizedText(*text, manager.GetTextValue(key).value_or(std::string()));
    }
}

}  // namespace Brakk::Game::Localization
