#pragma once
// Templates read ahead of their making: a screen that a later frame or a later scene makes from a
// template has the template's file, the templates and data files that it names and the sprites that they
// name read on a worker while the game goes on. Its making takes them over (Take): the documents join
// the asset database, the sprites the sprite library. What was read for a screen that is not going to be
// made is let go of (Drop). An engine service, so that what is read outlives the scene that asked for it.
//
// A head start only: what does not read or load on the worker is left to the template's making, which
// reads it again and reports it as usual.

#include "engine/assets/Yaml.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brakk::Engine {

// The content that YAML values name, each once.
struct ContentNames {
    // The characters whose clips they name ("cast/<character>/anims.yaml#<clip>").
    std::vector<std::string> cast;
    // The YAML files that they name or name entries of ("templates/door.yaml", "ui/hud/heads.yaml#smile").
    std::vector<std::string> files;
    // The sprites ("ui/panel.svg", "ui/panel.svg#frame").
    std::vector<std::string> sprites;
};
void CollectNames(const Value& value, ContentNames& out);
// On any thread: parses the YAML files of `names`, and those that they name in turn (which join it with
// the other names they hold), and gives the documents in the order read. A file that does not read is left
// to its use, which reports it.
std::vector<std::pair<std::string, Value>> ReadNamedFiles(const Paths& paths, ContentNames& names);

class TemplateReadAhead : public EngineService {
  public:
    // The documents read, by content path, the template's first.
    using Documents = std::vector<std::pair<std::string, Value>>;
    // On the worker, once the documents are read: the sprites to load besides those they name (pictures
    // that the screen's code picks, as the levels' snapshots of the level select).
    using MoreSprites = std::function<std::vector<std::string>(const Documents&)>;

    explicit TemplateReadAhead(Engine& engine) : mEngine(engine) {}
    ~TemplateReadAhead() override;
    // The engine's, added on first use.
    static TemplateReadAhead& Of(Engine& engine);

    // Starts reading the template, unless it is being read or has been and was not taken yet, or reading
    // ahead is off.
    void Start(const std::string& templatePath, MoreSprites more = {});
    // On unless switched off (offscreen, where no frame is drawn while a screen is made, there is no
    // stall to hide, and what is read ahead is only more work).
    void SetEnabled(bool on) { mEnabled = on; }
    bool IsStarted(std::string_view templatePath) const { return mReading.contains(templatePath); }
    // Hands what was read for the template to the asset database and the sprite library (waiting for the
    // worker when it is not done) and gives the sprites, to hold until the template's nodes do; nothing
    // when nothing was started.
    std::vector<std::shared_ptr<Sprite>> Take(std::string_view templatePath);
    // Lets go of what was read for the template and not taken (its screen is there already); what is
    // still being read goes at the end of the frame that its worker is done by.
    void Drop(std::string_view templatePath);
    // The same for all (a level's load: no screen read ahead is made before the level).
    void Drop();
    void OnFrameEnd(Engine& engine) override;

  private:
    struct Read {
        Documents documents;
        SpritesAhead sprites;
    };
    static Read ReadTemplate(const Paths& paths, const std::string& templatePath, float svgUnitsPerWorldUnit,
                             const MoreSprites& more);

    Engine& mEngine;
    bool mEnabled = true;
    std::map<std::string, std::future<Read>, std::less<>> mReading;
    std::vector<std::future<Read>> mDropped;
};

}  // namespace Brakk::Engine
