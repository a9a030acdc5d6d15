#include "world/descriptions/DescriptionSets.h"

#include "world/entities/GameEntity.h"

#include "engine/base/Names.h"

#include <algorithm>

namespace Brakk::Game {

DescriptionRecord* DescriptionSet::GetDescriptionByName(std::string_view descName) {
    for (auto& record : mDescriptions) {
        if (Engine::NameEquals(record.LogicName(), descName)) return &record;
    }
    return nullptr;
}

DescriptionRecord* DescriptionSet::GetDescriptionByIconName(std::string_view iconName) {
    for (auto& record : mDescriptions) {
        std::string name = record.IconName();
        if (!name.empty() && Engine::NameEquals(name, iconName)) return &record;
    }
    return nullptr;
}

IconDefinition* DescriptionSet::GetIconByIconName(std::string_view iconName) {
    for (auto& record : mDescriptions) {
        IconDefinition* icon = record.Icon();
        if (icon && Engine::NameEquals(icon->Name(), iconName)) return icon;
    }
    return nullptr;
}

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
        existing->CloneFrom(desc);
    } else {
        mDescriptions.push_back(desc);
    }
}

void DescriptionSet::Add(std::string name, std::string prettyName, std::string textDescription,
                         std::string withText, std::string wrongText, std::string hideText, bool update) {
    Add(DescriptionRecord(std::move(name), std::move(prettyName), std::move(textDescription),
                          std::move(withText), std::move(wrongText), std::move(hideText)),
        update);
}

void DescriptionSet::ClearEmptyEntries() {
    std::erase_if(mDescriptions, [](const DescriptionRecord& r) { return r.IsEmpty(); });
}

void DescriptionSet::Sort() {
    std::stable_sort(
        mDescriptions.begin(), mDescriptions.end(),
        [](const DescriptionRecord& a, const DescriptionRecord& b) { return a.LogicName() < b.LogicName(); });
}

LabeledIconDefinition* LabeledIconSet::GetIconByName(std::string_view iconName) const {
    if (iconName.empty()) return nullptr;
    for (const auto& icon : mIconDefinitions) {
        if (icon && Engine::NameEquals(icon->Name(), iconName)) return icon.get();
    }
    return nullptr;
}

LabeledIconDefinition* LabeledIconSet::GetIconBySprite(const Engine::Sprite* sprite) const {
    if (!sprite) return nullptr;
    for (const auto& icon : mIconDefinitions) {
        if (icon && icon->Sprite().get() == sprite) return icon.get();
    }
    return nullptr;
}

void LabeledIconSet::Initialize(const std::vector<IconPtr>& iconDefinitions) {
    mIconDefinitions.clear();
    for (const auto& icon : iconDefinitions) Add(icon);
}

LabeledIconDefinition* LabeledIconSet::Add(const IconPtr& icon) {
    if (!icon) return nullptr;
    if (auto* existing = GetIconByName(icon->Name())) return existing;
    mIconDefinitions.push_back(icon);
    return icon.get();
}

void LabeledIconSet::Remove(const LabeledIconDefinition* icon) {
    if (!icon) return;
    std::string name = icon->Name();
    std::erase_if(mIconDefinitions,
                  [&](const IconPtr& i) { return i && Engine::NameEquals(i->Name(), name); });
}

std::vector<LabeledIconSet::IconPtr> LabeledIconSet::ToList() const {
    return mIconDefinitions;
}

void LabeledIconSet::GetSprites(std::vector<std::shared_ptr<Engine::Sprite>>& sprites) const {
    for (const auto& icon : mIconDefinitions) {
        if (!icon || !icon->Sprite()) continue;
        if (std::find(sprites.begin(), sprites.end(), icon->Sprite()) == sprites.end())
            sprites.push_back(icon->Sprite());
    }
}

}  // namespace Brakk::Game
