/*
 * Turns the XML text of a language resource into a map from keys to entries and builds asset paths
 * from it. A key may carry a type in brackets, which is cut off while parsing and kept as the
 * entry's object type. Load can keep its own table, copy that of another handler, take what
 * ReadAhead parsed on a worker, or parse on the spot; the source text kept beside each table
 * decides which. The read-ahead slot is static, shared by the handlers and without a lock.
 */
#include "localization/LanguageData.h"

#include "core/XElement.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "localization/LocalizedAssets.h"

#include <array>
#include <future>
#include <utility>

#include <fmt/format.h>

namespace Brakk::Game::Localization {

using Core::XElement;

// These names are also the syntax of the keys: ParseResource builds its prefixes from them, such
// as "[type=AUDIO]", so a changed name no longer matches the tables written with the old one.
std::string_view TypeName(LocalizedObjectType type) {
    switch (type) {
        case LocalizedObjectType::ObjectTemplate:
            return "GAME_OBJECT";
        case LocalizedObjectType::Audio:
            return "AUDIO";
        case LocalizedObjectType::Texture:
            return "TEXTURE";
        case LocalizedObjectType::TextAsset:
            return "TEXT_ASSET";
        case LocalizedObjectType::Font:
            return "FONT";
        case LocalizedObjectType::GlyfFontAsset:
            return "GLYFFONT_ASSET";
        default:
            return "STRING";
    }
}

// Only setting the flag drops the held assets; clearing it leaves the text, the code and the
// assets as they are.
void LocalizedObject::SetOverrideLocalizedObject(bool value) {
    overrideLocalizedObject = value;
    if (!value) return;
    thisObjectTemplate.clear();
    thisAudioClip.reset();
    thisTexture.reset();
    thisTextAsset.reset();
    font.reset();
    thisGlyfFontAsset.reset();
}

void LocalizedObject::SetOverrideObjectLanguageCode(std::string code) {
    overrideObjectLanguageCode = std::move(code);
    if (overrideLocalizedObject) textValue = "override=" + overrideObjectLanguageCode;
}

std::string_view LanguageRuntimeData::FolderName(LocalizedObjectType type) {
    switch (type) {
        case LocalizedObjectType::Audio:
            return "AudioFiles";
        case LocalizedObjectType::Texture:
            return "Textures";
        case LocalizedObjectType::ObjectTemplate:
            return "Prefabs";
        case LocalizedObjectType::TextAsset:
            return "TextAssets";
        case LocalizedObjectType::Font:
            return "Fonts";
        case LocalizedObjectType::GlyfFontAsset:
            return "GlyfFontAssets";
        default:
            return "";
    }
}

namespace {
void Collect(const XElement& element, std::string_view name, std::vector<std::shared_ptr<XElement>>& out) {
    for (auto& child : element.Elements()) {
        if (child->Name().LocalName == name) out.push_back(child);
        Collect(*child, name, out);
    }
}
// A resource text being parsed on a worker, and what came of it.
struct ReadAheadTable {
    std::string source;
    std::future<std::pair<std::optional<std::map<std::string, LocalizedObject>>, std::vector<std::string>>>
        parsed;
};

ReadAheadTable& Ahead() {
    static ReadAheadTable ahead;
    return ahead;
}

// The entries read ahead from exactly this text, their problems logged; none when another text (or
// none) was read ahead, or its parse failed (the caller then parses, and reports, it itself).
std::optional<std::map<std::string, LocalizedObject>> TakeReadAhead(std::string_view resourceText) {
    ReadAheadTable& ahead = Ahead();
    // A different text leaves the slot untouched, so a later Load can still take the entries.
    if (!ahead.parsed.valid() || ahead.source != resourceText) return std::nullopt;
    // Waits if the worker is not done. The call also makes the future invalid, so the entries can
    // be taken only once.
    auto [table, problems] = ahead.parsed.get();
    ahead.source.clear();
    if (!table) return std::nullopt;
    for (const std::string& problem : problems) Engine::Log::Error("{0}", problem);
    return std::move(table);
}

}  // namespace

void LanguageDataHandler::ReadAhead(std::string resourceText) {
    ReadAheadTable& ahead = Ahead();
    // The earlier parse must end before its slot is reused; a result that nobody took is dropped.
    if (ahead.parsed.valid()) ahead.parsed.wait();
    ahead.source = std::move(resourceText);
    // The lambda holds its own copy of the text, so the worker does not read the shared slot.
    // Problems are gathered here and logged later by the thread that takes the entries.
    ahead.parsed = std::async(std::launch::async, [text = ahead.source] {
        std::vector<std::string> problems;
        auto table = ParseResource(text, problems);
        return std::pair(std::move(table), std::move(problems));
    });
}

std::optional<std::map<std::string, LocalizedObject>> LanguageDataHandler::ParseResource(
    std::string_view languageDataInResX) {
    std::vector<std::string> problems;
    auto table = ParseResource(languageDataInResX, problems);
    for (const std::string& problem : problems) Engine::Log::Error("{0}", problem);
    return table;
}

std::optional<std::map<std::string, LocalizedObject>> LanguageDataHandler::ParseResource(
    std::string_view languageDataInResX, std::vector<std::string>& problems) {
    if (languageDataInResX.empty()) {
        problems.emplace_back("Cannot load language file - languageDataInResX is null!");
        return std::nullopt;
    }
    std::string text(languageDataInResX);
    constexpr std::string_view schemaEnd = "</xsd:schema>";
    // Everything up to the end of the schema is cut, the opening root tag with it, so a new
    // declaration and root tag go in front; the text's own closing tag then closes that one. A
    // text without a schema is parsed as it is.
    if (auto at = text.find(schemaEnd); at != std::string::npos) {
        text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>" + text.substr(at + schemaEnd.size());
    }
    std::shared_ptr<XElement> root;
    try {
        root = XElement::Parse(text);
    } catch (const std::exception& error) {
        problems.push_back(
            fmt::format("LanguageDataHandler: the language table does not parse: {0}", error.what()));
        return std::nullopt;
    }
    static constexpr std::array<LocalizedObjectType, 6> typed = {
        LocalizedObjectType::Audio,   LocalizedObjectType::ObjectTemplate,
        LocalizedObjectType::Texture, LocalizedObjectType::TextAsset,
        LocalizedObjectType::Font,    LocalizedObjectType::GlyfFontAsset};
    std::map<std::string, LocalizedObject> table;
    std::vector<std::shared_ptr<XElement>> entries;
    Collect(*root, "data", entries);
    for (auto& data : entries) {
        std::string key = data->Attribute("name").value_or("");
        LocalizedObject entry;
        for (auto& child : data->Elements()) {
            if (child->Name().LocalName == "value") entry.textValue = child->Value();
        }
        if (key.starts_with(LocalizedObject::keyTypeIdentifier)) {
            bool matched = false;
            for (LocalizedObjectType type : typed) {
                // The closing bracket is part of the prefix, so a type name cannot match the mere
                // start of a longer one. For "[type=AUDIO]Intro" the prefix has 12 characters and
                // the key becomes "Intro".
                std::string prefix = std::string(LocalizedObject::keyTypeIdentifier) +
                                     std::string(TypeName(type)) + std::string(LocalizedObject::endBracket);
                if (!key.starts_with(prefix)) continue;
                entry.objectType = type;
                key = key.substr(prefix.size());
                matched = true;
                break;
            }
            // The entry is kept all the same, as a string under its full key, brackets included.
            if (!matched) {
                problems.push_back(fmt::format(
                    "LocalizedObject: ERROR IN SYNTAX of key:{0}, setting object type to STRING", key));
            } else if (entry.textValue.starts_with("override=")) {
                // "override=" has 9 characters, so "override=fr" gives the code "fr". The flag is
                // set first because the second call rewrites the text only for an override.
                entry.SetOverrideLocalizedObject(true);
                entry.SetOverrideObjectLanguageCode(entry.textValue.substr(9));
            }
        }
        // The type is gone from the key by now, so "[type=AUDIO]Intro" and "Intro" share one
        // place, and the later entry replaces the earlier.
        table[key] = std::move(entry);
    }
    return table;
}

bool LanguageDataHandler::Load(std::string_view resourceText, const LexivoCultureInfo& culture,
                               const LanguageDataHandler* alike) {
    // Append empties the source text, so a table with merged entries does not count as read from
    // this text.
    auto readFrom = [&](const LanguageDataHandler& handler) {
        return handler.loadedCultureInfo && !handler.mSourceText.empty() &&
               handler.mSourceText == resourceText && !handler.loadedValuesDictionary.empty();
    };
    if (readFrom(*this)) {
        // The same table again.
    } else if (alike && alike != this && readFrom(*alike)) {
        // The source text is copied along, so that the next Load can recognise this table too.
        loadedValuesDictionary = alike->loadedValuesDictionary;
        mSourceText = alike->mSourceText;
    } else {
        auto table = TakeReadAhead(resourceText);
        if (!table) table = ParseResource(resourceText);
        // Nothing has been changed up to here, so a failed load leaves the old table, culture and
        // source text in place.
        if (!table || table->empty()) return false;
        loadedValuesDictionary = std::move(*table);
        mSourceText = resourceText;
    }
    // Set for a kept or copied table as well, since the same text may be loaded for another
    // culture.
    loadedCultureInfo = culture;
    if (verboseLogging) Engine::Log::Info("Successfully loaded language");
    return true;
}

int LanguageDataHandler::Append(std::string_view resourceText) {
    auto table = ParseResource(resourceText);
    if (!table) return 0;
    // The table no longer equals one text. Without this line, loading the same text again would
    // keep the merged entries instead of replacing them.
    mSourceText.clear();
    for (auto& [key, entry] : *table) loadedValuesDictionary[key] = entry;
    if (verboseLogging) Engine::Log::Info("Successfully appended language with {0} values", table->size());
    return static_cast<int>(table->size());
}

// The map is searched with a std::string, hence the copy. The pointer leads into the table and is
// good until Load replaces it.
const LocalizedObject* LanguageDataHandler::Find(std::string_view key) const {
    auto it = loadedValuesDictionary.find(std::string(key));
    return it == loadedValuesDictionary.end() ? nullptr : &it->second;
}

std::optional<std::string> LanguageDataHandler::GetAssetPath(std::string_view key,
                                                             LocalizedObjectType type) const {
    const LocalizedObject* entry = Find(key);
    if (!entry) {
        if (verboseLogging) {
            Engine::Log::Info("Could not get asset with key: {0} as asset type:{1}", key, TypeName(type));
        }
        return std::nullopt;
    }
    // The type asked for picks the folder; the entry's own type is not compared with it. With the
    // culture "fr", the key "Intro" as audio gives "fr/AudioFiles/Intro"; if the entry is an
    // override with the code "en", it gives "en/AudioFiles/Intro".
    std::string code = entry->OverrideLocalizedObject() && !entry->OverrideObjectLanguageCode().empty()
                           ? entry->OverrideObjectLanguageCode()
                           : (loadedCultureInfo ? loadedCultureInfo->languageCode : std::string());
    return LanguageRuntimeData::FolderPath(code, type) + "/" + std::string(key);
}

}  // namespace Brakk::Game::Localization
