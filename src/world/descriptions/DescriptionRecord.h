#pragma once
// The texts and icon of a thing the player can point at or read about: a logic name, a pretty name and four
// further texts. For a level the same five texts are its title, briefing, subtitle, hint and locked text.

#include "engine/render/Sprite.h"
#include "engine/scene/Registry.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Brakk::Game::Localization {
class LanguageManager;
}

namespace Brakk::Game {

// The name a sprite goes by in icons: its element id, else its file name without extension.
std::string SpriteName(const Engine::Sprite& sprite);

class IconDefinition {
  public:
    static constexpr std::string_view UnnamedName = "<UnnamedIcon>";

    IconDefinition() = default;
    explicit IconDefinition(std::string name) : mName(std::move(name)) {}
    IconDefinition(std::string name, std::shared_ptr<Engine::Sprite> sprite);
    virtual ~IconDefinition() = default;
    IconDefinition(const IconDefinition&) = default;
    IconDefinition& operator=(const IconDefinition&) = default;

    template <class F>
    static void Reflect(F& f) {
        f.Field("name", &IconDefinition::mName);
        f.Field("sprite", &IconDefinition::mSprite);
    }

    // The authored name, else the sprite's.
    std::string Name() const;
    void SetName(std::string name) { mName = std::move(name); }
    const std::shared_ptr<Engine::Sprite>& Sprite() const { return mSprite; }
    // An unnamed icon takes the sprite's name.
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite);
    virtual bool IsEmpty() const { return mSprite == nullptr; }

  protected:
    std::string mName;
    std::shared_ptr<Engine::Sprite> mSprite;
};

class LabeledIconDefinition : public IconDefinition {
  public:
    LabeledIconDefinition() = default;
    LabeledIconDefinition(std::string name, std::shared_ptr<Engine::Sprite> sprite, std::string labelText);
    // A copy of an icon; of a labelled one with its authored label.
    explicit LabeledIconDefinition(const IconDefinition& source);

    template <class F>
    static void Reflect(F& f) {
        IconDefinition::Reflect(f);
        f.Field("label", &LabeledIconDefinition::mLabelText);
    }

    // "GENERIC|HINTICON|<name>".
    std::string LocalizedKey() const;
    // The localised label once there is one, else the authored label.
    const std::string& LabelText() const { return mLabelTextLocalized ? *mLabelTextLocalized : mLabelText; }
    void SetLocalizedLabel(std::optional<std::string> label) { mLabelTextLocalized = std::move(label); }
    // The label of the hint-icon key in the current language, else the fallback language, else none; the
    // current manager when none is given.
    void Localize(Localization::LanguageManager* lmgr);
    bool IsEmpty() const override { return mSprite == nullptr && mLabelText.empty(); }

  private:
    std::string mLabelText;
    std::optional<std::string> mLabelTextLocalized;
};

class DescriptionRecord {
  public:
    DescriptionRecord();
    explicit DescriptionRecord(std::string logicName);
    DescriptionRecord(std::string logicName, std::string prettyName, std::string description,
                      std::string withText, std::string wrongText, std::string hideText);
    // An empty icon name is filled from the sprite's.
    DescriptionRecord(std::string logicName, std::string iconName, std::shared_ptr<Engine::Sprite> sprite);
    DescriptionRecord(const std::string& logicName, std::shared_ptr<Engine::Sprite> sprite);
    DescriptionRecord(const DescriptionRecord& other);
    DescriptionRecord& operator=(const DescriptionRecord& other);

    template <class F>
    static void Reflect(F& f) {
        f.Field("logicName", &DescriptionRecord::mLogicName);
        f.Field("prettyName", &DescriptionRecord::mPrettyName);
        f.Field("description", &DescriptionRecord::mDescriptionText);
        f.Field("with", &DescriptionRecord::mWithText);
        f.Field("wrong", &DescriptionRecord::mWrongText);
        f.Field("hide", &DescriptionRecord::mHideText);
        f.Field("icon", &DescriptionRecord::mIconName);
        f.Field("integerData", &DescriptionRecord::mIntegerData);
    }

    // Copies names, texts, the integer data and a new copy of the icon.
    void CloneFrom(const DescriptionRecord& source);

    const std::string& LogicName() const { return mLogicName; }
    const std::string& LocalizedKey() const { return mLogicName; }
    void SetLogicName(std::string name) { mLogicName = std::move(name); }

    const std::string& PrettyName() const { return mPrettyName; }
    void SetPrettyName(std::string text) { mPrettyName = std::move(text); }
    const std::string& DescriptionText() const { return mDescriptionText; }
    void SetDescriptionText(std::string text) { mDescriptionText = std::move(text); }
    const std::string& WithText() const { return mWithText; }
    void SetWithText(std::string text) { mWithText = std::move(text); }
    const std::string& WrongText() const { return mWrongText; }
    void SetWrongText(std::string text) { mWrongText = std::move(text); }
    const std::string& HideText() const { return mHideText; }
    void SetHideText(std::string text) { mHideText = std::move(text); }
    int IntegerData() const { return mIntegerData; }
    void SetIntegerData(int value) { mIntegerData = value; }

    // The same fields under their names on a level's screens.
    const std::string& LevelTitle() const { return mPrettyName; }
    void SetLevelTitle(std::string text) { mPrettyName = std::move(text); }
    const std::string& BriefingText() const { return mDescriptionText; }
    void SetBriefingText(std::string text) { mDescriptionText = std::move(text); }
    const std::string& SubTitleText() const { return mWithText; }
    void SetSubTitleText(std::string text) { mWithText = std::move(text); }
    const std::string& HintText() const { return mWrongText; }
    void SetHintText(std::string text) { mWrongText = std::move(text); }
    const std::string& LevelLockedText() const { return mHideText; }
    void SetLevelLockedText(std::string text) { mHideText = std::move(text); }

    IconDefinition* Icon() const;
    void SetIcon(std::shared_ptr<IconDefinition> icon) { mIcon = std::move(icon); }
    std::string IconName() const;
    std::shared_ptr<Engine::Sprite> IconSprite() const;
    // Without an icon, makes one named after the sprite; with one, sets its sprite.
    void SetIconSprite(std::shared_ptr<Engine::Sprite> sprite);

    bool IsEmpty() const;

  private:
    std::string mLogicName;
    std::string mPrettyName;
    std::string mDescriptionText;
    std::string mWithText;
    std::string mWrongText;
    std::string mHideText;
    // Authored icon name; becomes the icon when the record is first asked for it.
    std::string mIconName;
    mutable std::shared_ptr<IconDefinition> mIcon;
    int mIntegerData = 0;
};

}  // namespace Brakk::Game

namespace Brakk::Engine {

template <>
struct FieldCodec<std::shared_ptr<Game::DescriptionRecord>> {
    static bool Read(std::shared_ptr<Game::DescriptionRecord>& out, const Value& v, ReadContext& ctx) {
        if (v.IsNull()) {
            out.reset();
            return true;
        }
        out = std::make_shared<Game::DescriptionRecord>();
        return FieldCodec<Game::DescriptionRecord>::Read(*out, v, ctx);
    }
    static void Copy(const std::shared_ptr<Game::DescriptionRecord>& from,
                     std::shared_ptr<Game::DescriptionRecord>& to, const CopyContext&) {
        to = from ? std::make_shared<Game::DescriptionRecord>(*from) : nullptr;
    }
};

}  // namespace Brakk::Engine
