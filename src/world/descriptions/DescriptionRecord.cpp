/*
 * Builds and copies description records and resolves their icons. A record read from content
 * carries only an icon name; Icon() turns it into an icon object on demand, and the other methods
 * go through Icon() so that they see the same result. Copies get an icon object of their own but
 * share its sprite.
 */
#include "world/descriptions/DescriptionRecord.h"

#include "localization/LanguageManager.h"

#include <filesystem>

namespace Brakk::Game {

std::string SpriteName(const Engine::Sprite& sprite) {
    // "props/fridge.svg#ajar" gives "ajar"; "props/fridge.svg" has no element id and gives
    // "fridge".
    const std::string& reference = sprite.Name();
    if (auto hash = reference.find('#'); hash != std::string::npos) return reference.substr(hash + 1);
    return std::filesystem::path(reference).stem().string();
}

IconDefinition::IconDefinition(std::string name, std::shared_ptr<Engine::Sprite> sprite)
    : mName(std::move(name)) {
    // The name is already set here, so a given name wins and only an empty one is taken from the
    // sprite.
    SetSprite(std::move(sprite));
}

std::string IconDefinition::Name() const {
    // Reflect can fill the sprite field without going through SetSprite, so the name may still be
    // empty here.
    if (mName.empty() && mSprite) return SpriteName(*mSprite);
    return mName;
}

void IconDefinition::SetSprite(std::shared_ptr<Engine::Sprite> sprite) {
    mSprite = std::move(sprite);
    // A name taken this way stays: after "#ajar" and then "#open" the icon is still called "ajar".
    if (mName.empty() && mSprite) mName = SpriteName(*mSprite);
}

LabeledIconDefinition::LabeledIconDefinition(std::string name, std::shared_ptr<Engine::Sprite> sprite,
                                             std::string labelText)
    : IconDefinition(std::move(name), std::move(sprite)), mLabelText(std::move(labelText)) {}

LabeledIconDefinition::LabeledIconDefinition(const IconDefinition& source) : IconDefinition(source) {
    // The base copy doesn't carry the label. A localised label isn't taken over, so the copy shows
    // the authored one until it is localised itself.
    if (auto* labeled = dynamic_cast<const LabeledIconDefinition*>(&source)) mLabelText = labeled->mLabelText;
}

std::string LabeledIconDefinition::LocalizedKey() const {
    std::string name = Name();
    return name.empty() ? std::string("GENERIC|HINTICON") : "GENERIC|HINTICON|" + name;
}

void LabeledIconDefinition::Localize(Localization::LanguageManager* lmgr) {
    if (!lmgr) lmgr = Localization::LanguageManager::Instance();
    if (!lmgr) return;
    // Assigned even when no text is found, which drops the label of the previous language and
    // brings back the authored one.
    mLabelTextLocalized = lmgr->GetTextValue(LocalizedKey(), true);
}

DescriptionRecord::DescriptionRecord() : mIcon(std::make_shared<IconDefinition>()) {}

DescriptionRecord::DescriptionRecord(std::string logicName)
    : mLogicName(std::move(logicName)), mIcon(std::make_shared<IconDefinition>()) {}

DescriptionRecord::DescriptionRecord(std::string logicName, std::string prettyName, std::string description,
                                     std::string withText, std::string wrongText, std::string hideText)
    : mLogicName(std::move(logicName)),
      mPrettyName(std::move(prettyName)),
      mDescriptionText(std::move(description)),
      mWithText(std::move(withText)),
      mWrongText(std::move(wrongText)),
      mHideText(std::move(hideText)),
      mIcon(std::make_shared<IconDefinition>()) {}

DescriptionRecord::DescriptionRecord(std::string logicName, std::string iconName,
                                     std::shared_ptr<Engine::Sprite> sprite)
    : mLogicName(std::move(logicName)),
      mIcon(std::make_shared<IconDefinition>(std::move(iconName), std::move(sprite))) {}

// The logic name doubles as the icon name, so the sprite's own name is used only when the logic
// name is empty.
DescriptionRecord::DescriptionRecord(const std::string& logicName, std::shared_ptr<Engine::Sprite> sprite)
    : DescriptionRecord(logicName, logicName, std::move(sprite)) {}

DescriptionRecord::DescriptionRecord(const DescriptionRecord& other) {
    CloneFrom(other);
}

DescriptionRecord& DescriptionRecord::operator=(const DescriptionRecord& other) {
    if (this != &other) CloneFrom(other);
    return *this;
}

void DescriptionRecord::CloneFrom(const DescriptionRecord& source) {
    mLogicName = source.mLogicName;
    mPrettyName = source.mPrettyName;
    // Asking through Icon() resolves an authored name the source has not used yet. The copy then
    // holds the finished icon, and its own old icon name is cleared so that it can't be given to a
    // nameless one.
    IconDefinition* icon = source.Icon();
    mIcon = icon ? std::make_shared<IconDefinition>(*icon) : nullptr;
    mIconName.clear();
    mDescriptionText = source.mDescriptionText;
    mWithText = source.mWithText;
    mWrongText = source.mWrongText;
    mHideText = source.mHideText;
    mIntegerData = source.mIntegerData;
}

// Const, yet it may create or name the icon. The authored name only fills a gap and never replaces
// a name the icon already has. It is kept, so after SetIcon(nullptr) the next call makes a new
// icon from it.
IconDefinition* DescriptionRecord::Icon() const {
    if (!mIconName.empty()) {
        if (!mIcon) mIcon = std::make_shared<IconDefinition>();
        if (mIcon->Name().empty()) mIcon->SetName(mIconName);
    }
    return mIcon.get();
}

std::string DescriptionRecord::IconName() const {
    IconDefinition* icon = Icon();
    return icon ? icon->Name() : std::string();
}

std::shared_ptr<Engine::Sprite> DescriptionRecord::IconSprite() const {
    IconDefinition* icon = Icon();
    return icon ? icon->Sprite() : nullptr;
}

void DescriptionRecord::SetIconSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (IconDefinition* icon = Icon()) {
        // A null sprite clears the one on an existing icon; without an icon it does nothing.
        icon->SetSprite(std::move(sprite));
    } else if (sprite) {
        mIcon = std::make_shared<IconDefinition>(SpriteName(*sprite), sprite);
    }
}

// Logic name and integer data don't count, nor does an icon that has a name but no sprite.
bool DescriptionRecord::IsEmpty() const {
    IconDefinition* icon = Icon();
    return mPrettyName.empty() && (!icon || icon->IsEmpty()) && mWithText.empty() && mWrongText.empty() &&
           mHideText.empty() && mDescriptionText.empty();
}

}  // namespace Brakk::Game
