/*
 * Gives the game its texts and per-language assets through one manager. On creation it reads the
 * culture list first, since a language loads only for a listed culture, then the default language,
 * then the fallback. The current and the fallback table sit in two handlers that pass each other
 * to Load, so that a text both need can be copied instead of parsed twice. A text lookup fetches
 * the raw entry, fills in its arguments and shapes it when the loaded language asks for that; an
 * asset lookup goes from key to path, to an existing file, to the asset database.
 */
#include "localization/LanguageManager.h"

#include "core/StringExtensions.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/text/ArabicShaping.h"
#include "localization/LocalizedText.h"
#include "localization/TextResources.h"
#include "platform/SystemLanguage.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <span>

namespace Brakk::Game::Localization {

using CoreStrings = Core::StringExtensions;
using Engine::Log;

namespace {

// Owned by the engine that quits: it goes after the engine's scenes and every shutdown, when nothing of
// that game can ask for a manager any more, and takes the quitting flag with it.
class QuitFlagKeeper final : public Engine::EngineService {
  public:
    QuitFlagKeeper() = default;
    QuitFlagKeeper(const QuitFlagKeeper&) = delete;
    QuitFlagKeeper& operator=(const QuitFlagKeeper&) = delete;
    // The flag is static and outlives the engine; clearing it here lets a later engine of the same
    // process create a manager again.
    ~QuitFlagKeeper() override { LanguageManager::IsQuitting = false; }
};

}  // namespace

LanguageManager* LanguageManager::Instance() {
    // An existing manager is handed out even while the game quits; only the creation of a new one
    // is refused then. Callers must expect null in that case and when there is no engine.
    if (sInstance) return sInstance;
    if (IsQuitting) return nullptr;
    Engine::Engine* engine = Engine::Engine::Current();
    if (!engine) return nullptr;
    Engine::Node* node = engine->CreateNode("LanguageManager");
    node->AddComponent<LanguageManager>();
    // Every game of the process keeps its own manager across its scene loads.
    engine->Scenes().KeepAcrossLoads(node);
    // Filled in by OnCreated of the component added above, not by this method.
    return sInstance;
}

void LanguageManager::OnCreated() {
    // Leaves before any loading, so a duplicate does not take the place of the manager in use.
    if (sInstance && sInstance != this) {
        if (VerboseLogging()) Log::Error("Found duplicate LanguageManagers! Removing one of them");
        GetEngine().Destroy(this);
        return;
    }
    sInstance = this;
    LoadAvailableCultures();
    // Without a culture list no language can load: the manager stays in place with empty tables,
    // and its text lookups return none.
    if (!availableLanguages) return;
    if (VerboseLogging()) Log::Info("LanguageManager: Waking up");
    if (availableLanguages->cultureInfos.empty()) {
        Log::Error("LanguageManager: no language is available in the culture list");
        return;
    }
    const LexivoCultureInfo* start = nullptr;
    for (auto& culture : availableLanguages->cultureInfos) {
        // Compared exactly, case included. If the default is not listed, the first culture of the
        // list becomes the new default.
        if (culture.languageCode == DefaultLanguage) {
            start = &culture;
            break;
        }
    }
    if (start) {
        // Passes a copy, so the code stays valid for the whole call even if a listener changes the
        // string it came from.
        ChangeLanguage(std::string(start->languageCode));
    } else {
        DefaultLanguage = availableLanguages->cultureInfos.front().languageCode;
        ChangeLanguage(std::string(DefaultLanguage));
    }
    // Comes after the current language so that equal codes cost no second parse: Load then takes
    // the entries over from the current table.
    if (enableFallbackData && !LoadFallbackLanguage(fallbackLanguageCode)) {
        Log::Error("LanguageManager: failed to load and initialize fallbackData ( {0} )",
                   fallbackLanguageCode);
    }
}

void LanguageManager::OnQuit() {
    IsQuitting = true;
    Engine::Engine& engine = GetEngine();
    if (!engine.GetService<QuitFlagKeeper>()) engine.AddService(std::make_unique<QuitFlagKeeper>());
}

void LanguageManager::OnDestroyed() {
    OnChangeLanguage.Clear();
    // A duplicate that OnCreated turned away is destroyed too and must not clear the pointer to
    // the manager in use.
    if (sInstance == this) sInstance = nullptr;
}

void LanguageManager::LoadAvailableCultures() {
    availableLanguages = GetAvailableLanguageCultures();
    if (!availableLanguages) {
        Log::Error("Could not load available languages! No such file!");
        Log::Error("LanguageManager: there is no localisation workspace: the culture list '{0}' is missing",
                   LanguageRuntimeData::AvailableCulturesFilePath());
    }
}

// Reads and parses the resource anew on each call. None comes back for a missing resource and also
// for a text that does not parse.
std::optional<LexivoCultureInfoCollection> LanguageManager::GetAvailableLanguageCultures() {
    auto text = TextResources::Load(LanguageRuntimeData::AvailableCulturesFilePath());
    if (!text) {
        Log::Error("Could not load available cultures! No such file!");
        return std::nullopt;
    }
    return LexivoCultureInfoCollection::Parse(*text);
}

// Helps only if called before the default language is loaded: that load then takes the worker's
// entries, provided its text is identical. A missing resource is passed over silently here.
void LanguageManager::ReadAhead() {
    if (auto text = TextResources::Load(LanguageRuntimeData::LanguageFilePath(DefaultLanguage)))
        LanguageDataHandler::ReadAhead(std::move(*text));
}

// Goes to the resource and not to availableLanguages, so each call costs a parse. None means that
// there is no list; an empty vector means a list without entries.
std::optional<std::vector<std::string>> LanguageManager::GetAvailableLanguageCodes() {
    auto cultures = GetAvailableLanguageCultures();
    if (!cultures) return std::nullopt;
    std::vector<std::string> codes;
    for (auto& culture : cultures->cultureInfos) codes.push_back(culture.languageCode);
    return codes;
}

std::optional<std::vector<std::string>> LanguageManager::GetAvailableLanguageNames(bool nativeNames) {
    auto cultures = GetAvailableLanguageCultures();
    if (!cultures) return std::nullopt;
    std::vector<std::string> names;
    for (auto& culture : cultures->cultureInfos)
        names.push_back(nativeNames ? culture.nativeName : culture.englishName);
    return names;
}

bool LanguageManager::LoadLanguage(std::string_view text, std::string_view languageCode) {
    if (text.empty()) {
        Log::Error("Failed to load language with ISO-639 code. Data was null or empty");
        return false;
    }
    const LexivoCultureInfo* culture = GetCultureInfo(languageCode);
    if (!culture) {
        Log::Error(
            "Failed to load language with ISO-639 code: {0}. Unable to find a corresponding "
            "LexivoCultureInfo",
            languageCode);
        return false;
    }
    // Passing the fallback handler lets a text it has already read be copied instead of parsed. On
    // false the current table stays as it was.
    return languageDataHandler.Load(text, *culture, &fallbackDataHandler);
}

void LanguageManager::ChangeLanguage(std::string_view languageCode) {
    auto text = TextResources::Load(LanguageRuntimeData::LanguageFilePath(languageCode));
    // A missing resource ends here: the current table stays and no listener is called.
    if (!text) {
        Log::Error("Failed to load language: {0}", languageCode);
        return;
    }
    LoadLanguage(*text, languageCode);
    if (!OnChangeLanguage.Empty()) OnChangeLanguage.Raise(*this);
}

// The caller supplies the text of the table, but the code must still name a listed culture.
// Listeners are called only after a load that succeeded.
void LanguageManager::ChangeLanguageWithData(std::string_view data, std::string_view languageCode) {
    if (LoadLanguage(data, languageCode) && !OnChangeLanguage.Empty()) OnChangeLanguage.Raise(*this);
}

// Merges into the current table only and raises no event. The merged entries last until the next
// successful load, even one of the same language, so they have to be appended again after it.
void LanguageManager::AppendLanguageWithTextData(std::string_view data) {
    languageDataHandler.Append(data);
}

// The counterpart of LoadLanguage for the second table, with the roles of the handlers swapped. It
// raises no event, and on false the earlier fallback stays.
bool LanguageManager::LoadFallbackLanguage(std::string_view languageCode) {
    auto text = TextResources::Load(LanguageRuntimeData::LanguageFilePath(languageCode));
    if (!text) {
        Log::Error("Failed to load fallback language: {0}", languageCode);
        return false;
    }
    const LexivoCultureInfo* culture = GetCultureInfo(languageCode);
    if (!culture) {
        Log::Error(
            "Failed to load fallback language with ISO-639 code: {0}. Unable to find a corresponding "
            "LexivoCultureInfo",
            languageCode);
        return false;
    }
    return fallbackDataHandler.Load(*text, *culture, &languageDataHandler);
}

const LexivoCultureInfo* LanguageManager::CurrentlyLoadedCulture() const {
    // Null until a language has loaded. The pointer leads into the handler, so a later load
    // changes the culture behind it.
    return languageDataHandler.loadedCultureInfo ? &*languageDataHandler.loadedCultureInfo : nullptr;
}

std::string LanguageManager::LoadedLanguage() const {
    const LexivoCultureInfo* culture = CurrentlyLoadedCulture();
    return culture ? culture->languageCode : std::string();
}

int LanguageManager::NumberOfSupportedLanguages() const {
    return availableLanguages ? static_cast<int>(availableLanguages->cultureInfos.size()) : 0;
}

const std::map<std::string, LocalizedObject>& LanguageManager::LanguageDatabase() const {
    return languageDataHandler.loadedValuesDictionary;
}

std::map<std::string, std::string> LanguageManager::RawTextDatabase() const {
    std::map<std::string, std::string> texts;
    // Asset entries are included; an override with a code shows up as "override=" and that code.
    for (auto& [key, entry] : languageDataHandler.loadedValuesDictionary) texts[key] = entry.textValue;
    return texts;
}

bool LanguageManager::ShouldApplyArabicLigatures() const {
    if (!EnableAutoLigatures) return false;
    // The loaded language alone decides, so texts from the fallback table are shaped by the same
    // answer.
    std::string code = LoadedLanguage();
    return std::find(ArabicLanguageCodes.begin(), ArabicLanguageCodes.end(), code) !=
           ArabicLanguageCodes.end();
}

// Returns the raw text. None means that the key is missing, while a key with an empty text gives
// an empty string. Shaping is left to the callers, because arguments and the choice of table have
// to be settled before a text is put into drawing order.
std::optional<std::string> LanguageManager::TextOf(const LanguageDataHandler& handler,
                                                   std::string_view key) const {
    const LocalizedObject* entry = handler.Find(key);
    if (!entry) {
        if (VerboseLogging())
            Log::Error("LanguageManager: Invalid Key:{0}. Could not get language value.", key);
        return std::nullopt;
    }
    return entry->textValue;
}

// Shaped into display forms and then put into drawing order. The order comes from the bidirectional
// algorithm rather than a blind reversal, so that a Latin text (a fallback text, a name) reads as it
// stands, and Latin words and numbers inside Arabic text keep their own direction.
std::optional<std::string> LanguageManager::Shaped(std::optional<std::string> text) const {
    if (!text || text->empty() || !ShouldApplyArabicLigatures()) return text;
    return Engine::ToVisualOrder(
        Engine::ApplyArabicShaping(*text, {.showTashkeel = true, .hinduDigits = true}));
}

std::optional<std::string> LanguageManager::GetTextValue(std::string_view key) const {
    return Shaped(TextOf(languageDataHandler, key));
}

// Arguments go in before shaping, so they must be in logical order and are shaped together with
// the text. In an English game "Level {0} of {1}" with "3" and "12" gives "Level 3 of 12".
std::optional<std::string> LanguageManager::GetTextValueWith(
    std::string_view key, std::initializer_list<std::string_view> args) const {
    std::optional<std::string> text = TextOf(languageDataHandler, key);
    if (!text) return text;
    int index = 0;
    for (std::string_view arg : args) {
        const std::string placeholder = "{" + std::to_string(index++) + "}";
        // The search goes on after the inserted argument, so an argument that holds its own
        // placeholder does not loop forever. A later placeholder inside it, such as "{1}" in
        // argument 0, is still filled in by the next round.
        for (std::size_t at = text->find(placeholder); at != std::string::npos;
             at = text->find(placeholder, at + arg.size()))
            text->replace(at, placeholder.size(), arg);
    }
    return Shaped(std::move(text));
}

// Meant for arguments that are already in drawing order: they go in after shaping, so their
// letters and digits stay as given, where GetTextValueWith would shape them along with the text.
std::optional<std::string> LanguageManager::GetTextValueWithShown(
    std::string_view key, std::initializer_list<std::string_view> args) const {
    std::optional<std::string> text = TextOf(languageDataHandler, key);
    if (!text) return text;
    // Each "{N}" of the text stands in for a character of the private use area, which shaping leaves as
    // it is and the bidirectional algorithm keeps in its place; after shaping, argument N replaces it.
    // U+E000 on, in UTF-8; a text has far fewer than the 64 arguments that this spells.
    auto mark = [](int index) { return std::string("\xEE\x80") + static_cast<char>(0x80 + (index & 0x3F)); };
    int index = 0;
    for (std::size_t n = args.size(); index < static_cast<int>(n); ++index) {
        const std::string slot = "{" + std::to_string(index) + "}";
        // For index 3 the last byte is 0x80 + 3 = 0x83, which spells U+E003. The mask keeps 6
        // bits, so index 64 would repeat the mark of index 0.
        const std::string marked = mark(index);
        for (std::size_t at = text->find(slot); at != std::string::npos;
             at = text->find(slot, at + marked.size()))
            text->replace(at, slot.size(), marked);
    }
    text = Shaped(std::move(text));
    // Counts from 0 again so that each argument meets the mark made for its number. The slots were
    // all turned into marks before, so a "{1}" inside an argument is left as it is.
    index = 0;
    for (std::string_view arg : args) {
        const std::string marked = mark(index++);
        for (std::size_t at = text->find(marked); at != std::string::npos;
             at = text->find(marked, at + arg.size()))
            text->replace(at, marked.size(), arg);
    }
    return text;
}

std::optional<std::string> LanguageManager::GetTextValue(std::string_view key, bool autoFallback) const {
    std::optional<std::string> text = TextOf(languageDataHandler, key);
    // An empty text counts as missing here, so an entry that was left blank falls back as well.
    // Without autoFallback it is returned empty.
    if (autoFallback && (!text || text->empty())) text = TextOf(fallbackDataHandler, key);
    return Shaped(std::move(text));
}

std::optional<std::string> LanguageManager::GetFallbackTextValue(std::string_view key) const {
    return Shaped(TextOf(fallbackDataHandler, key));
}

// The number returned becomes the suffix of the key in PluralKey, so the tables must number their
// forms this way. Codes are compared whole: "fr" has its own rule, while "fr-CA" takes the last
// one.
int LanguageManager::PluralForm(std::string_view languageCode, int count) {
    int n = count < 0 ? -count : count;
    if (languageCode == "ar") {
        if (n == 0) return 0;
        if (n == 1) return 1;
        if (n == 2) return 2;
        // The last two digits decide from here on: 103 leaves 3 and gives form 3, 111 leaves 11
        // and gives form 4, while 100 and 102 leave 0 and 2 and reach form 5.
        if (n % 100 >= 3 && n % 100 <= 10) return 3;
        if (n % 100 >= 11) return 4;
        return 5;
    }
    // French counts 0 as singular, so 0 gives form 0 here but form 1 under the last rule.
    if (languageCode == "fr") return n > 1 ? 1 : 0;
    return n == 1 ? 0 : 1;
}

std::string LanguageManager::PluralKey(std::string_view key, int count, const PluralRule& rule) const {
    // A rule passed in replaces that of the language, and its result is used unchecked. With "en"
    // loaded, "coins" becomes "coins_0" for 1 and "coins_1" for 5. Before any language has loaded
    // the code is empty and the last rule of PluralForm applies.
    int form = rule ? rule(count) : PluralForm(LoadedLanguage(), count);
    return std::string(key) + "_" + std::to_string(form);
}

std::optional<std::string> LanguageManager::GetTextValue(std::string_view key, int count,
                                                         const PluralRule& pluralRule) const {
    // Asks the current table only, with no step back to the fallback table or to the key without
    // its suffix.
    return GetTextValue(PluralKey(key, count, pluralRule));
}

// Parses the whole resource on each call and leaves the loaded tables alone, so a text can be read
// in another language without switching to it. The code given, not the loaded language, decides on
// the ligatures.
std::optional<std::string> LanguageManager::GetTextValueInEditor(std::string_view key,
                                                                 std::string_view languageCode) {
    auto resource = TextResources::Load(LanguageRuntimeData::LanguageFilePath(languageCode));
    if (!resource) return std::nullopt;
    auto table = LanguageDataHandler::ParseResource(*resource);
    if (!table) return std::nullopt;
    auto entry = table->find(std::string(key));
    if (entry == table->end()) return std::nullopt;
    const std::string& text = entry->second.textValue;
    auto listed = [&](const std::vector<std::string>& codes) {
        return std::find(codes.begin(), codes.end(), languageCode) != codes.end();
    };
    if (text.empty()) return text;
    if (listed(ArabicLanguageCodes)) return StringExtensions::ApplyArabicLigaturesAndReverse(text);
    if (listed(HindiLanguageCodes)) return StringExtensions::ApplyHindiLigatures(text);
    return text;
}

// True for an entry with an empty text as well; the fallback table is not asked.
bool LanguageManager::HasKey(std::string_view key) const {
    return languageDataHandler.Find(key) != nullptr;
}

// Judges by the loaded language and the characters, not by where the text came from: a raw text
// with Arabic letters gives true as well as a shaped one.
bool LanguageManager::IsInDrawingOrder(std::string_view text) const {
    return ShouldApplyArabicLigatures() && Engine::HasRightToLeftText(text);
}

namespace {
// The file endings tried for each kind of asset, in order; a key that names its file whole needs none.
std::span<const std::string_view> FileEndings(LocalizedObjectType type) {
    // These arrays must be static, because the returned span only points at them.
    static constexpr std::string_view data[] = {".yaml"};
    static constexpr std::string_view sounds[] = {".ogg", ".wav", ".flac", ".mp3"};
    static constexpr std::string_view pictures[] = {".svg"};
    static constexpr std::string_view texts[] = {".txt", ".xml", ".json"};
    switch (type) {
        case LocalizedObjectType::Audio:
            return sounds;
        case LocalizedObjectType::Texture:
            return pictures;
        case LocalizedObjectType::TextAsset:
            return texts;
        default:
            return data;
    }
}
}  // namespace

std::optional<std::string> LanguageManager::AssetFile(const LanguageDataHandler& handler,
                                                      std::string_view key, LocalizedObjectType type) const {
    std::optional<std::string> path = handler.GetAssetPath(key, type);
    if (!path) return std::nullopt;
    const Engine::Paths& paths = GetEngine().GetPaths();
    // For the key "Intro" as audio in "fr" this is "text/fr/AudioFiles/Intro". If no file has that
    // very name, "Intro.ogg", "Intro.wav" and so on are tried, and the first one that exists wins.
    std::string base = std::string(LanguageRuntimeData::AssetRoot) + "/" + *path;
    auto exists = [&](const std::string& candidate) {
        std::optional<std::filesystem::path> file = paths.Content(candidate);
        // The overload with an error code reports failure without throwing, so a file that cannot
        // be checked counts as absent.
        std::error_code ec;
        return file && std::filesystem::is_regular_file(*file, ec);
    };
    if (exists(base)) return base;
    for (std::string_view ending : FileEndings(type)) {
        if (std::string candidate = base + std::string(ending); exists(candidate)) return candidate;
    }
    if (handler.verboseLogging)
        Log::Info("Could not get asset with key: {0} as asset type:{1}", key, TypeName(type));
    return std::nullopt;
}

// Null when the key or its file is missing, and when the engine has no asset database. Defined in
// this source file because the lookups generated below are what instantiates it.
template <class T>
std::shared_ptr<T> LanguageManager::LoadAsset(const LanguageDataHandler& handler, std::string_view key,
                                              LocalizedObjectType type) const {
    std::optional<std::string> file = AssetFile(handler, key, type);
    if (!file) return nullptr;
    auto* database = GetEngine().GetService<Engine::AssetDatabase>();
    if (!database) {
        Log::Error("LanguageManager: no asset database to load '{0}' from", *file);
        return nullptr;
    }
    return database->Load<T>(*file);
}

std::optional<std::string> LanguageManager::TemplateOf(const LanguageDataHandler& handler,
                                                       std::string_view key) const {
    std::optional<std::string> file = AssetFile(handler, key, LocalizedObjectType::ObjectTemplate);
    if (!file) return std::nullopt;
    auto* database = GetEngine().GetService<Engine::AssetDatabase>();
    if (!database) {
        Log::Error("LanguageManager: no asset database to load '{0}' from", *file);
        return std::nullopt;
    }
    std::string error;
    // The document is asked for only to learn whether it can be read; the caller gets the path,
    // not the content.
    if (!database->Document(*file, error)) {
        Log::Error("{0}", error);
        return std::nullopt;
    }
    return file;
}

// Each typed lookup: from the current table, from the fallback table, and by plural form.
#define BRAKK_TYPED_LOOKUP(Result, Kind, LOAD)                                                         \
    Result LanguageManager::Get##Kind(std::string_view key) const {                                    \
        return LOAD(languageDataHandler);                                                              \
    }                                                                                                  \
    Result LanguageManager::GetFallback##Kind(std::string_view key) const {                            \
        return LOAD(fallbackDataHandler);                                                              \
    }                                                                                                  \
    Result LanguageManager::Get##Kind(std::string_view key, int count, const PluralRule& rule) const { \
        return Get##Kind(PluralKey(key, count, rule));                                                 \
    }
