// Reading a level file: its includes, its map and the prop kinds its objects use. Nothing here touches
// engine state, so that a scene load may run it on a worker thread.

#include "logic/loading/LevelLoader.h"

#include "engine/assets/Yaml.h"

#include <fmt/format.h>

#include <algorithm>

namespace Brakk::Game::Logic {
namespace {

namespace fs = std::filesystem;
using Engine::Value;

class Reader {
  public:
    Reader(const fs::path& content, ParsedLevel& out) : mContent(content), mOut(out) {}

    // The file with the files it includes merged below it; none when it cannot be read.
    std::optional<Value> ReadWithIncludes(const std::string& path, const Value* from) {
        if (std::find(mStack.begin(), mStack.end(), path) != mStack.end()) {
            Error(from, fmt::format("'{0}' includes itself", path));
            return std::nullopt;
        }
        std::optional<Value> doc = ReadFile(path, from);
        if (!doc) return std::nullopt;
        if (!doc->IsMap()) {
            mOut.errors.push_back(fmt::format("{0}: a level file is a map of keys", doc->Where()));
            return std::nullopt;
        }
        mStack.push_back(path);
        Value merged = Value::Map(doc->Line(), std::make_shared<const std::string>(path));
        // Included files go below the file's own keys; appended ones after them, so that what they add
        // comes last in each table. The file's own keys win either way.
        for (const Value* name : Names(*doc, "include"))
            if (auto part = ReadWithIncludes(name->Text(), name)) merged.MergeFrom(*part);
        std::vector<Value> appended;
        for (const Value* name : Names(*doc, "append"))
            if (auto part = ReadWithIncludes(name->Text(), name)) appended.push_back(std::move(*part));
        std::erase_if(doc->Entries(),
                      [](const auto& entry) { return entry.first == "include" || entry.first == "append"; });
        merged.MergeFrom(*doc);
        for (const Value& part : appended) MergeBelow(merged, part);
        mStack.pop_back();
        return merged;
    }

    // The content paths that the key lists: one path or a list of them.
    std::vector<const Value*> Names(const Value& doc, std::string_view key) {
        std::vector<const Value*> names;
        const Value* list = doc.Get(key);
        if (!list) return names;
        if (!list->IsScalar() && !list->IsList())
            Error(list, fmt::format("{0} takes a content path or a list of them", key));
        if (list->IsScalar()) names.push_back(list);
        for (const Value& item : list->Items()) {
            if (item.IsScalar()) {
                names.push_back(&item);
            } else {
                Error(&item, fmt::format("{0} takes content paths", key));
            }
        }
        return names;
    }

    // Adds what `part` has and `into` lacks, after what `into` has: maps key by key, recursively; where
    // both have a value that is not a map on both sides, `into` keeps its own.
    static void MergeBelow(Value& into, const Value& part) {
        if (!into.IsMap() || !part.IsMap()) return;
        for (const auto& [key, value] : part.Entries()) {
            if (Value* existing = into.Get(key)) {
                MergeBelow(*existing, value);
            } else {
                into.Set(key, value);
            }
        }
    }

    std::optional<Value> ReadFile(const std::string& path, const Value* from) {
        if (path.find("..") != std::string::npos || fs::path(path).is_absolute()) {
            Error(from, fmt::format("'{0}' is not a content path", path));
            return std::nullopt;
        }
        fs::path file = mContent / path;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) {
            if (from) {
                Error(from, fmt::format("there is no file '{0}'", path));
            } else {
                mOut.errors.push_back(fmt::format("{0}:0: there is no such file", path));
            }
            return std::nullopt;
        }
        std::string error;
        std::optional<Value> doc = Engine::ParseYamlFile(file, path, error);
        if (!doc) mOut.errors.push_back(error);
        return doc;
    }

    void Error(const Value* at, std::string_view message) {
        mOut.errors.push_back(at ? fmt::format("{0}: {1}", at->Where(), message)
                                 : fmt::format("{0}:0: {1}", mOut.path, message));
    }

  private:
    const fs::path& mContent;
    ParsedLevel& mOut;
    std::vector<std::string> mStack;
};

bool IsPlainName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

}  // namespace

