#pragma once
// The key convention: parts joined by "|", upper-case category words, a few fixed prefixes.

#include "engine/scene/Handle.h"
#include "localization/LocalizedText.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Brakk::Engine::UI {
class Text;
}

namespace Brakk::Game::Localization {

class GenericNames {
  public:
    enum class TextCategory : std::int32_t {
        String = 0,
        Name,
        Briefing,
        Description,
        With,
        Wrong,
        Camera,
        Loading,
        LevelStart,
        GameOver,
        Caption,
        Content,
        Hide,
        Title,
        HintText,
        PicText,
        LockedText,
    };
    // The member name ("LevelStart").
    static std::string_view ToString(TextCategory category);
};

// Anything whose texts are found under one key.
class ILocalizable {
  public:
    virtual ~ILocalizable() = default;
    virtual std::string LocalizedKey() const = 0;
};

// A key holder on a UI object, with the static key builders. A panel's resolver sets the text element on
// the holder's object from the holder's key.
class LocalizedKeyProvider : public LocalizedBase {
  public:
    // The text element on the same object (looked for on first use once the object has one); none
    // without one. The engine has one kind of text element, so there is no second kind to look for.
    Engine::UI::Text* ObjectToLocalize() const;
    Engine::UI::Text* GetGlyfText() const { return ObjectToLocalize(); }

    template <class F>
    static void Reflect(F& f) {
        LocalizedBase::Reflect(f);
    }

    static constexpr std::string_view Separator = "|";
    static constexpr std::string_view CategoryGeneric = "GENERIC";
    static constexpr std::string_view CategoryHintIcon = "GENERIC|HINTICON";
    static constexpr std::string_view CategoryName = "NAME";
    static constexpr std::string_view CategoryTutorial = "TUTORIAL";
    static constexpr std::string_view CategoryTutorialTitel = "TUTORIAL|TITLE";
    static constexpr std::string_view CategoryTutorialDescription = "TUTORIAL";
    static constexpr std::string_view CategoryDescription = "Descr";
    static constexpr std::string_view CategoryTitle = "Title";
    static constexpr std::string_view CategoryUI = "UI";
    static constexpr std::string_view CategoryWith = "WITH";
    static constexpr std::string_view CategoryWrong = "WRONG";
    static constexpr std::string_view AltKeyAppendix = "ALT";

    // The non-empty parts joined by "|"; empty when no part is.
    static std::string BuildKey(std::initializer_list<std::string_view> parts);
    static std::string ToKey(GenericNames::TextCategory category);
    static std::string ToGenericKey(std::initializer_list<std::string_view> parts);
    static std::string ToUIKey(std::initializer_list<std::string_view> parts);
    // The level name in upper case, then the parts.
    static std::string ToLevelKey(std::string_view levelName, std::initializer_list<std::string_view> parts);
    static std::string ToHintIconKey(std::string_view iconName);
    static std::string ToAlternativeKey(std::initializer_list<std::string_view> parts);
    static std::string ToTutorialTitleKey(std::string_view tutorialName, bool alternative);
    static std::string ToTutorialDescriptionKey(std::string_view tutorialName, bool alternative);
    // "TUTORIAL|name|Descr", or "TUTORIAL|name|ALT" for the alternative.
    static std::string ToTutorialKey(std::string_view tutorialName, bool alternative);

  protected:
    void OnCreated() override { ObjectToLocalize(); }

  private:
    mutable Engine::Handle<Engine::UI::Text> _objectToLocalize;
};

// Keys of the platform messages.
struct TRCKeys {
    static constexpr std::string_view ButtonOk = "TRC|GENERIC|Ok";
    static constexpr std::string_view ButtonCancel = "TRC|GENERIC|Cancel";
    static constexpr std::string_view ButtonRetry = "TRC|GENERIC|RetryCurrentOperation";
    static constexpr std::string_view MessageboxHeader = "TRC|GENERIC|MessageboxHeader";
    static constexpr std::string_view ActivePlayerProfileChanged = "TRC|GENERIC|ActivePlayerProfileChanged";
    static constexpr std::string_view ControllerDisconnected = "TRC|GENERIC|ControllerDisconnected";
    static constexpr std::string_view ControllerReconnect = "TRC|PS4|ReconnectController";
    static constexpr std::string_view DiskFull = "TRC|GENERIC|DiskFull";
    static constexpr std::string_view DiskUnavailable = "TRC|GENERIC|DiskUnavailable";
    static constexpr std::string_view SaveFailed = "TRC|GENERIC|SaveFailed";
    static constexpr std::string_view SavegameCorrupted = "TRC|GENERIC|SavegameCorrupted";
    static constexpr std::string_view SettingsCorrupted = "TRC|GENERIC|SettingsFileCorrupted";
    static constexpr std::string_view NotSignedIn = "TRC|GENERIC|NotSignedIn";
    static constexpr std::string_view SkipSignIn = "TRC|GENERIC|SkipSignIn";
    static constexpr std::string_view SignedInAs = "TRC|GENERIC|SignedInAs";
    static constexpr std::string_view ReSignInOrTitleScreen = "TRC|GENERIC|ReSignInOrTitleScreen";
    static constexpr std::string_view SignInAsUsrOrTitleScreen = "TRC|GENERIC|SignInAsUsrOrTitleScreen";
    static constexpr std::string_view NoUser = "TRC|XONE|NoUser";
    static inline const std::string DeleteFailed = "TRC|PS4|DeleteFailed";
};

}  // namespace Brakk::Game::Localization