// These expand inside the methods that BRAKK_TYPED_LOOKUP defines, so key is the parameter of that
// method. The two font kinds load the same class but from different folders, "GlyfFontAssets" and
// "Fonts".
#define BRAKK_LOAD_FONT(handler) LoadAsset<FontAsset>(handler, key, LocalizedObjectType::GlyfFontAsset)
#define BRAKK_LOAD_LEGACY_FONT(handler) LoadAsset<FontAsset>(handler, key, LocalizedObjectType::Font)
#define BRAKK_LOAD_SOUND(handler) LoadAsset<Engine::AudioClip>(handler, key, LocalizedObjectType::Audio)
#define BRAKK_LOAD_PICTURE(handler) LoadAsset<Engine::Sprite>(handler, key, LocalizedObjectType::Texture)
#define BRAKK_LOAD_TEXT(handler) LoadAsset<TextAsset>(handler, key, LocalizedObjectType::TextAsset)
#define BRAKK_LOAD_TEMPLATE(handler) TemplateOf(handler, key)
// Each use defines three methods, for Texture for example GetTexture, GetFallbackTexture and the
// counted GetTexture. Texture and Sprite find the same files under two names. The counted form
// asks the current table only.
BRAKK_TYPED_LOOKUP(std::shared_ptr<FontAsset>, GlyfFontAsset, BRAKK_LOAD_FONT)
BRAKK_TYPED_LOOKUP(std::shared_ptr<FontAsset>, Font, BRAKK_LOAD_LEGACY_FONT)
BRAKK_TYPED_LOOKUP(std::shared_ptr<Engine::AudioClip>, AudioClip, BRAKK_LOAD_SOUND)
BRAKK_TYPED_LOOKUP(std::shared_ptr<Engine::Sprite>, Texture, BRAKK_LOAD_PICTURE)
BRAKK_TYPED_LOOKUP(std::shared_ptr<Engine::Sprite>, Sprite, BRAKK_LOAD_PICTURE)
BRAKK_TYPED_LOOKUP(std::shared_ptr<TextAsset>, TextAsset, BRAKK_LOAD_TEXT)
BRAKK_TYPED_LOOKUP(std::optional<std::string>, Prefab, BRAKK_LOAD_TEMPLATE)
#undef BRAKK_LOAD_FONT
#undef BRAKK_LOAD_LEGACY_FONT
#undef BRAKK_LOAD_SOUND
#undef BRAKK_LOAD_PICTURE
#undef BRAKK_LOAD_TEXT
#undef BRAKK_LOAD_TEMPLATE
#undef BRAKK_TYPED_LOOKUP

