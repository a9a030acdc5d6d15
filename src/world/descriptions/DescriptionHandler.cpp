/*
 * Keeps a node's description record filled with texts of the loaded language. On creation the
 * record takes the owner's logic name and is localised once; while enabled, the handler listens to
 * the language manager's change event. Each change runs through HandleLanguageChanged to Localize,
 * which rewrites the record in place and raises OnDescriptionChanged.
 */
#include "world/descriptions/DescriptionHandler.h"

#include "world/WorldInterfaces.h"
#include "world/descriptions/LanguageResolverBase.h"
#include "world/level/LevelRoot.h"

#include "core/StringExtensions.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizedText.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace Brakk::Game {

using Localization::LanguageManager;

DescriptionRecord* DescriptionHandler::DescriptionOn(const Engine::Node& node,
                                                     Engine::Handle<DescriptionHandler>& found) {
    // A node without a handler leaves `found` empty, so the search is repeated on the next call.
    if (!found) {
        if (auto* handler = node.GetComponent<DescriptionHandler>())
            found = handler->GetHandle<DescriptionHandler>();
    }
    DescriptionHandler* handler = found.Get();
    return handler ? handler->Description() : nullptr;
}

std::string DescriptionHandler::PrettyName() const {
    return mDescription ? mDescription->PrettyName() : GetLogicName();
}

std::string DescriptionHandler::GetLogicName() const {
    if (auto* owner = GetNode().GetComponent<IDescribable>()) return owner->GetLogicName();
    Engine::Log::Error(
        "DescriptionHandler: no component found that implements IDescribable on GameObject {0}",
        GetNode().Name());
    return std::string(UndefinedLogicName);
}

std::string DescriptionHandler::LocalizedKey() const {
    if (auto* key = GetNode().GetComponent<Localization::LocalizedBase>()) return key->LocalizedKey();
    return GetLogicName();
}

std::string DescriptionHandler::GetLevelName() const {
    auto* owner = GetNode().GetComponent<IDescribable>();
    return owner ? owner->GetLevelName() : std::string();
}

void DescriptionHandler::SetDescription(const DescriptionRecord& newDescription) {
    // This is a new object: raw pointers from Description() don't follow it, while holders of
    // DescriptionPtr() keep the old record.
    mDescription = std::make_shared<DescriptionRecord>(newDescription);
    OnDescriptionChanged.Raise(this);
}

void DescriptionHandler::Localize() {
    if (!mDescription || !LanguageManager::HasInstance()) return;
    LanguageManager& manager = *LanguageManager::Instance();
    mCurrentLanguageCode = manager.LoadedLanguage();
    // LocalizeDescription uses its base key as given, so the level name has to be in upper case
    // before it gets there.
    const std::string level = Core::StringExtensions::ToUpperInvariant(GetLevelName());
    if (mIsLevelDescription) {
        LanguageResolverBase::LocalizeLevelDescription(*mDescription, level);
    } else {
        LanguageResolverBase::LocalizeDescription(*mDescription, level);
    }
    OnDescriptionChanged.Raise(this);
}

void DescriptionHandler::HandleLanguageChanged(LanguageManager& langMgr) {
    // The code starts out empty, so the first loaded language counts as a change; "EN" and "en"
    // count as the same.
    if (!Core::StringExtensions::EqualsIgnoreCase(langMgr.LoadedLanguage(), mCurrentLanguageCode)) Localize();
}

void DescriptionHandler::OnCreated() {
    // The logic name and the level flag must be set before the first localisation: the name is
    // part of the text keys, and the flag picks which set of keys is used.
    if (mDescription) mDescription->SetLogicName(GetLogicName());
    mIsLevelDescription = GetNode().GetComponent<LevelRoot>() != nullptr ||
                          GetNode().GetComponent<IDescribesLevel>() != nullptr;
    if (LanguageManager::HasInstance()) HandleLanguageChanged(*LanguageManager::Instance());
}

void DescriptionHandler::OnEnabled() {
    if (!LanguageManager::HasInstance()) return;
    auto& event = LanguageManager::Instance()->OnChangeLanguage;
    // Removing first keeps a repeated enable from subscribing twice.
    event.Remove(this, &DescriptionHandler::HandleLanguageChanged);
    event.Add(this, &DescriptionHandler::HandleLanguageChanged);
}

void DescriptionHandler::OnDisabled() {
    if (LanguageManager::HasInstance())
        LanguageManager::Instance()->OnChangeLanguage.Remove(this,
                                                             &DescriptionHandler::HandleLanguageChanged);
}

}  // namespace Brakk::Game
