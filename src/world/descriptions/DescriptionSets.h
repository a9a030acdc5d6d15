#pragma once
// Data assets that collect descriptions by logic name (a level's texts, the season assets) and labelled
// icons by name (the HUD's hint icons). Names are looked up without regard to case; the sets keep the
// order in which entries were added.

#include "world/descriptions/DescriptionRecord.h"

#include "engine/scene/Asset.h"

#include <memory>
#include <string>
#include <vector>

namespace Brakk::Game {

class GameEntity;

class DescriptionSet : public Engine::Asset {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("sourceLevelName", &DescriptionSet::mSourceLevelName);
        f.Field("descriptions", &DescriptionSet::mDescriptions);
    }

    const std::string& SourceLevelName() const { return mSourceLevelName; }
    void SetSourceLevelName(std::string levelName) { mSourceLevelName = std::move(levelName); }

    int Count() const { return static_cast<int>(mDescriptions.size()); }
    DescriptionRecord* GetDescriptionByName(std::string_view descName);
    DescriptionRecord* GetDescriptionByIconName(std::string_view iconName);
    IconDefinition* GetIconByIconName(std::string_view iconName);
    // By the entity's own record's name, its full logic name, the part after the last "/", then its icon.
    DescriptionRecord* FindDescription(const GameEntity* theEntity);

    // An existing record of that logic name takes the texts of `desc`; otherwise `desc` is stored.
    void Add(const DescriptionRecord& desc, bool update = false);
    void Add(std::string name, std::string prettyName, std::string textDescription, std::string withText,
             std::string wrongText, std::string hideText, bool update = false);
    void Clear() { mDescriptions.clear(); }
    void ClearEmptyEntries();
    void Sort();
    std::vector<DescriptionRecord> ToList() const { return mDescriptions; }

  private:
    std::string mSourceLevelName;
    // Keyed by each record's logic name.
    std::vector<DescriptionRecord> mDescriptions;
};

class LabeledIconSet : public Engine::Asset {
  public:
    using IconPtr = std::shared_ptr<LabeledIconDefinition>;

    template <class F>
    static void Reflect(F& f) {
        f.Field("icons", &LabeledIconSet::mIconDefinitions);
    }

    LabeledIconDefinition* GetIconByName(std::string_view iconName) const;
    LabeledIconDefinition* GetIconBySprite(const Engine::Sprite* sprite) const;
    int Count() const { return static_cast<int>(mIconDefinitions.size()); }
    auto begin() const { return mIconDefinitions.begin(); }
    auto end() const { return mIconDefinitions.end(); }

    // Empties the set and adds each icon under its name.
    virtual void Initialize(const std::vector<IconPtr>& iconDefinitions);
    void SetIcons(const std::vector<IconPtr>& icons) { Initialize(icons); }
    // The icon already held under that name, else `icon` once added; none for none.
    LabeledIconDefinition* Add(const IconPtr& icon);
    void Remove(const LabeledIconDefinition* icon);
    std::vector<IconPtr> ToList() const;
    // Appends every sprite once, in order.
    void GetSprites(std::vector<std::shared_ptr<Engine::Sprite>>& sprites) const;

  private:
    std::vector<IconPtr> mIconDefinitions;
};

}  // namespace Brakk::Game

namespace Brakk::Engine {

template <>
struct FieldCodec<std::shared_ptr<Game::LabeledIconDefinition>> {
    static bool Read(std::shared_ptr<Game::LabeledIconDefinition>& out, const Value& v, ReadContext& ctx) {
        out = std::make_shared<Game::LabeledIconDefinition>();
        return FieldCodec<Game::LabeledIconDefinition>::Read(*out, v, ctx);
    }
    static void Copy(const std::shared_ptr<Game::LabeledIconDefinition>& from,
                     std::shared_ptr<Game::LabeledIconDefinition>& to, const CopyContext&) {
        to = from ? std::make_shared<Game::LabeledIconDefinition>(*from) : nullptr;
    }
};

}  // namespace Brakk::Engine