bool LanguageManager::IsCultureSupported(std::string_view languageCode) const {
    // Logged, because without a list the answer false says nothing about the language.
    if (!availableLanguages) {
        Log::Error("LanguageManager is not initialized properly!");
        return false;
    }
    return GetCultureInfo(languageCode) != nullptr;
}

bool LanguageManager::IsLanguageSupportedEnglishName(std::string_view englishName) const {
    if (!availableLanguages) return false;
    return std::any_of(availableLanguages->cultureInfos.begin(), availableLanguages->cultureInfos.end(),
                       [&](const LexivoCultureInfo& c) {
                           return CoreStrings::EqualsIgnoreCase(c.englishName, englishName);
                       });
}

// Case is ignored for the list only: resource names are built from the code as the caller wrote
// it, so "FR" can match "fr" here and still ask for "Language.FR". The pointer leads into
// availableLanguages and holds until that list is loaded again.
const LexivoCultureInfo* LanguageManager::GetCultureInfo(std::string_view languageCode) const {
    if (!availableLanguages) return nullptr;
    for (auto& culture : availableLanguages->cultureInfos) {
        if (CoreStrings::EqualsIgnoreCase(culture.languageCode, languageCode)) return &culture;
    }
    return nullptr;
}

std::string LanguageManager::GetSystemLanguageEnglishName() {
    return Platform::Commons::ToString(Platform::Commons::DeviceSystemLanguage());
}

