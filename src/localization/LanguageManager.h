#pragma once
// Turns keys into texts for the language the player chose. One manager lives on a persistent scene
// object named "LanguageManager", made on first use; it keeps the current language's table and a
// fallback table ("en"), shapes Arabic-script texts for display and raises OnChangeLanguage after each
// language change so that every localised piece of the game refreshes itself.

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "localization/Cultures.h"
#include "localization/LanguageData.h"
#include "localization/LocalizedAssets.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {
class AudioClip;
class Sprite;
}  // namespace Brakk::Engine

namespace Brakk::Game::Localization {

class LanguageManager : public Engine::Component {
  public:
    static inline const std::vector<std::string> ArabicLanguageCodes = {"ar", "fa", "ur"};
    static inline const std::vector<std::string> HindiLanguageCodes = {"hi"};
    // Replaced at creation when the culture list lacks it.
    static inline std::string DefaultLanguage = "en";
    // Set when the application starts to quit; then Instance() makes no new manager. It clears once that
    // application's engine has destroyed its scenes, so that a later game in the same process starts anew.
    static inline bool IsQuitting = false;

    using PluralRule = std::function<int(int)>;

    // Raised after a language change, with the manager.
    Engine::Event<LanguageManager&> OnChangeLanguage;
    bool EnableAutoLigatures = true;
    bool enableFallbackData = true;
    std::string fallbackLanguageCode = "en";

    // The one manager, made on first use; none while quitting (or when no engine runs).
    static LanguageManager* Instance();
    static bool HasInstance() { return sInstance != nullptr; }

    const LexivoCultureInfo* CurrentlyLoadedCulture() const;
    std::string LoadedLanguage() const;
    int NumberOfSupportedLanguages() const;
    const std::map<std::string, LocalizedObject>& LanguageDatabase() const;
    std::map<std::string, std::string> RawTextDatabase() const;
    bool VerboseLogging() const { return languageDataHandler.verboseLogging; }
    void SetVerboseLogging(bool verbose) { languageDataHandler.verboseLogging = verbose; }
    bool ShouldApplyArabicLigatures() const;
    bool ShouldApplyHindiLigatures() const { return false; }

    void ChangeLanguage(std::string_view languageCode);
    void ChangeLanguage(const LexivoCultureInfo& culture) { ChangeLanguage(culture.languageCode); }
    // Loads the given resource text; raises the event only when the load succeeded.
    void ChangeLanguageWithData(std::string_view data, std::string_view languageCode);
    // Merges entries into the current table.
    void AppendLanguageWithTextData(std::string_view data);

    // Texts are shaped for display while an Arabic-script language is loaded; none for a missing key.
    std::optional<std::string> GetTextValue(std::string_view key) const;
    // With autoFallback, a missing or empty text comes from the fallback table.
    std::optional<std::string> GetTextValue(std::string_view key, bool autoFallback) const;
    std::optional<std::string> GetFallbackTextValue(std::string_view key) const;
    // key + "_" + the plural form of `count` under the current language's rule (or the given one).
    std::optional<std::string> GetTextValue(std::string_view key, int count,
                                            const PluralRule& pluralRule = nullptr) const;
    // The key's text with "{0}", "{1}" ... replaced by the arguments in order, then shaped like any text
    // (numbers put in after shaping would land in the wrong place); none for a missing key.
    std::optional<std::string> GetTextValueWith(std::string_view key,
                                                std::initializer_list<std::string_view> args) const;
    // The same with arguments that are shown texts already (names from the tables, shaped and in drawing
    // order): shaped again they would come out letter by letter backwards, so they go into the shaped
    // text where their placeholders ended up.
    std::optional<std::string> GetTextValueWithShown(std::string_view key,
                                                     std::initializer_list<std::string_view> args) const;
    bool HasKey(std::string_view key) const;
    // The key's text in the language of `languageCode`, read from its table on the spot (for authoring
    // tools), shaped as that language is shown; none without a table or the key.
    static std::optional<std::string> GetTextValueInEditor(std::string_view key,
                                                           std::string_view languageCode);
    // Whether a text that this manager handed out is already shaped and in drawing order: an Arabic-script
    // language is loaded with shaping on and the text holds right-to-left letters. A text element shows
    // such a text as it stands (its right-to-left flag on); any other text it lays out itself.
    bool IsInDrawingOrder(std::string_view text) const;