std::shared_ptr<ParsedLevel> ParseLevel(const fs::path& contentFolder, std::string_view path) {
    auto out = std::make_shared<ParsedLevel>();
    out->path = std::string(path);
    Reader reader(contentFolder, *out);
    std::optional<Value> level = reader.ReadWithIncludes(out->path, nullptr);
    if (!level) return out;
    out->level = std::move(*level);

    const Value* map = out->level.Get("map");
    if (!map || !map->IsScalar() || !IsPlainName(map->Text())) {
        reader.Error(map ? map : &out->level, "a level names its map: \"map: house\"");
    } else {
        out->mapPath = fmt::format("maps/{0}/{0}.yaml", map->Text());
        if (auto doc = reader.ReadFile(out->mapPath, map)) out->map = std::move(*doc);
    }

    // The kinds of the objects; a twin takes its intact object's kind, which is listed there.
    if (const Value* objects = out->level.Get("objects"); objects && objects->IsMap()) {
        for (const auto& [name, object] : objects->Entries()) {
            const Value* prop = object.IsMap() ? object.Get("prop") : nullptr;
            if (!prop) continue;
            if (!prop->IsScalar() || !IsPlainName(prop->Text())) {
                reader.Error(prop, "a prop kind is a plain name");
                continue;
            }
            if (out->kinds.contains(prop->Text())) continue;
            if (auto kind = reader.ReadFile("props/" + prop->Text() + ".yaml", prop)) {
                out->kinds.emplace(prop->Text(), std::move(*kind));
            }
        }
    }
    return out;
}

// The names below are made as the builder makes them (LevelBuild.cpp): a picture missed here is only
// loaded in the build's own frame.
LevelReadAhead FindLevelReadAhead(const ParsedLevel& parsed) {
    static const std::vector<std::pair<std::string, Value>> NoEntries;
    LevelReadAhead out;
    auto text = [](const Value* v, const std::string& fallback) -> std::string {
        return v && v->IsScalar() ? v->Text() : fallback;
    };
    auto add = [](std::vector<std::string>& list, std::string name) {
        if (!name.empty() && std::find(list.begin(), list.end(), name) == list.end())
            list.push_back(std::move(name));
    };
    const Value& level = parsed.level;
    if (!level.IsMap()) return out;
    // The authored icons, and each item's picture.
    if (const Value* icons = level.Get("icons"); icons && icons->IsMap())
        for (const auto& [name, picture] : icons->Entries()) add(out.pictures, text(&picture, ""));
    if (const Value* items = level.Get("items"); items && items->IsMap())
        for (const auto& [name, def] : items->Entries())
            add(out.pictures, text(def.IsMap() ? def.Get("icon") : nullptr, "items/" + name + ".svg"));
    // The backgrounds of the rooms that the level opens.
    const Value* rooms = parsed.map.IsMap() ? parsed.map.Get("rooms") : nullptr;
    if (const Value* opened = level.Get("rooms"); opened && opened->IsList() && rooms && rooms->IsMap()) {
        for (const Value& name : opened->Items()) {
            const Value* room = name.IsScalar() ? rooms->Get(name.Text()) : nullptr;
            if (room && room->IsMap()) add(out.pictures, text(room->Get("background"), ""));
        }
    }
    // Each object's look in its kind's picture, and the frames of the kind's animations; a twin is of its
    // intact object's kind.
    if (const Value* objects = level.Get("objects"); objects && objects->IsMap()) {
        for (const auto& [name, def] : objects->Entries()) {
            if (!def.IsMap()) continue;
            const Value* twin = def.Get("twin");
            const Value* intact = twin && twin->IsScalar() ? objects->Get(twin->Text()) : nullptr;
            const Value& placed = intact && intact->IsMap() ? *intact : def;
            const Value* prop = placed.Get("prop");
            auto kind = prop && prop->IsScalar() ? parsed.kinds.find(prop->Text()) : parsed.kinds.end();
            if (kind == parsed.kinds.end() || !kind->second.IsMap()) continue;
            std::string picture = text(kind->second.Get("picture"), "props/" + prop->Text() + ".svg");
            add(out.pictures,
                picture + "#" + text(def.Get("look"), text(kind->second.Get("look"), prop->Text())));
            const Value* anims = kind->second.Get("anims");
            for (const auto& [anim, def] : anims ? anims->Entries() : NoEntries) {
                const Value* frames = def.IsMap() ? def.Get("frames") : nullptr;
                if (!frames) continue;
                if (frames->IsScalar()) add(out.pictures, picture + "#" + frames->Text());
                for (const Value& frame : frames->Items()) add(out.pictures, picture + "#" + frame.Text());
            }
        }
    }
    // The cast's puppets: the cast folder of each character's name, or the one that `puppet` names.
    if (const Value* cast = level.Get("cast"); cast && cast->IsMap())
        for (const auto& [name, def] : cast->Entries())
            add(out.characters, text(def.IsMap() ? def.Get("puppet") : nullptr, name));
    if (const Value* controls = level.Get("controls"); controls && controls->IsScalar())
        add(out.documents, controls->Text());
    return out;
}

}  // namespace Brakk::Game::Logic
