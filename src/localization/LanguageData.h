#pragma once
// One loaded language table: keys to texts and to per-language assets, read from a resource in the XML
// resource layout.

#include "localization/Cultures.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brakk::Engine {
class AudioClip;
class Sprite;
}  // namespace Brakk::Engine

namespace Brakk::Game::Localization {

class FontAsset;
class TextAsset;

enum class LocalizedObjectType {
    String = 0,
    ObjectTemplate = 1,
    Audio = 2,
    Texture = 3,
    TextAsset = 4,
    Font = 5,
    GlyfFontAsset = 6,
    Invalid = 7,
};
// "STRING", "GAME_OBJECT", "AUDIO", "TEXTURE", "TEXT_ASSET", "FONT", "GLYFFONT_ASSET"; "STRING" for others.
std::string_view TypeName(LocalizedObjectType type);

class LocalizedObject {
  public:
    static constexpr std::string_view keyTypeIdentifier = "[type=";
    static constexpr std::string_view endBracket = "]";

    LocalizedObjectType objectType = LocalizedObjectType::String;
    std::string textValue;

    // Assets an entry may hold itself; the table reader fills none of them (the lookups load from the
    // language folders), and they are cleared when the entry becomes an override.
    std::string thisObjectTemplate;  // a template's content path
    std::shared_ptr<Engine::AudioClip> thisAudioClip;
    std::shared_ptr<Engine::Sprite> thisTexture;
    std::shared_ptr<TextAsset> thisTextAsset;
    std::shared_ptr<FontAsset> font;
    std::shared_ptr<FontAsset> thisGlyfFontAsset;

    bool OverrideLocalizedObject() const { return overrideLocalizedObject; }
    void SetOverrideLocalizedObject(bool value);
    const std::string& OverrideObjectLanguageCode() const { return overrideObjectLanguageCode; }
    // Stores the code and, for an override, sets the text to "override=" and the code.
    void SetOverrideObjectLanguageCode(std::string code);

  private:
    bool overrideLocalizedObject = false;
    std::string overrideObjectLanguageCode;
};

// Names of the localisation resources and of the asset folders of a language.
class LanguageRuntimeData {
  public:
    static constexpr std::string_view AvailableCulturesFileName = "AvailableCultures";
    static constexpr std::string_view rootLanguageName = "Language";
    // The folder of the content that holds the localisation resources and each language's assets.
    static constexpr std::string_view AssetRoot = "text";

    static std::string LanguageFilePath(std::string_view code) {
        return std::string(rootLanguageName) + "." + std::string(code);
    }
    static std::string AvailableCulturesFilePath() { return std::string(AvailableCulturesFileName); }
    // The folder of an asset kind: "AudioFiles", "Textures", "Prefabs", "TextAssets", "Fonts",
    // "GlyfFontAssets".
    static std::string_view FolderName(LocalizedObjectType type);
    static std::string FolderPath(std::string_view code, LocalizedObjectType type) {
        return std::string(code) + "/" + std::string(FolderName(type));
    }
};

class LanguageDataHandler {
  public:
    // Keys in order.
    std::map<std::string, LocalizedObject> loadedValuesDictionary;
    bool verboseLogging = false;
    std::optional<LexivoCultureInfo> loadedCultureInfo;

    // The entries of a resource text; none (and a logged error) for an empty text or one that does not
    // parse.
    static std::optional<std::map<std::string, LocalizedObject>> ParseResource(
        std::string_view languageDataInResX);
    // As ParseResource, with each problem appended to `problems` instead of logged: for any thread.
    static std::optional<std::map<std::string, LocalizedObject>> ParseResource(
        std::string_view languageDataInResX, std::vector<std::string>& problems);
    // Starts parsing a resource text on a worker; the next Load that must parse that same text takes the
    // entries from there (and logs their problems) instead. One text at a time; main thread.
    static void ReadAhead(std::string resourceText);

    // Replaces the table when the text holds at least one entry. A text that this table or `alike` was
    // last read from whole is not parsed again: its entries are kept or taken over.
    bool Load(std::string_view resourceText, const LexivoCultureInfo& culture,
              const LanguageDataHandler* alike = nullptr);
    // Merges entries into the table, replacing equal keys; the number of entries merged.
    int Append(std::string_view resourceText);

    const LocalizedObject* Find(std::string_view key) const;
    // The asset's path in the resource store: code/folder/key, the code of the override when the entry is
    // one with a code, else that of the table's culture. None for a missing key.
    std::optional<std::string> GetAssetPath(std::string_view key, LocalizedObjectType type) const;

  private:
    // The text the table was read from, while nothing has been merged into it since.
    std::string mSourceText;
};

}  // namespace Brakk::Game::Localization
