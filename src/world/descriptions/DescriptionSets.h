#pragma once
// Data assets that collect descriptions by logic name (a level's texts, the season assets) and labelled
// icons by name (the HUD's hint icons). Names are looked up without regard to case; the sets keep the
// order in which entries were added. In content both are maps from name to record.

#include "world/descriptions/DescriptionRecord.h"

#include "world/DataCodecs.h"

#include "core/ExtendedSO.h"

#include <memory>
#include <string>
#include <vector>

namespace Brakk::Game::Localization {
class LanguageManager;
}

namespace Brakk::Game {

class GameEntity;

// Logic name to record, ignoring case.
class DescriptionDictionary
    : public Core::SerializableDictionaryEx<std::string, std::shared_ptr<DescriptionRecord>> {
  public:
    DescriptionDictionary() : SerializableDictionaryEx(Core::OrdinalIgnoreCaseComparer()) {}
};

// Icon name to labelled icon, ignoring case.
class LabeledIconsDictionary
    : public Core::SerializableDictionaryEx<std::string, std::shared_ptr<LabeledIconDefinition>> {
  public:
    LabeledIconsDictionary() : SerializableDictionaryEx(Core::OrdinalIgnoreCaseComparer()) {}
};

class DescriptionSet : public Core::ExtendedSOOf<DescriptionSet> {
  public:
    template <class F>
    static void Reflect(F& f) {
        f.Field("sourceLevelName", &DescriptionSet::mSourceLevelName);
        f.Field("descriptions", &DescriptionSet::mDescriptions);
    }

    const std::string& SourceLevelName() const { return mSourceLevelName; }
    void SetSourceLevelName(std::string levelName) { mSourceLevelName = std::move(levelName); }

    int Count() const { return mDescriptions.Count(); }
    DescriptionRecord* GetDescriptionByName(std::string_view descName);
    DescriptionRecord* GetDescriptionByIconName(std::string_view iconName);
    IconDefinition* GetIconByIconName(std::string_view iconName);
    // By the entity's own record's name, its full logic name, the part after the last "/", then its icon.
    DescriptionRecord* FindDescription(const GameEntity* theEntity);

    // An existing record of that logic name takes the texts of `desc`; otherwise `desc` is stored.
    void Add(const DescriptionRecord& desc, bool update = false);
    void Add(std::string name, std::string prettyName, std::string textDescription, std::string withText,
             std::string wrongText, std::string hideText, bool update = false);
    void Clear() { mDescriptions.Clear(); }
    void ClearEmptyEntries();
    // Gives every record without a logic name its key.
    void SanitizeEntries();
    void Sort() { mDescriptions.Sort(); }
    std::vector<DescriptionRecord> ToList() const;

  private:
    std::string mSourceLevelName;
    DescriptionDictionary mDescriptions;
};

class LabeledIconSet : public Core::ExtendedSOOf<LabeledIconSet> {
  public:
    using IconPtr = std::shared_ptr<LabeledIconDefinition>;

    template <class F>
    static void Reflect(F& f) {
        f.Field("icons", &LabeledIconSet::mIconDefinitions);
    }

    LabeledIconDefinition* GetIconByName(std::string_view iconName) const;
    LabeledIconDefinition* GetIconBySprite(const Engine::Sprite* sprite) const;
    int Count() const { return mIconDefinitions.Count(); }
    // Over (name, icon) pairs.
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
    // Localises every icon's label (the current manager when none is given).
    void Localize(Localization::LanguageManager* lmgr);

  private:
    LabeledIconsDictionary mIconDefinitions;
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