    // The assets of typed entries, loaded through the engine's asset database from the entry's language
    // folder (see LanguageRuntimeData); none for a missing key or a missing file. Each has a twin that
    // reads the fallback table, and a plural twin (key + "_" + the plural form of `count`).
    std::shared_ptr<FontAsset> GetGlyfFontAsset(std::string_view key) const;
    std::shared_ptr<FontAsset> GetFallbackGlyfFontAsset(std::string_view key) const;
    std::shared_ptr<FontAsset> GetGlyfFontAsset(std::string_view key, int count,
                                                const PluralRule& rule = nullptr) const;
    std::shared_ptr<FontAsset> GetFont(std::string_view key) const;
    std::shared_ptr<FontAsset> GetFallbackFont(std::string_view key) const;
    std::shared_ptr<FontAsset> GetFont(std::string_view key, int count,
                                       const PluralRule& rule = nullptr) const;
    std::shared_ptr<Engine::AudioClip> GetAudioClip(std::string_view key) const;
    std::shared_ptr<Engine::AudioClip> GetFallbackAudioClip(std::string_view key) const;
    std::shared_ptr<Engine::AudioClip> GetAudioClip(std::string_view key, int count,
                                                    const PluralRule& rule = nullptr) const;
    std::shared_ptr<Engine::Sprite> GetTexture(std::string_view key) const;
    std::shared_ptr<Engine::Sprite> GetFallbackTexture(std::string_view key) const;
    std::shared_ptr<Engine::Sprite> GetTexture(std::string_view key, int count,
                                               const PluralRule& rule = nullptr) const;
    std::shared_ptr<Engine::Sprite> GetSprite(std::string_view key) const;
    std::shared_ptr<Engine::Sprite> GetFallbackSprite(std::string_view key) const;
    std::shared_ptr<Engine::Sprite> GetSprite(std::string_view key, int count,
                                              const PluralRule& rule = nullptr) const;
    std::shared_ptr<TextAsset> GetTextAsset(std::string_view key) const;
    std::shared_ptr<TextAsset> GetFallbackTextAsset(std::string_view key) const;
    std::shared_ptr<TextAsset> GetTextAsset(std::string_view key, int count,
                                            const PluralRule& rule = nullptr) const;
    // An object template: the content path of a template that can be read (Engine::InstantiateTemplate
    // builds it).
    std::optional<std::string> GetPrefab(std::string_view key) const;
    std::optional<std::string> GetFallbackPrefab(std::string_view key) const;
    std::optional<std::string> GetPrefab(std::string_view key, int count,
                                         const PluralRule& rule = nullptr) const;
    // key + "_" + the plural form of `count` under the current language's rule, or under `rule`.
    std::string PluralKey(std::string_view key, int count, const PluralRule& rule = nullptr) const;

    bool IsCultureSupported(std::string_view languageCode) const;
    bool IsLanguageSupported(std::string_view languageCode) const { return IsCultureSupported(languageCode); }
    bool IsCultureSupported(const LexivoCultureInfo& culture) const {
        return IsCultureSupported(culture.languageCode);
    }
    bool IsLanguageSupported(const LexivoCultureInfo& culture) const {
        return IsCultureSupported(culture.languageCode);
    }
    bool IsLanguageSupportedEnglishName(std::string_view englishName) const;
    const LexivoCultureInfo* GetCultureInfo(std::string_view languageCode) const;
    const LexivoCultureInfo* GetDeviceCultureIfSupported() const;
    const LexivoCultureInfo* GetSupportedSystemLanguage() const { return GetDeviceCultureIfSupported(); }
    std::string GetSupportedSystemLanguageCode() const;
    static std::string GetSystemLanguageEnglishName();
    // The culture list in resource order; none (and a logged error) without one.
    const std::vector<LexivoCultureInfo>* GetSupportedLanguages() const;

    static std::optional<LexivoCultureInfoCollection> GetAvailableLanguageCultures();
    // Reads the default language's table and has it parsed on a worker, ahead of the manager's start,
    // which then takes it instead of parsing it.
    static void ReadAhead();
    static std::optional<std::vector<std::string>> GetAvailableLanguageCodes();
    static std::optional<std::vector<std::string>> GetAvailableLanguageNames(bool nativeNames);

    std::vector<std::string> GetAllKeys() const;
    std::vector<std::string> GetKeysWithinCategory(std::string_view category) const;

    // The plural form of a count for a language code (0 for one, 1 for other in most languages).
    static int PluralForm(std::string_view languageCode, int count);

  protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnQuit() override;

  private:
    void LoadAvailableCultures();
    bool LoadLanguage(std::string_view text, std::string_view languageCode);
    bool LoadFallbackLanguage(std::string_view languageCode);
    std::optional<std::string> Shaped(std::optional<std::string> text) const;
    std::optional<std::string> TextOf(const LanguageDataHandler& handler, std::string_view key) const;
    // The content path of a typed entry's file: the first that exists of the kind's file endings.
    std::optional<std::string> AssetFile(const LanguageDataHandler& handler, std::string_view key,
                                         LocalizedObjectType type) const;
    template <class T>
    std::shared_ptr<T> LoadAsset(const LanguageDataHandler& handler, std::string_view key,
                                 LocalizedObjectType type) const;
    std::optional<std::string> TemplateOf(const LanguageDataHandler& handler, std::string_view key) const;

    static inline LanguageManager* sInstance = nullptr;

    LanguageDataHandler fallbackDataHandler;
    std::optional<LexivoCultureInfoCollection> availableLanguages;
    LanguageDataHandler languageDataHandler;
};

}  // namespace Brakk::Game::Localization
