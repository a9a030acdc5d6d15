/*
 * Finds, merges and prunes the entries of two name-keyed maps. DescriptionSet stores copies of the
 * records it is given and hands out copies in ToList, while LabeledIconSet shares its icon objects
 * with the callers. The lookups return raw pointers to entries the maps hold, or null when nothing
 * matches.
 */
#include "world/descriptions/DescriptionSets.h"

#include "world/entities/GameEntity.h"

#include "localization/LanguageManager.h"

#include "engine/base/Names.h"

#include <algorithm>

namespace Brakk::Game {

DescriptionRecord* DescriptionSet::GetDescriptionByName(std::string_view descName) {
    std::shared_ptr<DescriptionRecord> record;
    mDescriptions.TryGetValue(Engine::ToLowerAscii(descName), record);
    return record.get();
}

DescriptionRecord* DescriptionSet::GetDescriptionByIconName(std::string_view iconName) {
    for (const auto& [key, record] : mDescriptions) {
        if (!record) continue;
        std::string name = record->IconName();
        // Records without an icon name are passed over, so an empty `iconName` finds nothing; of
        // several records with the same icon the first in map order wins.
        if (!name.empty() && Engine::NameEquals(name, iconName)) return record.get();
    }
    return nullptr;
}

IconDefinition* DescriptionSet::GetIconByIconName(std::string_view iconName) {
    for (const auto& [key, record] : mDescriptions) {
        IconDefinition* icon = record ? record->Icon() : nullptr;
        if (icon && Engine::NameEquals(icon->Name(), iconName)) return icon;
    }
    return nullptr;
}

// Goes from the most specific name to the least. An entity called "kitchen/fridge" is looked up
// under its own record's name, then "kitchen/fridge", then "fridge". The icon comes last because
// several records can share one, and it needs an own record to read it from.
DescriptionRecord* DescriptionSet::FindDescription(const GameEntity* theEntity) {
    if (!theEntity) return nullptr;
    DescriptionRecord* own = theEntity->Description();
    if (own && !own->LogicName().empty()) {
        if (auto* hit = GetDescriptionByName(own->LogicName())) return hit;
    }
    std::string logicName = theEntity->GetLogicName();
    if (auto* hit = GetDescriptionByName(logicName)) return hit;
    auto slash = logicName.rfind('/');
    std::string shortName = slash == std::string::npos ? logicName : logicName.substr(slash + 1);
    if (auto* hit = GetDescriptionByName(shortName)) return hit;
    if (!own) return nullptr;
    std::string iconName = own->IconName();
    return iconName.empty() ? nullptr : GetDescriptionByIconName(iconName);
}

void DescriptionSet::Add(const DescriptionRecord& desc, bool /*update*/) {
    if (auto* existing = GetDescriptionByName(desc.LogicName())) {
        // Overwriting in place keeps pointers handed out earlier valid. Empty texts in `desc` are
        // copied too and blank the old ones.
        existing->CloneFrom(desc);
    } else {
        mDescriptions.Set(desc.LogicName(), std::make_shared<DescriptionRecord>(desc));
    }
}

void DescriptionSet::Add(std::string name, std::string prettyName, std::string textDescription,
                         std::string withText, std::string wrongText, std::string hideText, bool update) {
    Add(DescriptionRecord(std::move(name), std::move(prettyName), std::move(textDescription),
                          std::move(withText), std::move(wrongText), std::move(hideText)),
        update);
}

void DescriptionSet::ClearEmptyEntries() {
    // Goes by key because entries are removed on the way. A record with only a logic name and an
    // icon name is removed as well, since IsEmpty counts neither.
    for (const std::string& key : mDescriptions.Keys()) {
        std::shared_ptr<DescriptionRecord> record;
        mDescriptions.TryGetValue(key, record);
        if (!record || record->IsEmpty()) mDescriptions.Remove(key);
    }
}

void DescriptionSet::SanitizeEntries() {
    for (const auto& [key, record] : mDescriptions) {
        // In content the name may stand only as the map key, but localisation builds its text keys
        // from the record's own logic name.
        if (record && record->LogicName().empty()) record->SetLogicName(key);
    }
}

std::vector<DescriptionRecord> DescriptionSet::ToList() const {
    std::vector<DescriptionRecord> records;
    for (const auto& [key, record] : mDescriptions) {
        if (record) records.push_back(*record);
    }
    return records;
}

LabeledIconDefinition* LabeledIconSet::GetIconByName(std::string_view iconName) const {
    if (iconName.empty()) return nullptr;
    IconPtr icon;
    mIconDefinitions.TryGetValue(std::string(iconName), icon);
    return icon.get();
}

LabeledIconDefinition* LabeledIconSet::GetIconBySprite(const Engine::Sprite* sprite) const {
    if (!sprite) return nullptr;
    for (const auto& [name, icon] : mIconDefinitions) {
        // Compares the object, not the image: another Sprite made from the same file doesn't
        // match.
        if (icon && icon->Sprite().get() == sprite) return icon.get();
    }
    return nullptr;
}

void LabeledIconSet::Initialize(const std::vector<IconPtr>& iconDefinitions) {
    mIconDefinitions.Clear();
    // Add keeps the icon already there, so of "Arrow" and "arrow" in the list the first one stays.
    for (const auto& icon : iconDefinitions) Add(icon);
}

LabeledIconDefinition* LabeledIconSet::Add(const IconPtr& icon) {
    if (!icon) return nullptr;
    if (auto* existing = GetIconByName(icon->Name())) return existing;
    mIconDefinitions.Set(icon->Name(), icon);
    return icon.get();
}

void LabeledIconSet::Remove(const LabeledIconDefinition* icon) {
    // Goes by name, so an entry of that name is removed even if it is a different icon object.
    if (icon) mIconDefinitions.Remove(icon->Name());
}

std::vector<LabeledIconSet::IconPtr> LabeledIconSet::ToList() const {
    std::vector<IconPtr> icons;
    for (const auto& [name, icon] : mIconDefinitions) icons.push_back(icon);
    return icons;
}

void LabeledIconSet::GetSprites(std::vector<std::shared_ptr<Engine::Sprite>>& sprites) const {
    for (const auto& [name, icon] : mIconDefinitions) {
        if (!icon || !icon->Sprite()) continue;
        // Sprites the caller already had in the list count too, so calls on several sets in turn
        // gather each sprite once.
        if (std::find(sprites.begin(), sprites.end(), icon->Sprite()) == sprites.end())
            sprites.push_back(icon->Sprite());
    }
}

void LabeledIconSet::Localize(Localization::LanguageManager* lmgr) {
    for (const auto& [name, icon] : mIconDefinitions) {
        // The icons are shared, so the new labels also show wherever else they are held.
        if (icon) icon->Localize(lmgr);
    }
}

}  // namespace Brakk::Game
