/*
 * Collects the content names in YAML values, follows them from file to file and loads the sprites
 * they lead to, on a worker for each template started. Start files the worker's future in mReading
 * under the template's path; Take waits for it and passes the result to the engine's services on
 * the calling thread, while Drop parks it in mDropped until OnFrameEnd finds it done. Neither
 * container has a lock, so these calls belong on one thread; ReadTemplate works on copies and uses
 * neither.
 */
#include "engine/runtime/TemplateReadAhead.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/base/Names.h"

#include <algorithm>
#include <chrono>

namespace Brakk::Engine {

void CollectNames(const Value& value, ContentNames& out) {
    if (value.IsScalar()) {
        constexpr std::string_view prefix = "cast/", suffix = "/anims.yaml#";
        std::string_view text = value.Text();
        if (text.ends_with(".svg") || text.find(".svg#") != std::string_view::npos) {
            if (std::find(out.sprites.begin(), out.sprites.end(), text) == out.sprites.end())
                out.sprites.emplace_back(text);
            return;
        }
        if (auto end = text.find(suffix); text.starts_with(prefix) && end != std::string_view::npos) {
            // In "cast/anna/anims.yaml#walk" the suffix is found at 9, which leaves 4 characters,
            // "anna". In "cast/anims.yaml#walk" it is found at 4, inside the prefix, and the
            // length below would wrap round to a huge number.
            if (end <= prefix.size()) return;
            std::string name(text.substr(prefix.size(), end - prefix.size()));
            if (std::none_of(out.cast.begin(), out.cast.end(), [&](auto& n) { return NameEquals(n, name); }))
                out.cast.push_back(std::move(name));
        } else {
            // A data file, or an entry of one ("ui/hud/heads.yaml#smile").
            auto entry = text.find(".yaml#");
            // The 5 keeps ".yaml" and cuts from the '#' on: "ui/hud/heads.yaml#smile" becomes its
            // first 12 + 5 characters. Text without that ending, such as a label, is dropped.
            std::string_view file = entry == std::string_view::npos ? text : text.substr(0, entry + 5);
            if (file.ends_with(".yaml") && file.find('#') == std::string_view::npos &&
                std::find(out.files.begin(), out.files.end(), file) == out.files.end())
                out.files.emplace_back(file);
        }
        return;
    }
    for (const Value& item : value.Items()) CollectNames(item, out);
    for (const auto& [key, item] : value.Entries()) CollectNames(item, out);
}

// Files that name each other do not loop: CollectNames adds a path only when it is not listed yet,
// and the index only moves forward.
std::vector<std::pair<std::string, Value>> ReadNamedFiles(const Paths& paths, ContentNames& names) {
    std::vector<std::pair<std::string, Value>> documents;
    // The files named by those read join the list as it is read.
    for (std::size_t next = 0; next < names.files.size(); ++next) {
        // A copy, since CollectNames may grow names.files and move its strings while the path is
        // still needed.
        std::string path = names.files[next];
        auto file = paths.Content(path);
        std::string error;
        std::optional<Value> document = file ? ParseYamlFile(*file, path, error) : std::nullopt;
        if (!document) continue;
        CollectNames(*document, names);
        documents.emplace_back(std::move(path), std::move(*document));
    }
    return documents;
}

// A future from std::async blocks in its destructor until its task ends, so this waits for workers
// still reading.
TemplateReadAhead::~TemplateReadAhead() = default;

TemplateReadAhead& TemplateReadAhead::Of(Engine& engine) {
    if (auto* service = engine.GetService<TemplateReadAhead>()) return *service;
    return *engine.AddService(std::make_unique<TemplateReadAhead>(engine));
}

TemplateReadAhead::Read TemplateReadAhead::ReadTemplate(const Paths& paths, const std::string& templatePath,
                                                        float svgUnitsPerWorldUnit, const MoreSprites& more) {
    Read read;
    ContentNames names;
    names.files.push_back(templatePath);
    read.documents = ReadNamedFiles(paths, names);
    // Runs after the documents are read, which it is given, and before the one load that takes
    // both lots of sprites.
    if (more) {
        for (std::string& sprite : more(read.documents)) {
            if (std::find(names.sprites.begin(), names.sprites.end(), sprite) == names.sprites.end())
                names.sprites.push_back(std::move(sprite));
        }
    }
    read.sprites = SpriteLibrary::LoadAhead(paths.ContentFolder(), names.sprites, svgUnitsPerWorldUnit);
    return read;
}

void TemplateReadAhead::Start(const std::string& templatePath, MoreSprites more) {
    if (!mEnabled || templatePath.empty() || IsStarted(templatePath)) return;
    auto* sprites = mEngine.GetService<SpriteLibrary>();
    float units = sprites ? sprites->SvgUnitsPerWorldUnit() : SpriteLibrary::kDefaultSvgUnitsPerWorldUnit;
    // The async policy matters: a deferred task would never report ready to OnFrameEnd and would
    // read only inside Take.
    mReading.emplace(templatePath, std::async(std::launch::async, [paths = mEngine.GetPaths(), templatePath,
                                                                   units, more = std::move(more)] {
                         return ReadTemplate(paths, templatePath, units, more);
                     }));
}

std::vector<std::shared_ptr<Sprite>> TemplateReadAhead::Take(std::string_view templatePath) {
    auto it = mReading.find(templatePath);
    if (it == mReading.end()) return {};
    Read read = it->second.get();
    mReading.erase(it);
    if (auto* database = mEngine.GetService<AssetDatabase>()) {
        for (auto& [path, document] : read.documents) database->AddDocument(path, std::move(document));
    }
    auto* sprites = mEngine.GetService<SpriteLibrary>();
    return sprites ? sprites->Adopt(std::move(read.sprites)) : std::vector<std::shared_ptr<Sprite>>{};
}

void TemplateReadAhead::Drop(std::string_view templatePath) {
    auto it = mReading.find(templatePath);
    if (it == mReading.end()) return;
    // Moved, not just erased: destroying an unfinished future here would hold up the frame until
    // its worker is done.
    mDropped.push_back(std::move(it->second));
    mReading.erase(it);
    OnFrameEnd(mEngine);
}

void TemplateReadAhead::Drop() {
    for (auto& [path, read] : mReading) mDropped.push_back(std::move(read));
    mReading.clear();
    OnFrameEnd(mEngine);
}

void TemplateReadAhead::OnFrameEnd(Engine&) {
    std::erase_if(mDropped, [](const std::future<Read>& read) {
        return read.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

}  // namespace Brakk::Engine