// Matches by English name, since the device's language arrives as a name and not as a code. Null
// stands both for a language that is not listed and for a missing list.
const LexivoCultureInfo* LanguageManager::GetDeviceCultureIfSupported() const {
    if (!availableLanguages) return nullptr;
    std::string name = GetSystemLanguageEnglishName();
    for (auto& culture : availableLanguages->cultureInfos) {
        if (CoreStrings::EqualsIgnoreCase(culture.englishName, name)) return &culture;
    }
    return nullptr;
}

std::string LanguageManager::GetSupportedSystemLanguageCode() const {
    const LexivoCultureInfo* culture = GetDeviceCultureIfSupported();
    // Empty when the device's language is not offered, so test for that before passing the code to
    // ChangeLanguage.
    return culture ? culture->languageCode : std::string();
}

const std::vector<LexivoCultureInfo>* LanguageManager::GetSupportedLanguages() const {
    if (!availableLanguages) {
        Log::Error("LanguageManager is not initialized properly! Cannot find available languages!");
        return nullptr;
    }
    return &availableLanguages->cultureInfos;
}

std::vector<std::string> LanguageManager::GetAllKeys() const {
    std::vector<std::string> keys;
    // The map is ordered, so the keys come out sorted; keys with a recognised type appear without
    // their brackets.
    for (auto& [key, entry] : languageDataHandler.loadedValuesDictionary) keys.push_back(key);
    return keys;
}

std::vector<std::string> LanguageManager::GetKeysWithinCategory(std::string_view category) const {
    std::vector<std::string> keys;
    // Every key starts with the empty string, so without this line an empty category would return
    // the whole table.
    if (category.empty()) return keys;
    for (auto& [key, entry] : languageDataHandler.loadedValuesDictionary) {
        // A category is simply the start of a key, case included: "Menu" finds "Menu.Play" and
        // "MenuTitle" but not "MainMenu".
        if (key.starts_with(category)) keys.push_back(key);
    }
    return keys;
}

}  // namespace Brakk::Game::Localization
