// Making a level's node tree from its parsed file: the root with its data and handlers, the rooms of the
// map with their walk lines, floors, focus anchors and portals, the cast with its puppets, speeds and
// brains, the objects from their prop kinds, the exit, the items, combinations and tricks.

#include "logic/loading/LevelBuildState.h"
#include "logic/loading/LevelLoader.h"
#include "logic/loading/LoadedLevel.h"

#include "logic/actions/EntityAction.h"
#include "logic/brains/ActorBrain.h"
#include "logic/combinations/CombinationHandler.h"
#include "logic/controlstates/ControlState.h"
#include "logic/exit/LevelExit.h"
#include "logic/score/LevelData.h"
#include "logic/score/LevelTrick.h"
#include "logic/scripts/BrainScriptBase.h"
#include "logic/triggers/Triggers.h"

#include "world/anim/AnimEvents.h"
#include "world/anim/EntityAnimSet.h"
#include "world/anim/EntityAnimation.h"
#include "world/anim/SpriteAnimPlayer.h"
#include "world/anim/SpriteClip.h"
#include "world/descriptions/DescriptionHandler.h"
#include "world/descriptions/DescriptionRecord.h"
#include "world/descriptions/DescriptionSets.h"
#include "world/entities/Anchor.h"
#include "world/entities/EntityKinds.h"
#include "world/inventory/Inventory.h"
#include "world/level/LevelRoom.h"
#include "world/level/LevelRoot.h"
#include "world/movement/ActorMovement.h"
#include "world/regions/RegionHandler.h"

#include "engine/anim/CastLibrary.h"
#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/PuppetRenderer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Names.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <typeindex>

namespace Brakk::Game::Logic {
namespace {

using Engine::Value;
using Engine::Vec2;
using Engine::Vec3;

constexpr std::string_view PropLayer = "Default";
// Props and characters share the animation layer once they play; the cast stands this far in front of the
// furniture, whose authored `order` counts from 0, so only an animation that asks for it goes over them.
constexpr int CastOrder = 100;
// Stands in for the portal list of a room that has none, so the same range loop runs zero times
// and needs no branch of its own.
const std::vector<Value> NoValues;
constexpr std::string_view BackgroundLayer = "Background";

// --- reading values

std::optional<float> Number(const Value* v) {
    // The whole text must be a number: "3.5" gives 3.5, while "3.5m" gives nothing, because
    // std::stof uses 3 of its 4 characters. Text that holds no number, or one too large for a
    // float, makes std::stof throw, and the catch turns that into nothing as well. No error is
    // reported here, so a caller that needs the number says so itself, or goes through Float or
    // Pair.
    if (!v || !v->IsScalar()) return std::nullopt;
    try {
        std::size_t used = 0;
        float f = std::stof(v->Text(), &used);
        if (used != v->Text().size()) return std::nullopt;
        return f;
    } catch (...) {
        return std::nullopt;
    }
}

// Three outcomes, not two: true, false, or nothing for an absent value and for a text other than
// the four words below, such as "True". Callers rely on the third one, either with value_or or by
// comparing with false, which an empty optional does not equal.
std::optional<bool> Bool(const Value* v) {
    if (!v || !v->IsScalar()) return std::nullopt;
    if (v->Text() == "true" || v->Text() == "yes") return true;
    if (v->Text() == "false" || v->Text() == "no") return false;
    return std::nullopt;
}

// One name or a list of names.
std::vector<const Value*> NameList(const Value* v) {
    // An absent value gives an empty list, so callers can loop without testing first. The pointers
    // point into the tree that was passed in and are good for as long as it lives; keeping values
    // rather than their texts lets an error name the place of the one bad entry.
    std::vector<const Value*> names;
    if (!v) return names;
    if (v->IsScalar()) names.push_back(v);
    for (const Value& item : v->Items()) names.push_back(&item);
    return names;
}

// A list or a map counts as absent here: the caller gets the fallback and no error is reported.
std::string Text(const Value* v, std::string fallback = {}) {
    if (v && v->IsScalar()) return v->Text();
    return fallback;
}

// The kinds of mini game that an object may offer, by the template each is made from, and the job that
// starts it: a combination with the object, taking from it, or hiding in it.
enum class MiniGameStart { Combine, Take, Hide, CombineOrHide };
// One row of the table below. The name is compared exactly with the authored "kind", the prefab
// goes into the handler's field of that name, and the start decides which conditions AddMiniGame
// puts on the object.
struct MiniGameKind {
    std::string_view name;
    std::string_view prefab;
    MiniGameStart start;
};
constexpr MiniGameKind MiniGameKinds[] = {
    {"trick", "templates/minigames/trick.yaml", MiniGameStart::Combine},
    {"search", "templates/minigames/search.yaml", MiniGameStart::Take},
    {"hide", "templates/minigames/hide.yaml", MiniGameStart::Hide},
    {"dummy", "templates/minigames/dummy.yaml", MiniGameStart::CombineOrHide},
    {"auto", "templates/minigames/auto_trick.yaml", MiniGameStart::Combine},
};
// The handler is made through the registry by this name, so this code needs no header of the mini
// games. AddMiniGame reports an error where the name is not registered.
constexpr std::string_view MiniGameHandlerClass = "Brakk.Game.MiniGames.MiniGameHandler";

// Reads authored fields (a script's, the tuning) through the registry, reporting into the build.
class LoaderReadContext : public Engine::ReadContext {
  public:
    // Keeps a reference to the build state, so the context must not outlive it. The readers here
    // are locals of the method that reads the fields.
    LoaderReadContext(LevelBuildState& state, Engine::Registry& r) : s(state) { registry = &r; }
    // A bad field lands in the same error list as the rest of the build, and one entry there is
    // enough for BuildLevel to give up the tree.
    void Error(const Value& at, std::string_view message) override { s.Error(&at, message); }
    // A node reference is refused with an error and the callback is left uncalled, so the field
    // keeps what it had.
    void ResolveNode(const Value& reference, std::function<void(Engine::Node*)>) override {
        s.Error(&reference, "a level's fields cannot name nodes");
    }
    // On failure the database's own message is reported if it gave one, else a general one with
    // the path; that also covers an engine without an asset database. The caller gets null, and
    // the error has already been recorded.
    std::shared_ptr<Engine::Asset> LoadAsset(const Value& path, std::type_index type) override {
        auto* db = s.engine.GetService<Engine::AssetDatabase>();
        std::string error;
        auto asset = db ? db->Load(path.Text(), type, error) : nullptr;
        if (!asset) s.Error(&path, error.empty() ? fmt::format("cannot load '{0}'", path.Text()) : error);
        return asset;
    }

  protected:
    LevelBuildState& s;
};

// Reads a mini game's fields: an item field names an item of the level.
class MiniGameReadContext : public LoaderReadContext {
  public:
    MiniGameReadContext(LevelBuildState& state, Engine::Registry& r,
                        std::function<std::shared_ptr<InventoryItem>(std::string_view)> item)
        : LoaderReadContext(state, r), mItem(std::move(item)) {}
    // Only a field typed exactly as InventoryItem is looked up among the level's items; other
    // asset types go to the database as usual. The items exist in the builder's map and not as
    // files, so loading one by path would fail.
    std::shared_ptr<Engine::Asset> LoadAsset(const Value& path, std::type_index type) override {
        if (type != std::type_index(typeid(InventoryItem))) return LoaderReadContext::LoadAsset(path, type);
        auto item = mItem(path.Text());
        if (!item) s.Error(&path, fmt::format("'{0}' is not an item of the level", path.Text()));
        return item;
    }

  private:
    std::function<std::shared_ptr<InventoryItem>(std::string_view)> mItem;
};

// Holds what the steps of one build hand to each other, beside the LevelBuildState that the later
// checks read. It is made for one level and run once: the steps fill its maps in a fixed order and
// look up in them what earlier steps left. Many of its pointers go into the parsed level, which
// therefore has to outlive it.
class Builder {
  public:
    explicit Builder(LevelBuildState& state) : s(state), registry(state.engine.GetRegistry()) {}

    bool Build(Engine::Scene& scene);

  private:
    // --- helpers
    std::optional<float> Float(const Value* v, std::string_view what) {
        // Absent and wrong are told apart: a missing value gives nothing silently, a value that is
        // no number gives nothing and an error. Callers can then fall back with value_or, since a
        // bad number already makes the load fail.
        if (!v) return std::nullopt;
        auto f = Number(v);
        if (!f) s.Error(v, fmt::format("{0} is a number", what));
        return f;
    }
    // As with Float, an absent pair is silent and a malformed one is reported. Both halves are
    // tested before they are read, so the dereferences in the result cannot hit an empty optional.
    std::optional<Vec2> Pair(const Value* v, std::string_view what) {
        if (!v) return std::nullopt;
        if (!v->IsList() || v->Items().size() != 2 || !Number(&v->Items()[0]) || !Number(&v->Items()[1])) {
            s.Error(v, fmt::format("{0} is a pair of numbers [x, y]", what));
            return std::nullopt;
        }
        return Vec2{*Number(&v->Items()[0]), *Number(&v->Items()[1])};
    }
    // Catches misspelt keys, which would otherwise be ignored and leave a default in place. It
    // looks at the map's own keys, not at nested maps, and it reports without stopping, so the
    // caller goes on building with the keys it knows.
    void Keys(const Value& map, std::string_view what, std::initializer_list<std::string_view> allowed) {
        for (const auto& [key, value] : map.Entries()) {
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
                s.Error(&value, fmt::format("unknown key '{0}' in {1}", key, what));
        }
    }
    // A picture that cannot be loaded costs a warning, not an error: the level still loads and the
    // caller gets null. Callers have to test for it and do without the picture.
    std::shared_ptr<Engine::Sprite> Sprite(const std::string& reference) {
        auto* sprites = s.engine.GetService<Engine::SpriteLibrary>();
        if (!sprites) return nullptr;
        std::string why;
        auto sprite = sprites->Load(reference, why);
        if (!sprite)
            Engine::Log::Warning("{0}: the picture '{1}' is left out: {2}", s.parsed.path, reference, why);
        return sprite;
    }
    EntityFlag Flags(const Value* v);
    TriggerFlag TriggerFlags(const Value* v);

    // --- parts
    void BuildRoot(Engine::Scene& scene);
    void BuildTricks();
    void BuildItems();
    void BuildRooms();
    void BuildRoom(const std::string& name, const Value& room);
    void LinkPortals();
    void BuildCast();
    void BuildCharacter(const std::string& name, const Value& def);
    void AddBrainScript(ActorBrain* brain, BuiltCast& built, const Value& def);
    // How high a character's puppet stands, in world units at scale 1.
    float PuppetTop(const std::string& puppetName) const;
    void BuildObjects();
    void BuildObject(const std::string& name, const Value& def, const Value* intact);
    void MakePerformer(Actor* actor, const std::string& name, const std::string& room, const Value& def,
                       const Value& performer);
    void BuildExit();
    // Under the controller Jasko stands at what he uses: a floor that something is put down on is a
    // spot of its own on the walk line, in the widest stretch free of the room's other spots.
    void PlaceFloorSpots();
    void BuildCombinations();
    void BuildTuning();
    void BuildControls();
    void BuildIcons();
    void LocalizeDescriptions();

    template <class T>
    T* AddEntity(LevelRoom* room, const std::string& worldName, Vec3 world, const Value* at);
    void AddAnchors(BuiltEntity& built, Vec2 standAt, const Value* offsets);
    void AddActions(GameEntity* entity, const Value* actions);
    void AddAction(GameEntity* entity, EntityActionHandler*& handler, const std::string& name,
                   const Value& def);
    void AddRegion(GameEntity* entity, Engine::Rect box, bool hot);
    void AddSoundPlayback(GameEntity* entity, Engine::Node& spriteNode);
    void AddMiniGame(const std::string& name, GameEntity* entity, const Value& def);
    void CheckMiniGamesAreCombined();
    // Null for an unknown name. The callers decide whether that is an error, since
    // BuildCombinations also accepts the name of an object.
    std::shared_ptr<InventoryItem> Item(std::string_view name) {
        auto it = items.find(name);
        return it == items.end() ? nullptr : it->second;
    }

    LevelBuildState& s;
    Engine::Registry& registry;
    // Set first in Build; the steps after it read the level's sections through it.
    const Value* levelMap = nullptr;
    // Filled by BuildObjects with the floors that the level gives actions to, and read by
    // PlaceFloorSpots once the objects and the exit stand.
    std::vector<GameEntity*> floorsTakingItems;
    LevelData* data = nullptr;
    std::map<std::string, std::shared_ptr<InventoryItem>, std::less<>> items;
    // All rooms of the map, whether the level opens them or not; the opened ones are in the
    // state's rooms.
    std::map<std::string, const Value*, std::less<>> mapRooms;
    // Objects whose mini game runs while something is combined with them, and where it was written.
    std::map<std::string, const Value*, std::less<>> combinedGames;
    // The names under "cast" in file order. AddAnchors makes an anchor for each of them, so an
    // entity that gets its anchors before this is filled would miss them.
    std::vector<std::string> castNames;
    // Per room the y of the walk line and of the furniture line, world units.
    std::map<std::string, std::pair<float, float>, std::less<>> lines;
    std::map<std::string, std::string, std::less<>> objectKinds;     // object -> its kind
    std::map<std::string, const Value*, std::less<>> objectAnchors;  // object -> its merged anchors
    // The state's action records point at definitions inside these maps, so the maps have to live
    // until CheckLevel is done, which they do because the builder lives that long. Holding them by
    // unique_ptr keeps their addresses when the vector grows.
    std::vector<std::unique_ptr<Value>> merged;                      // values made by merging, kept alive
    // The same object that the level root was given, so icons added after BuildRoot reach the root
    // without handing the set over again.
    std::shared_ptr<DescriptionSet> descriptions;                    // the level's, holding the named icons
    // Holds the icons whose picture could be loaded. Characters and objects look their icon up
    // here, so BuildIcons has to run before both.
    std::map<std::string, std::shared_ptr<Engine::Sprite>, std::less<>> icons;  // authored icon -> picture
};

// --- flags

EntityFlag Builder::Flags(const Value* v) {
    // No names give None, and several names are joined with |. An unknown name is reported and the
    // rest still count.
    EntityFlag flags = EntityFlag::None;
    for (const Value* name : NameList(v)) {
        bool known = false;
        // Walks the single bits 1, 2, 4 and so on up to EndGame and compares the printed name of
        // each with the authored one. A flag added above EndGame would not be found and would be
        // reported as unknown until this bound moves with it.
        for (std::uint32_t bit = 1; bit <= static_cast<std::uint32_t>(EntityFlag::EndGame); bit <<= 1) {
            auto flag = static_cast<EntityFlag>(bit);
            if (Engine::NameEquals(ToString(flag), name->Text())) {
                flags = flags | flag;
                known = true;
            }
        }
        if (!known) s.Error(name, fmt::format("unknown flag '{0}'", name->Text()));
    }
    return flags;
}

TriggerFlag Builder::TriggerFlags(const Value* v) {
    static constexpr std::pair<std::string_view, TriggerFlag> names[] = {
        {"NearObject", TriggerFlag::NearObject},
        {"InSameRoom", TriggerFlag::InSameRoom},
        {"InSameHouse", TriggerFlag::InSameHouse},
        {"Always", TriggerFlag::Always}};
    // Starts from Never, so a trigger without "when" gets no condition at all. Several conditions
    // are joined: [NearObject, InSameRoom] sets both flags.
    TriggerFlag flags = TriggerFlag::Never;
    for (const Value* name : NameList(v)) {
        auto it = std::find_if(std::begin(names), std::end(names),
                               [&](const auto& n) { return Engine::NameEquals(n.first, name->Text()); });
        if (it == std::end(names)) {
            s.Error(name, fmt::format("unknown trigger condition '{0}'", name->Text()));
        } else {
            flags = flags | it->second;
        }
    }
    return flags;
}

// --- the whole

bool Builder::Build(Engine::Scene& scene) {
    // The steps below depend on each other through the builder's maps, so their order matters. A
    // step that meets bad input reports it and carries on where it can; the level's author then
    // sees many errors from one load instead of one at a time.
    levelMap = &s.parsed.level;
    Keys(*levelMap, "a level",
         {"name", "map", "rooms", "noRespawn", "cast", "items", "objects", "exit", "combinations", "tricks",
          "tuning", "controls", "icons"});
    // First, because it makes the root node, the level data and the description set that the
    // following steps write into.
    BuildRoot(scene);
    // Before the cast and the objects, which look their icons up by name while they are built.
    BuildIcons();
    // Before any actions are made: AddAction resolves trick names on the spot and reports those it
    // does not find.
    BuildTricks();
    // Before the objects, whose "holds" and mini games name items.
    BuildItems();
    // Rooms give the walk lines on which the cast, the objects and the exit are placed.
    BuildRooms();
    // Before the objects and the exit, which get an anchor for each name of the cast.
    BuildCast();
    BuildObjects();
    BuildExit();
    // After the objects and the exit, because it looks for the stretch of floor that their hot
    // regions leave free.
    PlaceFloorSpots();
    // Needs all portals for the pairing and the cast's names for the anchors, which is why
    // BuildRooms does neither.
    LinkPortals();
    // Late, because a combination may name an item or any entity built so far, and the names are
    // checked here.
    BuildCombinations();
    CheckMiniGamesAreCombined();
    BuildTuning();
    BuildControls();
    // Last, when no further description handlers or records are added.
    LocalizeDescriptions();
    // The list began with the errors from parsing, so this is false for them too, even when the
    // build itself went through.
    return s.errors.empty();
}

void Builder::BuildRoot(Engine::Scene& scene) {
    // The file name without folder and extension: for "levels/attic.yaml" the level is called
    // "level_attic", unless it gives a name of its own.
    std::string shortName = std::filesystem::path(s.parsed.path).stem().string();
    s.levelName = Text(levelMap->Get("name"), "level_" + shortName);
    s.rootNode = scene.CreateRoot(s.levelName);
    if (auto origin = Pair(s.parsed.map.Get("origin"), "the map's origin"))
        s.rootNode->SetLocalPosition({origin->x, origin->y, 0});
    s.root = s.rootNode->AddComponent<LevelRoot>();
    s.root->SetLevelName(s.levelName);
    s.root->SetSourceScenePath(s.parsed.path);
    // The level's texts come from the language tables; its own description records start empty.
    descriptions = std::make_shared<DescriptionSet>();
    s.root->SetDescriptionSetAsset(descriptions);
    data = s.rootNode->AddComponent<LevelData>();
    s.rootNode->AddComponent<TriggerHandler>();
    s.rootNode->AddComponent<CombinationHandler>();
    // The record carries just a name at this point; LocalizeDescriptions fills in the texts at the
    // end.
    s.rootNode->AddComponent<DescriptionHandler>()->SetDescription(DescriptionRecord(s.levelName));
    // BuildControls fetches this component again to hand it the control states, so it has to be
    // there whether or not the level has any.
    auto* loaded = s.rootNode->AddComponent<LoadedLevel>();
    loaded->SetLevelPath(s.parsed.path);
}

void Builder::BuildTricks() {
    static constexpr std::pair<std::string_view, LaughLevel> laughs[] = {{"None", LaughLevel::None},
                                                                         {"Small", LaughLevel::Small},
                                                                         {"Medium", LaughLevel::Medium},
                                                                         {"Big", LaughLevel::Big},
                                                                         {"VeryBig", LaughLevel::VeryBig}};
    const Value* tricks = levelMap->Get("tricks");
    if (!tricks) return;
    std::vector<std::shared_ptr<LevelTrick>> list;
    for (const auto& [name, def] : tricks->Entries()) {
        auto trick = std::make_shared<LevelTrick>();
        // A trick without figures counts 1 coin and a rage of 1000. Both are cut to whole numbers
        // when given, so 2.9 coins become 2.
        BuiltTrick built{trick, &def, 1};
        int rage = 1000;
        if (def.IsMap()) {
            Keys(def, "a trick", {"coins", "rage", "laugh", "start", "jingle"});
            if (auto coins = Float(def.Get("coins"), "coins")) built.coins = static_cast<int>(*coins);
            if (auto r = Float(def.Get("rage"), "rage")) rage = static_cast<int>(*r);
        } else if (!def.IsNull()) {
            s.Error(&def, "a trick is a map of its figures, or {}");
        }
        trick->Initialize(name, built.coins, rage);
        if (const Value* laugh = def.Get("laugh")) {
            auto it = std::find_if(std::begin(laughs), std::end(laughs),
                                   [&](const auto& l) { return Engine::NameEquals(l.first, laugh->Text()); });
            if (it == std::end(laughs)) {
                s.Error(laugh, fmt::format("unknown laugh level '{0}'", laugh->Text()));
            } else {
                trick->SetLaughLevel(it->second);
            }
        }
        if (auto start = Float(def.Get("start"), "start")) trick->SetStartTime(*start);
        if (auto jingle = Bool(def.Get("jingle"))) trick->SetPlayJingle(*jingle);
        list.push_back(trick);
        // The trick is shared, not copied: the level data, this table and the actions that
        // AddAction links to it all hold the same object.
        s.tricks.emplace(name, built);
    }
    data->SetLevelTrickAssets(std::move(list));
}

void Builder::BuildItems() {
    const Value* list = levelMap->Get("items");
    if (!list) return;
    for (const auto& [name, def] : list->Entries()) {
        if (def.IsMap()) Keys(def, "an item", {"icon"});
        // An item "saw" without an icon of its own uses "items/saw.svg". A definition that is not
        // a map, such as an empty one, gets the same default.
        std::string icon = Text(def.IsMap() ? def.Get("icon") : nullptr, "items/" + name + ".svg");
        auto item = std::make_shared<InventoryItem>();
        // The picture may be null if it could not be loaded; the item exists all the same, so that
        // what names it still resolves.
        item->Initialize(name, name, "", Sprite(icon), nullptr, nullptr);
        data->AddInventoryItem(item);
        // The level data holds the item for the game, this map finds it by name during the build.
        items.emplace(name, item);
    }
}

// --- rooms and portals

void Builder::BuildRooms() {
    const Value* rooms = s.parsed.map.Get("rooms");
    if (!rooms || !rooms->IsMap()) {
        if (!s.parsed.mapPath.empty() && !s.parsed.map.IsNull())
            s.Error(&s.parsed.map, "a map lists its rooms under \"rooms\"");
        return;
    }
    // Indexed in full first, so that a name the map lacks can be told from a room that the level
    // leaves closed.
    for (const auto& [name, room] : rooms->Entries()) mapRooms.emplace(name, &room);
    const Value* opened = levelMap->Get("rooms");
    if (!opened || !opened->IsList()) {
        s.Error(opened ? opened : levelMap, "a level lists the rooms it opens: \"rooms: [fro, anc]\"");
        return;
    }
    // Filled before the rooms are made, because BuildRoom reads it for each room. Whether the
    // names are rooms of the level can be told after the loop, so that check comes at the end.
    for (const Value* name : NameList(levelMap->Get("noRespawn"))) s.noRespawn.insert(name->Text());
    for (const Value& name : opened->Items()) {
        auto it = mapRooms.find(name.Text());
        if (it == mapRooms.end()) {
            s.Error(&name, fmt::format("the map has no room '{0}'", name.Text()));
            continue;
        }
        // BuildRoom adds to this map, so a name found here was built by an earlier entry of the
        // same list.
        if (s.rooms.contains(name.Text())) {
            s.Error(&name, fmt::format("the room '{0}' is opened twice", name.Text()));
            continue;
        }
        BuildRoom(name.Text(), *it->second);
    }
    for (const Value* name : NameList(levelMap->Get("noRespawn"))) {
        if (!s.rooms.contains(name->Text()))
            s.Error(name, fmt::format("'{0}' is not a room of the level", name->Text()));
    }
}

void Builder::BuildRoom(const std::string& name, const Value& room) {
    auto rect = room.Get("rect");
    if (!rect || !rect->IsList() || rect->Items().size() != 4) {
        s.Error(&room, fmt::format("the room '{0}' needs its rect: [left, bottom, width, height]", name));
        return;
    }
    float r[4];
    for (int i = 0; i < 4; ++i) r[i] = Number(&rect->Items()[i]).value_or(0);
    Engine::Node* node = s.rootNode->CreateChild(name);
    // The room's node sits on the left bottom corner of its rect, so the size, walk line, focus
    // point and background below are measured from that corner.
    node->SetLocalPosition({r[0], r[1], 0});
    auto* levelRoom = node->AddComponent<LevelRoom>();
    levelRoom->SetRoomName(name);
    node->AddComponent<DescriptionHandler>()->SetDescription(DescriptionRecord(name));
    levelRoom->SetSize({r[2], r[3], 0});
    levelRoom->SetIsRespawnBlocked(s.noRespawn.contains(name));
    s.rooms.emplace(name, levelRoom);
    // BuildExit reads the authored room again through this, to find the map's exit.
    s.roomAt.emplace(name, &room);

    // The walk line runs the room's width at the floor; without one the checks report the room.
    std::optional<float> floor = Number(room.Get("floor"));
    // Without a furniture line of its own a room has it 0.45 above the floor line, so a floor at
    // 1.2 gives 1.65. With no floor line either, the room's bottom stands in for it, though that
    // room gets no entry in lines.
    float furniture = Number(room.Get("furniture")).value_or(floor.value_or(r[1]) + 0.45f);
    if (!floor) s.Error(&room, fmt::format("the room '{0}' has no walk line (\"floor\")", name));
    if (floor) {
        // From map height to height in the room: a floor at 1.2 in a room whose bottom is at 1
        // lies at 0.2.
        float y = *floor - r[1];
        // The walk line stops half a unit short of both walls: a room 8 wide is walked from 0.5 to
        // 7.5. PlaceFloorSpots counts on the same half unit, so the two must change together.
        levelRoom->SetRoomRelativePath(SimplePath({0.5f, y, 0}, {r[2] - 0.5f, y, 0}));
        // The floor: the strip from the room's bottom frame up to the furniture line.
        levelRoom->RoomRegions().emplace_back(Vec2{0.2f, 0.2f}, Vec2{r[2] - 0.4f, furniture - r[1]});
        // An entry here is what marks a room as fit to stand in: characters, objects and the exit
        // are not built in a room without one.
        lines[name] = {*floor, furniture};
    }
    Anchor* focus = Anchor::Create(s.engine, Anchor::CreateTargetName(name, Anchor::FocusAnchorName), node);
    focus->GetNode().SetLocalPosition({r[2] / 2, r[3] / 2, 0});
    levelRoom->SetFocusAnchor(focus, false);

    if (const Value* background = room.Get("background")) {
        if (auto sprite = Sprite(background->Text())) {
            // With the pivot in the picture's corner it covers the room from the node's own
            // corner, and needs no offset.
            sprite->SetNormalisedPivot({0, 0});
            Engine::Node* picture = node->CreateChild("background");
            auto* renderer = picture->AddComponent<Engine::SpriteRenderer>();
            renderer->SetSprite(sprite);
            renderer->SetSortingLayer(std::string(BackgroundLayer));
        }
    }

    // The floor entity, for what is dropped or combined on the floor.
    if (floor) {
        // Named "fro/floor" for a room "fro" and placed in the middle of the walk line.
        // BuildObjects finds it by that name when the level gives the floor actions.
        auto* entity = AddEntity<Floor>(levelRoom, name + "/floor", {r[0] + r[2] / 2, *floor, 0}, &room);
        // A region is measured from its entity, which stands mid-room on the walk line: in a room
        // 8 wide the box starts at -3.7 and is 7.4 wide, so it leaves 0.3 free at both walls.
        AddRegion(entity, {-r[2] / 2 + 0.3f, r[1] + 0.2f - *floor, r[2] - 0.6f, furniture - r[1]}, false);
    }

    // Portals to the opened rooms (the others lead nowhere in this level); the exit comes later.
    const Value* portals = room.Get("portals");
    for (const Value& portal : portals ? portals->Items() : NoValues) {
        std::string kind = Text(portal.Get("kind"));
        std::string target = Text(portal.Get("to"));
        // Left to BuildExit, which searches the authored portals for this kind.
        if (kind == "exit") continue;
        // Compared with the level's list and not with the rooms built so far, since a portal may
        // lead to a room that comes later in the list. A portal to a closed room is dropped
        // without an error; one that names no target is kept.
        if (!target.empty() &&
            !std::any_of(levelMap->Get("rooms")->Items().begin(), levelMap->Get("rooms")->Items().end(),
                         [&](const Value& v) { return v.Text() == target; }))
            continue;
        // The portal's height comes from the room's floor, so without a walk line it has no place
        // to stand and is reported.
        std::optional<float> x = Number(portal.Get("x"));
        if (!x || !floor) {
            s.Error(&portal, "a portal needs its x on the walk line");
            continue;
        }
        // A map may give a portal a name of its own, for a level that knows it by that name.
        const std::string portalName = Text(portal.Get("name"), "to_" + target);
        auto* entity =
            AddEntity<Portal>(levelRoom, fmt::format("{}/{}", name, portalName), {*x, *floor, 0}, &portal);
        BuiltPortal built{entity, &portal, name, target, true};
        if (kind == "door" || kind == "outside") {
            // A door in the left half of its room leads left, any other right: in a room from 0 to
            // 10, a door at 9 gets ToRight, and so does one at exactly 5.
            entity->SetFlag(*x < r[0] + r[2] / 2 ? EntityFlag::ToLeft : EntityFlag::ToRight, true);
        } else if (kind == "stairs_up") {
            entity->SetFlag(EntityFlag::Stairs | EntityFlag::ToBack, true);
        } else if (kind == "stairs_down") {
            entity->SetFlag(EntityFlag::Stairs | EntityFlag::ToFront, true);
        } else {
            // No direction flag can be derived from another kind, so the record says so instead of
            // an error being raised here.
            built.hasDirection = false;
        }
        entity->SetTargetPortalName(target);
        if (auto box = portal.Get("rect"); box && box->IsList() && box->Items().size() == 4) {
            float b[4];
            for (int i = 0; i < 4; ++i) b[i] = Number(&box->Items()[i]).value_or(0);
            // The authored rect is in the map's coordinates and the region in the portal's own,
            // hence the subtraction. With x 9.5 and floor 1.2, the rect [9, 1.5, 1, 2] becomes a
            // box at (-0.5, 0.3), 1 wide and 2 high.
            AddRegion(entity, {b[0] - *x, b[1] - *floor, b[2], b[3]}, false);
            // The hot region keeps the rect's width and top but reaches down to 0.3 below the walk
            // line. The same numbers give a box from -0.3 with height 2 + 0.3 + 0.3 = 2.6, so it
            // ends at 2.3, where the click region ends too.
            AddRegion(entity, {b[0] - *x, 0 - 0.3f, b[2], b[3] + (b[1] - *floor) + 0.3f}, true);
        }
        s.portals.push_back(built);
    }
}

void Builder::LinkPortals() {
    // Two portals belong together when each leads to the other's room, as "fro/to_anc" and
    // "anc/to_fro" do. The first match in building order is taken, and a portal without a
    // counterpart stays unlinked.
    for (BuiltPortal& built : s.portals) {
        for (BuiltPortal& other : s.portals) {
            if (other.room == built.target && other.target == built.room) {
                built.portal->SetTargetPortal(other.portal);
                break;
            }
        }
    }
    // Now the cast is known: each character stands in a doorway on the walk line.
    for (BuiltPortal& built : s.portals) {
        if (BuiltEntity* entity = s.Find(built.portal->WorldObjectName()))
            AddAnchors(*entity, {0, 0}, nullptr);
    }
}

// --- the cast

void Builder::BuildCast() {
    const Value* cast = levelMap->Get("cast");
    if (!cast || !cast->IsMap()) {
        s.Error(cast ? cast : levelMap, "a level names its cast: \"cast: {jasko: {at: [fro, 3]}}\"");
        return;
    }
    // Names are taken before any character is built, so one whose definition turns out bad still
    // counts. The performers among the objects are not in this list, and other entities get no
    // anchor for them.
    for (const auto& [name, def] : cast->Entries()) castNames.push_back(name);
    for (const auto& [name, def] : cast->Entries()) BuildCharacter(name, def);
}

float Builder::PuppetTop(const std::string& puppetName) const {
    // The highest edge of any part in the side view, standing: each part hangs from its joint by its pivot.
    constexpr float Fallback = 2.4f;
    // Any missing link, be it the library, the skin, its rig or the side view, leads to the
    // fallback height of 2.4 instead of an error.
    auto* library = s.engine.GetService<Engine::CastLibrary>();
    auto skin = library ? library->FindSkin(puppetName) : nullptr;
    const auto* view =
        skin && skin->rig ? &skin->views[static_cast<std::size_t>(Engine::PuppetView::Side)] : nullptr;
    if (!view || !*view) return Fallback;
    // Starting from 0 means that parts below the origin do not count, and a result of 0 tells the
    // return that no part was found above it.
    float top = 0;
    // Joints and parts are parallel arrays indexed by bone, so the loop stops at the shorter one;
    // a bone without a part adds nothing.
    for (std::size_t bone = 0; bone < (*view)->joints.size() && bone < (*view)->parts.size(); ++bone) {
        if (const Engine::PuppetPart* part = (*view)->parts[bone])
            top = std::max(top, (*view)->joints[bone].y + part->pivot.y);
    }
    // From picture pixels to world units: a joint at 200 whose part has its pivot at 40 gives 240,
    // which is 2.4 units at 100 pixels a unit.
    return top > 0 ? top / skin->rig->pixelsPerUnit : Fallback;
}

void Builder::BuildCharacter(const std::string& name, const Value& def) {
    if (!def.IsMap()) {
        s.Error(&def, fmt::format("the character '{0}' is a map of keys", name));
        return;
    }
    Keys(def, "a character",
         {"at", "role", "flags", "puppet", "script", "scriptFields", "speeds", "triggers", "actions", "icon",
          "anchors", "active"});
    // The number is checked here so that it can be read below without another test.
    const Value* at = def.Get("at");
    if (!at || !at->IsList() || at->Items().size() != 2 || !Number(&at->Items()[1])) {
        s.Error(at ? at : &def, fmt::format("'{0}' needs a place: \"at: [room, x]\"", name));
        return;
    }
    const std::string& roomName = at->Items()[0].Text();
    auto room = s.rooms.find(roomName);
    // A room that is open but has no walk line is refused as well, because the character's height
    // is taken from that line.
    if (room == s.rooms.end() || !lines.contains(roomName)) {
        s.Error(&at->Items()[0], fmt::format("'{0}' is not a room of the level", roomName));
        return;
    }
    float x = *Number(&at->Items()[1]);
    float floor = lines[roomName].first;

    BuiltCast built;
    built.name = name;
    built.at = &def;
    built.room = roomName;
    // The name decides the default: jasko is the player, everyone else an extra.
    std::string role = Text(def.Get("role"), name == "jasko" ? "player" : "extra");
    static constexpr std::pair<std::string_view, CastRole> roles[] = {{"player", CastRole::Player},
                                                                      {"enemy", CastRole::Enemy},
                                                                      {"pet", CastRole::Pet},
                                                                      {"sleeper", CastRole::Sleeper},
                                                                      {"extra", CastRole::Extra}};
    auto found =
        std::find_if(std::begin(roles), std::end(roles), [&](const auto& r) { return r.first == role; });
    if (found == std::end(roles)) {
        s.Error(def.Get("role"),
                fmt::format("unknown role '{0}': player, enemy, pet, sleeper or extra", role));
    } else {
        built.role = found->second;
    }
    if (built.role == CastRole::Player && name != "jasko")
        s.Error(def.Get("role"), "the player is the character named jasko");

    auto* actor = AddEntity<Actor>(room->second, name, {x, floor, 0}, &def);
    built.actor = actor;
    actor->SetFlag(Flags(def.Get("flags")), true);
    // A character that scripts show in a bubble stands for itself by an authored icon.
    if (const Value* icon = def.Get("icon")) {
        // Unlike an object, a character has no single picture to fall back on, so an icon name
        // that the level does not define is an error.
        auto authored = icons.find(icon->Text());
        if (authored == icons.end()) {
            s.Error(icon, fmt::format("'{0}' is not an icon of the level (icons: {{name: picture}})",
                                      icon->Text()));
        } else {
            actor->GetNode().GetComponent<DescriptionHandler>()->SetDescription(
                DescriptionRecord(name, icon->Text(), authored->second));
        }
    }

    // Its puppet and clips, drawn by the puppet renderer: the cast folder of its name, or the one that
    // `puppet` names (a level's own look for a shared role such as the helper "aux").
    auto set = std::make_shared<EntityAnimSet>();
    // The puppet's name picks the clips and the look, while the records below carry the
    // character's own name. Two characters can so share one puppet and still be told apart.
    const std::string puppetName = Text(def.Get("puppet"), name);
    if (auto* library = s.engine.GetService<Engine::CastLibrary>()) {
        std::vector<std::shared_ptr<EntityAnimation>> records;
        for (const auto& clip : library->Clips(puppetName)) {
            // A clip's length is in seconds: half a second at a rate of 24 frames counts as 12.
            // Rounding evens out small float errors, and the lower bound of 1 keeps a very short
            // clip from having no frames.
            int frames =
                std::max(1, static_cast<int>(std::lround(clip->Length() * Engine::Clip::DefaultFrameRate)));
            records.push_back(std::make_shared<EntityAnimation>(clip, clip->Name(), name, s.levelName,
                                                                Vec3{0, 0, 0}, Vec3{1, 1, 0}, frames));
        }
        // A character without clips is worth a warning and no more; it gets an empty set and the
        // build goes on.
        if (records.empty())
            Engine::Log::Warning("{0}: '{1}' has no clips in cast/{2}/anims.yaml", def.Where(), name,
                                 puppetName);
        set->Initialize(std::move(records));
    }
    actor->SetAnimSet(set);
    s.entities[name].anims = set;
    Engine::Node* sprite = actor->GetNode().CreateChild("sprite");
    sprite->AddComponent<Engine::ClipPlayer>();
    auto* puppet = sprite->AddComponent<Engine::PuppetRenderer>();
    puppet->SetSortingLayer(std::string(SpriteAnimPlayer::SpriteAnimSortingLayerName));
    puppet->SetSortingOrder(CastOrder);
    sprite->AddComponent<SpriteAnimPlayer>();
    AddSoundPlayback(actor, *sprite);

    // Movement, with a speed for each move type it uses.
    ActorMovementBase* movement = nullptr;
    // The player gets his own movement class, marked as player-controlled, and the collision
    // handler. All others share the neighbour's movement, whatever their role.
    if (built.role == CastRole::Player) {
        auto* jasko = actor->GetNode().AddComponent<JaskoMovement>();
        jasko->SetIsPlayerControlled(true);
        movement = jasko;
        actor->GetNode().AddComponent<ActorCollisionHandler>();
    } else {
        movement = actor->GetNode().AddComponent<NeighborMovement>();
    }
    built.movement = movement;
    if (const Value* speeds = def.Get("speeds")) {
        auto names = Engine::EnumNames<MoveType>::Get();
        for (const auto& [typeName, speed] : speeds->Entries()) {
            auto type = std::find_if(names.begin(), names.end(), [&typeName = typeName](const auto& n) {
                return Engine::NameEquals(n.first, typeName);
            });
            // Undefined is refused along with the unknown names: it has a name in the enum but is
            // no way to move.
            if (type == names.end() || type->second == MoveType::Undefined) {
                s.Error(&speed, fmt::format("unknown move type '{0}'", typeName));
                continue;
            }
            Keys(speed, "a speed", {"speed", "noise", "cycle"});
            // Figures left out count as nought, so an entry without "speed" adds a move type that
            // stands still. A malformed figure takes the same default, but is reported.
            Vec2 normal = Pair(speed.Get("speed"), "a speed").value_or(Vec2{0, 0});
            int noise = static_cast<int>(Float(speed.Get("noise"), "noise").value_or(0));
            float cycle = Float(speed.Get("cycle"), "cycle").value_or(0);
            movement->AddMoveSpeed(type->second, MoveSpeed(typeName, normal, {0, 0}, noise, cycle));
        }
    }

    // The brain and its script, made through the class registry.
    auto* brain = actor->GetNode().AddComponent<ActorBrain>();
    built.brain = brain;
    AddBrainScript(brain, built, def);
    if (const Value* triggers = def.Get("triggers")) {
        for (const auto& [behavior, t] : triggers->Entries()) {
            Keys(t, "a trigger", {"with", "when", "repeat", "actor"});
            auto trigger = std::make_shared<ObjectTrigger>();
            TriggerFlag flags = TriggerFlags(t.Get("when"));
            bool repeat = Bool(t.Get("repeat")).value_or(false);
            std::string actorName = Text(t.Get("actor"));
            auto objects = NameList(t.Get("with"));
            // One trigger serves all its objects. It is initialised once in any case, with an
            // empty name if there is no "with", and then once more on the same trigger for each
            // further object: "with: [a, b]" makes two calls.
            trigger->Initialize(behavior, actorName, flags, repeat,
                                objects.empty() ? "" : objects.front()->Text());
            for (std::size_t i = 1; i < objects.size(); ++i)
                trigger->Initialize(behavior, actorName, flags, repeat, objects[i]->Text());
            brain->AddTriggerAsset(trigger);
        }
    }
    AddActions(actor, def.Get("actions"));
    if (built.role == CastRole::Player) actor->AddInventory();
    // Places beside the character that go with him (where he puts down what he carries), as offsets
    // (x, y) from where he stands.
    if (const Value* anchors = def.Get("anchors")) {
        for (const auto& [anchorName, offset] : anchors->Entries()) {
            Vec2 at2 = Pair(&offset, "an anchor").value_or(Vec2{0, 0});
            // Made under the character's node with a local position, so the anchor goes along when
            // he moves.
            Anchor* anchor = Anchor::Create(s.engine, anchorName, &actor->GetNode());
            anchor->GetNode().SetLocalPosition({at2.x, at2.y, 0});
        }
    }
    // His words show in a bubble over his head, wherever he walks, and so does the bar of what he is
    // busy with.
    const Value* authoredAnchors = def.Get("anchors");
    for (std::string_view overHead : {Anchor::BubbleAnchorName, Anchor::ProgressBarAnchorName}) {
        // An authored anchor of this name was made above and takes precedence; without this test
        // there would be two with the same name.
        if (authoredAnchors && authoredAnchors->Get(overHead)) continue;
        Anchor* anchor = Anchor::Create(s.engine, std::string(overHead), &actor->GetNode());
        // Measured on the puppet he is drawn with, which may be named differently from him.
        anchor->GetNode().SetLocalPosition({0, PuppetTop(puppetName), 0});
    }
    // A character that someone brings along later starts out of the world.
    if (Bool(def.Get("active")) == false) actor->GetNode().SetActive(false);
    // Added at the end, so a character turned away by one of the returns above is missing from the
    // state's cast.
    s.cast.push_back(std::move(built));
}

void Builder::AddBrainScript(ActorBrain* brain, BuiltCast& built, const Value& def) {
    // Having no script is allowed and leaves the brain without one. Characters pass their own
    // definition here, performing objects pass their "actor" map; both use the same two keys.
    const Value* script = def.Get("script");
    if (!script) return;
    // Three things can fail here: the class is not registered, it is not an asset class, or it
    // does not derive from BrainScriptBase. The first two leave the asset null and the cast then
    // yields null as well, so a single check covers all of them.
    const Engine::TypeInfo* type = registry.Find(script->Text());
    std::shared_ptr<Engine::Asset> asset =
        type && type->kind == Engine::TypeKind::Asset ? registry.CreateAsset(*type) : nullptr;
    auto brainScript = std::dynamic_pointer_cast<BrainScriptBase>(asset);
    if (!brainScript) {
        s.Error(script, fmt::format("'{0}' is not a registered brain script class", script->Text()));
        return;
    }
    if (const Value* fields = def.Get("scriptFields")) {
        LoaderReadContext ctx(s, registry);
        registry.ReadFields(*type, asset.get(), *fields, ctx);
    }
    // The brain receives the script after its authored fields have been read, not in a half-filled
    // state.
    brain->SetBrainScriptAsset(brainScript);
    built.script = brainScript;
}

// An object that is also a performer: drawn as its kind, it stands where it is put (its speeds are
// nought) and runs the jobs its brain is given. It joins the cast as an extra.
void Builder::MakePerformer(Actor* actor, const std::string& name, const std::string& room, const Value& def,
                            const Value& performer) {
    if (!performer.IsMap()) {
        s.Error(&performer,
                "an object's actor is a map: \"actor: {script: Brakk.Game.Unknown.UnnamedBrain}\"");
        return;
    }
    Keys(performer, "an object's actor", {"script", "scriptFields"});
    BuiltCast built;
    built.name = name;
    built.at = &def;
    built.room = room;
    built.actor = actor;
    auto* movement = actor->GetNode().AddComponent<NeighborMovement>();
    // With a speed of nought for both Idle and Walk, a walk cannot carry the object off its place.
    movement->AddMoveSpeed(MoveType::Idle, MoveSpeed("Idle", {0, 0}, {0, 0}, 0, 0));
    movement->AddMoveSpeed(MoveType::Walk, MoveSpeed("Walk", {0, 0}, {0, 0}, 0, 0));
    built.movement = movement;
    auto* brain = actor->GetNode().AddComponent<ActorBrain>();
    built.brain = brain;
    // The script comes from the "actor" map, whereas the record's place is the whole object, so
    // later messages about this member of the cast point at the object.
    AddBrainScript(brain, built, performer);
    s.cast.push_back(std::move(built));
}

// --- objects

void Builder::BuildObjects() {
    const Value* objects = levelMap->Get("objects");
    if (!objects) return;
    // Intact objects first, so that each twin finds its original.
    for (const auto& [name, def] : objects->Entries()) {
        // Reported in this pass alone; the second loop treats such an entry as having no twin and
        // passes over it quietly.
        if (!def.IsMap()) {
            s.Error(&def, fmt::format("the object '{0}' is a map of keys", name));
            continue;
        }
        // A room's floor is built with the room; the level gives it only actions (what Jasko does
        // when he puts something down there).
        if (BuiltEntity* floor = s.Find(name); floor && dynamic_cast<Floor*>(floor->entity)) {
            // The floor's place and regions come from the room, so any other key would have no
            // effect and is reported.
            Keys(def, "a room's floor", {"actions"});
            AddActions(floor->entity, def.Get("actions"));
            floorsTakingItems.push_back(floor->entity);
            continue;
        }
        // Twins wait for the second loop, since their original may stand further down in the file.
        if (!def.Get("twin")) BuildObject(name, def, nullptr);
    }
    for (const auto& [name, def] : objects->Entries()) {
        const Value* twin = def.IsMap() ? def.Get("twin") : nullptr;
        if (!twin) continue;
        // Being written in the file is not enough: the original may have failed to build. Both are
        // checked, because BuildObject reads the authored original and, at its end, adds the twin
        // to the built one.
        const Value* intact = objects->Get(twin->Text());
        if (!intact || !s.Find(twin->Text())) {
            s.Error(twin, fmt::format("the twin's intact object '{0}' is not an object of the level",
                                      twin->Text()));
            continue;
        }
        BuildObject(name, def, intact);
    }
}

void Builder::BuildObject(const std::string& name, const Value& def, const Value* intact) {
    Keys(def, "an object",
         {"prop", "x", "y", "look", "flags", "anchors", "actions", "holds", "twin", "active", "order", "icon",
          "minigame", "room", "actor"});
    // An object is keyed room/name; one that scripts know by a bare name says its room with "room".
    auto slash = name.find('/');
    // The room comes from the object's own "room", then from the original's, then from the part of
    // the name before the slash: "lir/sofa" is in "lir". A name without a slash and without either
    // key has no room and is an error.
    const Value* roomKey = intact && !def.Get("room") ? intact->Get("room") : def.Get("room");
    std::string roomName = roomKey ? roomKey->Text() : name.substr(0, slash == std::string::npos ? 0 : slash);
    if ((!roomKey && slash == std::string::npos) || !s.rooms.contains(roomName)) {
        s.Error(&def, fmt::format("an object is named room/name, in a room of the level: '{0}'", name));
        return;
    }
    // No message here, as BuildRoom has already reported the missing walk line.
    if (!lines.contains(roomName)) return;
    auto [floor, furniture] = lines[roomName];

    // A twin takes its intact object's kind, place and anchors.
    const Value& placed = intact ? *intact : def;
    // Kind, x and y are read from the original when there is one, so these keys have no effect on
    // the twin itself.
    const Value* prop = placed.Get("prop");
    if (!prop) {
        s.Error(&def, fmt::format("the object '{0}' needs its kind: \"prop: sofa\"", name));
        return;
    }
    auto kindIt = s.parsed.kinds.find(prop->Text());
    if (kindIt == s.parsed.kinds.end()) return;  // reported when the kinds were read
    const Value& kind = kindIt->second;
    Keys(kind, "a prop kind",
         {"picture", "look", "flags", "anchors", "anims", "actions", "wall", "class", "icon"});
    objectKinds[name] = prop->Text();

    std::optional<float> x = Number(placed.Get("x"));
    if (!x) {
        s.Error(placed.Get("x") ? placed.Get("x") : &placed, fmt::format("'{0}' needs its x", name));
        return;
    }
    // Height above the room's furniture line: the object's own "y", else the height its kind hangs
    // at, else 0. A picture kind with "wall: 1" in a room whose furniture line is at 1.65 is
    // placed at 2.65.
    float lift = Number(placed.Get("y")).value_or(Number(kind.Get("wall")).value_or(0));
    LevelRoom* room = s.rooms[roomName];
    std::string kindClass = Text(kind.Get("class"), "Item");
    GameEntity* entity = nullptr;
    // An object that performs actions of its own (a ball in flight) is an actor with a brain; a twin of
    // one is one too.
    const Value* performer = def.Get("actor") ? def.Get("actor") : (intact ? intact->Get("actor") : nullptr);
    if (performer) {
        // Reported, but the actor is still built, so that later steps find the name and do not add
        // errors that merely follow from this one.
        if (kindClass != "Item") s.Error(kind.Get("class"), "an object that is an actor is of class Item");
        auto* actor = AddEntity<Actor>(room, name, {*x, furniture + lift, 0}, &def);
        MakePerformer(actor, name, roomName, def, *performer);
        entity = actor;
    } else if (kindClass == "Floor") {
        entity = AddEntity<Floor>(room, name, {*x, furniture + lift, 0}, &def);
    } else {
        if (kindClass != "Item") s.Error(kind.Get("class"), "a prop kind's class is Item or Floor");
        entity = AddEntity<Game::Item>(room, name, {*x, furniture + lift, 0}, &def);
    }
    BuiltEntity& built = s.entities[name];
    // Flags add up from the kind, the object and, for a twin, its original. Nothing here takes a
    // flag away, so a twin can have more than its original but not fewer.
    entity->SetFlag(Flags(kind.Get("flags")) | Flags(def.Get("flags")), true);
    if (intact) entity->SetFlag(Flags(intact->Get("flags")), true);

    // The picture: the kind's SVG, one element a look.
    std::string picture = Text(kind.Get("picture"), "props/" + prop->Text() + ".svg");
    // The look falls back from the object to its kind and then to the kind's name, so a kind
    // "sofa" with neither shows the element "sofa" of "props/sofa.svg".
    std::string look = Text(def.Get("look"), Text(kind.Get("look"), prop->Text()));
    auto sprite = Sprite(picture + "#" + look);
    std::vector<std::shared_ptr<EntityAnimation>> records;
    // The box is centred on the object and starts at its foot. This one, 1 by 1, keeps an object
    // without a picture clickable; with a picture it takes that size.
    Engine::Rect box{-0.5f, 0, 1, 1};
    if (sprite) {
        // The pivot at the middle of the lower edge matches the box, so the picture and its click
        // region cover the same place.
        sprite->SetNormalisedPivot({0.5f, 0});
        box = {-sprite->Size().x / 2, 0, sprite->Size().x, sprite->Size().y};
        // The still picture becomes a clip of one frame that does not loop, so an object without
        // animations still has something to play under its look's name. It is the first record,
        // and the exchange further down counts on that.
        auto still =
            std::make_shared<SpriteClip>(look, std::vector{sprite}, Engine::Clip::DefaultFrameRate, false);
        records.push_back(std::make_shared<EntityAnimation>(still, look, name, s.levelName, Vec3{0, 0, 0},
                                                            Vec3{1, 1, 0}, 1));
        // An object that is an actor stands as its look when the logic has it stand still.
        if (performer)
            for (std::string_view stand : {"ms", "ms0", "ms1", "ms2", "ms3"})
                records.push_back(std::make_shared<EntityAnimation>(
                    still, std::string(stand), name, s.levelName, Vec3{0, 0, 0}, Vec3{1, 1, 0}, 1));
    } else {
        // Noted so that the missing look is on record as left out and not as unknown.
        built.skippedAnims.push_back(look);
    }
    if (const Value* anims = kind.Get("anims")) {
        for (const auto& [animName, anim] : anims->Entries()) {
            std::vector<std::shared_ptr<Engine::Sprite>> frames;
            for (const Value* frame : NameList(anim.Get("frames"))) {
                if (auto f = Sprite(picture + "#" + frame->Text())) {
                    f->SetNormalisedPivot({0.5f, 0});
                    frames.push_back(f);
                }
            }
            // Frames that fail to load drop out one by one and the animation runs with the rest;
            // it is left out when none remain.
            if (frames.empty()) {
                Engine::Log::Warning("{0}: the animation '{1}' has no frames and is left out", anim.Where(),
                                     animName);
                built.skippedAnims.push_back(animName);
                continue;
            }
            float fps = Number(anim.Get("fps")).value_or(Engine::Clip::DefaultFrameRate);
            bool loop = Bool(anim.Get("loop")).value_or(false);
            // Counted here because the next line moves the frames away and leaves the vector
            // without them.
            int count = static_cast<int>(frames.size());
            auto clip = std::make_shared<SpriteClip>(animName, std::move(frames), fps, loop);
            // Sounds by frame; one whose file is missing is left out.
            if (const Value* sounds = anim.Get("sounds")) {
                for (const auto& [frame, sound] : sounds->Entries()) {
                    // The key is a frame number: "12" in an animation of 24 frames a second puts
                    // the sound at 0.5 seconds. A key that is no number reads as 0 and so falls on
                    // the start.
                    float frameNumber = std::strtof(frame.c_str(), nullptr);
                    std::optional<std::filesystem::path> file = s.engine.GetPaths().Content(sound.Text());
                    // With an error code the test returns false for a path that cannot be
                    // examined, where the other form would throw.
                    std::error_code ec;
                    if (!file || !std::filesystem::exists(*file, ec)) {
                        Engine::Log::Warning("{0}: the sound '{1}' is left out: there is no such file",
                                             sound.Where(), sound.Text());
                        continue;
                    }
                    clip->AddEvent(
                        {frameNumber / fps, std::string(Engine::SoundEventFunction), sound.Text()});
                }
            }
            records.push_back(std::make_shared<EntityAnimation>(clip, animName, name, s.levelName,
                                                                Vec3{0, 0, 0}, Vec3{1, 1, 0}, count));
        }
    }
    // A kind's animation named after the look (a fire that flickers) is what the object plays at rest,
    // in place of the still picture.
    if (sprite && records.size() > 1) {
        // The search starts at the second record, because the first is the still picture and bears
        // the look's name itself. It needs the sprite, as without one there is no still record in
        // front.
        auto moving = std::find_if(records.begin() + 1, records.end(),
                                   [&look](const auto& record) { return record->Name() == look; });
        if (moving != records.end()) {
            // The record is held before the erase, which invalidates the iterator, and then takes
            // the first place: still "fire", "smoke", "fire" becomes "fire", "smoke".
            std::shared_ptr<EntityAnimation> rest = *moving;
            records.erase(moving);
            records.front() = std::move(rest);
        }
    }
    // The icon that stands for it in the bubbles: an authored one by name, else its own picture, named
    // after the object.
    std::string iconName = Text(
        def.Get("icon"), Text(kind.Get("icon"), name.substr(slash == std::string::npos ? 0 : slash + 1)));
    auto authored = icons.find(iconName);
    // A name that matches no authored icon is not yet an error: the object's own picture is used
    // under that name. The error below is raised when there is no picture either and an icon was
    // asked for.
    std::shared_ptr<Engine::Sprite> iconSprite = authored != icons.end() ? authored->second : sprite;
    if (iconSprite) {
        // AddEntity gave the node its handler, so the lookup finds one. The new record replaces
        // the plain one, and its texts follow in LocalizeDescriptions.
        entity->GetNode().GetComponent<DescriptionHandler>()->SetDescription(
            DescriptionRecord(name, iconName, iconSprite));
        built.icon = iconName;
    } else if (def.Get("icon") || kind.Get("icon")) {
        s.Error(def.Get("icon") ? def.Get("icon") : kind.Get("icon"),
                fmt::format("'{0}' is not an icon of the level (icons: {{name: picture}})", iconName));
    }

    auto set = std::make_shared<EntityAnimSet>();
    set->Initialize(std::move(records));
    entity->SetAnimSet(set);
    built.anims = set;
    Engine::Node* spriteNode = entity->GetNode().CreateChild("sprite");
    // Without a picture the node gets no renderer, but still the players below, so that the object
    // can take animation calls like any other.
    if (sprite) {
        auto* renderer = spriteNode->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->SetSortingLayer(std::string(PropLayer));
        // A twin is drawn where its original is, unless it says otherwise.
        renderer->SetSortingOrder(
            static_cast<int>(Number(def.Get("order")).value_or(Number(placed.Get("order")).value_or(0))));
        entity->SetDefaultSprite(sprite);
    }
    spriteNode->AddComponent<Engine::ClipPlayer>();
    spriteNode->AddComponent<SpriteAnimPlayer>();
    AddSoundPlayback(entity, *spriteNode);

    // Click region on the picture, hot region from the walk line up to its top.
    AddRegion(entity, box, false);
    // The distance from the object's foot down to the walk line, negative for what stands above
    // it: a floor at 1.2 and a foot at 1.65 give -0.45.
    float below = floor - (furniture + lift);
    // Wider than the picture by 0.2 on both sides, and from 0.3 below the walk line up to the
    // picture's top. With -0.45 and a picture 1 high the box starts at -0.75 and is 1 + 0.45 + 0.3
    // = 1.75 high, which ends at 1.
    AddRegion(entity, {box.x - 0.2f, below - 0.3f, box.width + 0.4f, box.YMax() - below + 0.3f}, true);

    // Anchors: the kind's, the intact object's and the object's own, for each character.
    auto anchors = std::make_unique<Value>(Value::Map());
    // General to particular: the kind's anchors first, then the original's, then the object's own.
    if (const Value* a = kind.Get("anchors")) anchors->MergeFrom(*a);
    if (intact)
        if (const Value* a = intact->Get("anchors")) anchors->MergeFrom(*a);
    if (const Value* a = def.Get("anchors")) anchors->MergeFrom(*a);
    // The offset down to the walk line is the same as for the hot region, so characters stand on
    // the floor in front of an object that hangs on the wall.
    AddAnchors(built, {0, floor - (furniture + lift)}, anchors.get());
    merged.push_back(std::move(anchors));

    // Actions: the kind's, with the object's merged over them action by action.
    auto actions = std::make_unique<Value>(Value::Map());
    // Here a twin differs from its anchors: it takes the actions of its kind and its own, but not
    // those written on the original.
    if (const Value* a = kind.Get("actions")) actions->MergeFrom(*a);
    if (const Value* a = def.Get("actions")) actions->MergeFrom(*a);
    AddActions(entity, actions.get());
    // AddActions left pointers into this map in the state's action records, so it is kept. Moving
    // the unique_ptr does not move the map itself.
    merged.push_back(std::move(actions));

    // A container holds items.
    if (const Value* holds = def.Get("holds")) {
        // Done before the mini game, since a search game is refused on an object without an
        // inventory. A twin needs "holds" of its own; the original's is not read.
        InventoryHandler* inventory = entity->AddInventory();
        entity->SetFlag(EntityFlag::Container, true);
        auto add = [&](const std::string& itemName, const Value& at, int count) {
            if (auto item = Item(itemName)) {
                inventory->Add(item, count);
            } else {
                s.Error(&at, fmt::format("'{0}' is not an item of the level", itemName));
            }
        };
        // A map gives counts, as in {saw: 2}, and a count that is no number is taken as 1. A
        // single name or a list puts in one of each.
        if (holds->IsMap()) {
            for (const auto& [itemName, count] : holds->Entries())
                add(itemName, count, static_cast<int>(Number(&count).value_or(1)));
        } else {
            for (const Value* item : NameList(holds)) add(item->Text(), *item, 1);
        }
    }

    // After the flags and the inventory, because AddMiniGame checks both.
    if (const Value* game = def.Get("minigame")) AddMiniGame(name, entity, *game);

    if (intact) {
        if (BuiltEntity* original = s.Find(def.Get("twin")->Text())) {
            // The original keeps a handle to its twin and so can find it while it is out of the
            // world. The twin starts inactive whatever its "active" says.
            original->entity->Alternatives().push_back(entity->GetHandle<GameEntity>());
        }
        entity->GetNode().SetActive(false);
    }
    // An absent "active" gives an empty optional, which does not equal false, so the object stays
    // in the world unless it is told otherwise.
    if (Bool(def.Get("active")) == false) entity->GetNode().SetActive(false);
}

// --- the exit

void Builder::BuildExit() {
    const Value* def = levelMap->Get("exit");
    if (def) Keys(*def, "the exit", {"at", "portal", "actions"});
    std::string roomName;
    std::optional<float> x;
    const Value* rectValue = nullptr;
    // A place given by the level wins over the map's own exit, and it then has no rect, so the
    // standard regions further down apply.
    if (const Value* at = def ? def->Get("at") : nullptr) {
        if (!at->IsList() || at->Items().size() != 2) {
            s.Error(at, "the exit's place is [room, x]");
            return;
        }
        roomName = at->Items()[0].Text();
        x = Number(&at->Items()[1]);
    } else {
        // The map's exit, in a room the level opens.
        for (const auto& [name, room] : s.rooms) {
            // The opened rooms alone are searched. The loop does not stop at a find, so with
            // several exits the last one in the order of this map is taken.
            const Value* portals = s.roomAt[name]->Get("portals");
            for (const Value& portal : portals ? portals->Items() : NoValues) {
                if (Text(portal.Get("kind")) != "exit") continue;
                roomName = name;
                x = Number(portal.Get("x"));
                rectValue = portal.Get("rect");
            }
        }
    }
    // Set before the return below, so a level without an exit still has a place for the message.
    s.exitAt = def ? def : levelMap;
    if (roomName.empty() || !x || !lines.contains(roomName))
        return;  // the checks report a level without exit
    float floor = lines[roomName].first;
    // The same name serves for the anchors below, where the entity is looked up again.
    auto* exit = AddEntity<LevelExit>(s.rooms[roomName], "endgame_exit", {*x, floor, 0}, s.exitAt);
    exit->SetFlag(EntityFlag::EndGame, true);
    exit->SetTargetRoomName(roomName);
    s.exit = exit;
    if (rectValue && rectValue->IsList() && rectValue->Items().size() == 4) {
        float b[4];
        for (int i = 0; i < 4; ++i) b[i] = Number(&rectValue->Items()[i]).value_or(0);
        // The same shift as for a portal: the rect becomes relative to the exit, and the hot
        // region beside it keeps the top but starts 0.3 below the walk line.
        AddRegion(exit, {b[0] - *x, b[1] - floor, b[2], b[3]}, false);
        AddRegion(exit, {b[0] - *x, -0.3f, b[2], b[3] + (b[1] - floor) + 0.3f}, true);
    } else {
        // Without a rect the exit is 1.4 wide and 2 high, centred on its x. The hot region starts
        // 0.3 lower and is 0.3 higher, so both end at the same top.
        AddRegion(exit, {-0.7f, 0, 1.4f, 2}, false);
        AddRegion(exit, {-0.7f, -0.3f, 1.4f, 2.3f}, true);
    }
    AddAnchors(*s.Find("endgame_exit"), {0, 0}, nullptr);
    if (def) AddActions(exit, def->Get("actions"));
    if (const Value* portal = def ? def->Get("portal") : nullptr) {
        BuiltEntity* built = s.Find(portal->Text());
        // The name may belong to an object or a character, so the cast decides whether it is a
        // portal; an unknown name and a wrong kind get the same message.
        auto* p = built ? dynamic_cast<Portal*>(built->entity) : nullptr;
        if (!p) {
            s.Error(portal, fmt::format("'{0}' is not a portal of the level", portal->Text()));
        } else {
            exit->SetExitPortal(p);
        }
    }
}

// --- combinations, tuning, controls

void Builder::BuildCombinations() {
    const Value* list = levelMap->Get("combinations");
    if (!list) return;
    auto* handler = s.rootNode->GetComponent<CombinationHandler>();
    // A name is good if it is an item or an entity built by now, which takes in portals, floors
    // and the exit.
    auto known = [&](std::string_view n) { return Item(n) || s.Find(n); };
    for (const auto& [result, def] : list->Entries()) {
        // Two forms are accepted: the bare list of ingredients, or a map that has the list under
        // "of" and adds further keys.
        const Value* of = def.IsMap() ? def.Get("of") : &def;
        if (def.IsMap()) Keys(def, "a combination", {"of", "anim", "trick", "wrong", "layer"});
        if (!of || !of->IsList() || of->Items().empty()) {
            s.Error(&def, "a combination lists what it is made of: [saw, lir/sofa]");
            continue;
        }
        // An unknown name is reported and the combination still made, so the names after it are
        // checked in the same load.
        if (!known(result)) s.Error(&def, fmt::format("'{0}' is not an item or object of the level", result));
        std::vector<Ingredient> ingredients;
        for (const Value& part : of->Items()) {
            // A plain name is used up by the combination, {keep: name} is not: [saw, {keep:
            // lir/sofa}] takes the saw and leaves the sofa.
            const Value* name = &part;
            bool consume = true;
            if (part.IsMap()) {
                name = part.Get("keep");
                consume = false;
                if (!name) {
                    s.Error(&part, "an ingredient is a name or {keep: name}");
                    continue;
                }
            }
            if (!known(name->Text()))
                s.Error(name, fmt::format("'{0}' is not an item or object of the level", name->Text()));
            ingredients.emplace_back(name->Text(), consume);
        }
        auto combination = std::make_shared<Combination>();
        const Value* map = def.IsMap() ? &def : nullptr;
        combination->Initialize(result, Text(map ? map->Get("anim") : nullptr),
                                // Without a layer of its own the result keeps its drawing order (-1).
                                static_cast<int>(Number(map ? map->Get("layer") : nullptr).value_or(-1)),
                                Bool(map ? map->Get("trick") : nullptr).value_or(false),
                                Bool(map ? map->Get("wrong") : nullptr).value_or(false),
                                std::move(ingredients));
        handler->AddCombination(combination);
    }
}

void Builder::CheckMiniGamesAreCombined() {
    // Lets the loop below run over nothing when the level has no combinations, in which case each
    // game collected here is reported.
    static const std::vector<std::pair<std::string, Value>> NoEntries;
    const Value* list = levelMap->Get("combinations");
    // AddMiniGame collected these objects while combinations were still unread. A game that starts
    // through a combination could not be reached if no combination named its object, so that is an
    // error here.
    for (const auto& [object, at] : combinedGames) {
        bool used = false;
        for (const auto& [result, def] : list ? list->Entries() : NoEntries) {
            const Value* of = def.IsMap() ? def.Get("of") : &def;
            if (!of || !of->IsList()) continue;
            for (const Value& part : of->Items()) {
                // A kept ingredient counts like one that is used up, since the object takes part
                // either way.
                const Value* ingredient = part.IsMap() ? part.Get("keep") : &part;
                if (ingredient && ingredient->Text() == object) used = true;
            }
        }
        if (!used)
            s.Error(at, fmt::format("the mini game of '{0}' runs while something is combined with it, but no "
                                    "combination uses it",
                                    object));
    }
}

void Builder::BuildTuning() {
    const Value* tuning = levelMap->Get("tuning");
    if (!tuning) return;
    const Engine::TypeInfo* type = registry.Find(typeid(LevelData));
    if (!type) {
        s.Error(tuning, "the level data's class is not registered");
        return;
    }
    // The items and tricks were put into the level data from their own sections, so these fields
    // are named as ones to pass over.
    static constexpr std::string_view skip[] = {"inventoryItems", "tricks", "achievableCoins"};
    LoaderReadContext ctx(s, registry);
    registry.ReadFields(*type, static_cast<Engine::Component*>(data), *tuning, ctx, skip);
}

void Builder::BuildControls() {
    const Value* controls = levelMap->Get("controls");
    if (!controls) return;
    auto* db = s.engine.GetService<Engine::AssetDatabase>();
    std::string error;
    // The cast makes an asset of another type come out null, so a wrong file and a missing one are
    // handled alike; the loader's message is added where there is one.
    auto asset = db ? std::dynamic_pointer_cast<ControlStateSet>(
                          db->Load(controls->Text(), typeid(ControlStateSet), error))
                    : nullptr;
    if (!asset) {
        s.Error(controls, fmt::format("'{0}' is not a control-state set{1}{2}", controls->Text(),
                                      error.empty() ? "" : ": ", error));
        return;
    }
    s.rootNode->GetComponent<LoadedLevel>()->SetControlStateSet(asset);
}

// --- icons and texts

void Builder::BuildIcons() {
    const Value* authored = levelMap->Get("icons");
    if (!authored) return;
    if (!authored->IsMap()) {
        s.Error(authored, "the icons are a map: {name: picture}");
        return;
    }
    for (const auto& [iconName, picture] : authored->Entries()) {
        auto sprite = Sprite(picture.Text());
        // The name then stays undefined, and a character that asks for this icon is reported as
        // naming an unknown one.
        if (!sprite) continue;  // reported by the picture's loading
        // Kept twice: here for the lookups during the build, and in the level's description set
        // for use by name once the level runs.
        icons[iconName] = sprite;
        descriptions->Add(DescriptionRecord(iconName, iconName, sprite), false);
    }
}

void Builder::LocalizeDescriptions() {
    // Every record was replaced after its handler was made, so each takes its texts from the tables now;
    // a change of language later reaches each handler by itself.
    for (auto* handler : s.rootNode->GetComponentsInChildren<DescriptionHandler>(true)) handler->Localize();
}

// --- entities

template <class T>
T* Builder::AddEntity(LevelRoom* room, const std::string& worldName, Vec3 world, const Value* at) {
    // The second of two equal names is reported but still built, and it takes over the entry at
    // the end. That does no harm, because the error makes BuildLevel drop the tree.
    if (s.entities.contains(worldName) && s.entities[worldName].entity) {
        s.Error(at, fmt::format("there are two objects named '{0}'", worldName));
    }
    // The node is named by what follows the first slash: "fro/to_anc" gives "to_anc", and a name
    // without a slash, such as "jasko", is used whole.
    std::string nodeName =
        worldName.substr(worldName.find('/') == std::string::npos ? 0 : worldName.find('/') + 1);
    Engine::Node* node = room->GetNode().CreateChild(nodeName);
    // The room hangs directly under the root, so the two local positions add up to where it is.
    // Subtracting that turns the given place into one inside the room: x 12 in a room at 10
    // becomes 2.
    Vec3 roomAt = room->GetNode().LocalPosition() + s.rootNode->LocalPosition();
    node->SetLocalPosition(world - roomAt);
    auto* entity = node->AddComponent<T>();
    entity->SetWorldObjectName(worldName);
    // Its texts come from the language tables under its name, once the level is localised.
    node->AddComponent<DescriptionHandler>()->SetDescription(DescriptionRecord(worldName));
    BuiltEntity& built = s.entities[worldName];
    built.entity = entity;
    built.at = at;
    return entity;
}

// An anchor for each character (and each other anchor named), at the entity's standing point on the walk
// line moved by its offset.
void Builder::AddAnchors(BuiltEntity& built, Vec2 standAt, const Value* offsets) {
    // The cast comes first, then the names that appear in the offsets alone, so a place for
    // something other than a character can be authored the same way.
    std::vector<std::string> names = castNames;
    if (offsets) {
        for (const auto& [name, offset] : offsets->Entries()) {
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    }
    for (const std::string& name : names) {
        // An anchor that the entity has already is left as it is, so a second call adds only the
        // names that are new.
        if (std::find(built.anchors.begin(), built.anchors.end(), name) != built.anchors.end()) continue;
        Vec2 offset{0, 0};
        // A name without an offset stands at the common point. With that point at (0, -0.45), an
        // offset of [0.5, 0] puts the anchor at (0.5, -0.45).
        if (offsets)
            if (const Value* o = offsets->Get(name)) offset = Pair(o, "an anchor").value_or(offset);
        Anchor* anchor = Anchor::Create(s.engine, name, &built.entity->GetNode());
        anchor->GetNode().SetLocalPosition({standAt.x + offset.x, standAt.y + offset.y, 0});
        built.anchors.push_back(name);
    }
}

void Builder::AddActions(GameEntity* entity, const Value* actions) {
    if (!actions) return;
    // May be null for an entity without actions so far; AddAction then makes the handler when it
    // has an action to put in, and the pointer serves the calls after it.
    auto* handler = entity->GetNode().GetComponent<EntityActionHandler>();
    for (const auto& [name, entry] : actions->Entries()) {
        // An action that its performers do differently is a list of maps, one for each set of them.
        std::vector<const Value*> defs;
        if (entry.IsList()) {
            for (const Value& item : entry.Items()) defs.push_back(&item);
        } else {
            defs.push_back(&entry);
        }
        for (const Value* each : defs) AddAction(entity, handler, name, *each);
    }
}

// The handler is passed by reference so that the one made for the first action is used for the
// next. An entity whose actions all turn out bad or without a performer does not get one.
void Builder::AddAction(GameEntity* entity, EntityActionHandler*& handler, const std::string& name,
                        const Value& def) {
    if (!def.IsMap()) {
        s.Error(&def, fmt::format("the action '{0}' is a map of keys (or a list of them)", name));
        return;
    }
    Keys(def, "an action",
         {"by", "anim", "next", "objectAnim", "objectNext", "time", "progress", "noise", "behavior",
          "behaviorBy", "always", "trick", "tricks", "moves"});
    auto performers = NameList(def.Get("by"));
    if (performers.empty())
        s.Error(&def, fmt::format("the action '{0}' needs its performer: \"by: jasko\"", name));
    std::vector<std::shared_ptr<LevelTrick>> tricks;
    // Both spellings are accepted and joined, "trick" for one and "tricks" for more. An unknown
    // trick is reported and left out, and the action keeps the others.
    auto trickNames = NameList(def.Get("trick"));
    for (const Value* t : NameList(def.Get("tricks"))) trickNames.push_back(t);
    for (const Value* t : trickNames) {
        auto it = s.tricks.find(t->Text());
        if (it == s.tricks.end()) {
            s.Error(t, fmt::format("'{0}' is not a trick of the level", t->Text()));
        } else {
            tricks.push_back(it->second.trick);
        }
    }
    for (const Value* performer : performers) {
        // Each performer gets an action of his own under the same name: "by: [jasko, neighbor]"
        // makes two, with the same tricks. Without performers the loop does nothing, and the error
        // above has said why.
        if (!handler) handler = entity->GetNode().AddComponent<EntityActionHandler>();
        // A time that is left out is passed as -1 and so differs from an authored 0; a noise that
        // is left out is 0.
        auto action = std::make_shared<EntityAction>(
            name, performer->Text(), Text(def.Get("objectAnim")), Text(def.Get("anim")),
            Text(def.Get("objectNext")), Text(def.Get("next")), Text(def.Get("behavior")),
            Text(def.Get("behaviorBy")), Bool(def.Get("always")).value_or(false),
            Float(def.Get("time"), "time").value_or(-1),
            static_cast<int>(Float(def.Get("noise"), "noise").value_or(0)));
        action->SetShowProgress(Bool(def.Get("progress")).value_or(false));
        action->TrickAssets() = tricks;
        if (const Value* moves = def.Get("moves")) {
            for (const Value& move : moves->Items()) {
                Keys(move, "a move", {"to", "from", "until", "object"});
                Vec2 to = Pair(move.Get("to"), "a move's destination").value_or(Vec2{0, 0});
                action->AddTranslation({to.x, to.y, 0}, Float(move.Get("from"), "from").value_or(0),
                                       Float(move.Get("until"), "until").value_or(0),
                                       Bool(move.Get("object")).value_or(true));
            }
        }
        // The raw pointer is taken before the action is moved into the handler, which keeps it
        // alive from then on. The definition is stored with it so that a later message can name
        // its place.
        s.actions.push_back({action.get(), entity, &def});
        handler->Add(std::move(action));
    }
}

// The entity's sounds play on an audio source of its own, through the effects group; its clips' sound
// events reach it through the event handler beside its clip player.
void Builder::AddMiniGame(const std::string& name, GameEntity* entity, const Value& def) {
    if (!def.IsMap()) {
        s.Error(&def, "a mini game is a map: {kind: search}");
        return;
    }
    Keys(def, "a mini game",
         {"kind", "name", "difficulty", "reels", "icons", "target", "cursor", "cursorUnder"});
    const Value* kindName = def.Get("kind");
    // Points into the constant table, so it stays good; null after the loop means that the kind is
    // missing or unknown.
    const MiniGameKind* kind = nullptr;
    for (const MiniGameKind& k : MiniGameKinds)
        if (kindName && kindName->Text() == k.name) kind = &k;
    if (!kind) {
        s.Error(kindName ? kindName : &def, "a mini game's kind is trick, search, hide, dummy or auto");
        return;
    }
    // Reports keys that belong to another kind of game, which would otherwise be written and have
    // no effect.
    auto only = [&](std::initializer_list<std::string_view> keys, std::string_view kinds) {
        for (std::string_view key : keys)
            if (const Value* v = def.Get(key))
                s.Error(v, fmt::format("'{0}' belongs to {1} mini game", key, kinds));
    };
    if (kind->name != "search") only({"reels", "icons", "target"}, "a search");
    if (kind->name != "trick") only({"cursor", "cursorUnder"}, "a trick");

    // Where the game can start: the job that reaches the object must exist. Hiding starts a hideout's
    // game whatever its kind, so only the kinds played while hidden go on a hideout.
    const bool hideout = entity->GetFlag(EntityFlag::HideOut);
    if (hideout && kind->start != MiniGameStart::Hide && kind->start != MiniGameStart::CombineOrHide)
        s.Error(kindName,
                fmt::format("'{0}' is a hideout: hiding in it would start its {1} game", name, kind->name));
    switch (kind->start) {
        case MiniGameStart::Take:
            if (!entity->Inventory())
                s.Error(kindName, fmt::format("a search game runs while taking from a container: give '{0}' "
                                              "\"holds\"",
                                              name));
            break;
        case MiniGameStart::Hide:
            if (!hideout)
                s.Error(
                    kindName,
                    fmt::format("a hide game runs while hiding: '{0}' is no hideout (flag HideOut)", name));
            break;
        case MiniGameStart::Combine:
            // Whether a combination really uses the object cannot be told yet, so it is noted and
            // checked by CheckMiniGamesAreCombined.
            combinedGames[name] = kindName;
            break;
        case MiniGameStart::CombineOrHide:
            // On a hideout this kind is started by hiding, so no combination is asked for;
            // anywhere else it needs one.
            if (!hideout) combinedGames[name] = kindName;
            break;
    }

    const Engine::TypeInfo* type = registry.Find(MiniGameHandlerClass);
    // The handler is made detached, then filled, and joins the node in the last line, so it is not
    // part of the tree before its fields are set.
    std::shared_ptr<Engine::Component> handler = type ? registry.CreateComponent(*type) : nullptr;
    if (!handler) {
        s.Error(&def, "the mini games are not part of this program");
        return;
    }
    // The handler's own fields, each from the line that gave it.
    Value fields = Value::Map(def.Line());
    // The authored keys are translated to the handler's field names, "reels" to "numSlots" for
    // example. Copying the authored values keeps their places, so an error in reading a field
    // points into the level file.
    fields.Set("prefab", Value::Scalar(std::string(kind->prefab), kindName->Line()));
    if (const Value* v = def.Get("name")) fields.Set("miniGameName", *v);
    if (const Value* difficulty = def.Get("difficulty")) {
        // A pair such as [1, 3] sets the start and the end, a single number just the start.
        // Anything malformed is reported by Pair or Float and sets neither.
        if (auto range = difficulty->IsList() ? Pair(difficulty, "a difficulty range") : std::nullopt) {
            fields.Set("startDifficulty", difficulty->Items()[0]);
            fields.Set("endDifficulty", difficulty->Items()[1]);
        } else if (!difficulty->IsList() && Float(difficulty, "a difficulty")) {
            fields.Set("startDifficulty", *difficulty);
        }
    }
    if (def.Get("reels") || def.Get("icons")) {
        // Reels or icons given by hand switch the automatic difficulty off.
        fields.Set("autoDifficulty", Value::Scalar("false", def.Line()));
        for (auto [key, field] : {std::pair{"reels", "numSlots"}, std::pair{"icons", "numItems"}}) {
            const Value* v = def.Get(key);
            if (!v) continue;
            // 3 passes; 1 is too small and 2.5 is not whole, and both are reported and not set.
            if (auto n = Number(v); !n || *n < 2 || *n != std::floor(*n))
                s.Error(v, fmt::format("'{0}' is a whole number of at least 2", key));
            else
                fields.Set(field, *v);
        }
    }
    if (const Value* v = def.Get("target")) fields.Set("targetItem", *v);
    if (const Value* v = def.Get("cursor")) fields.Set("overlaySprite", *v);
    if (const Value* v = def.Get("cursorUnder")) fields.Set("underlaySprite", *v);
    // The target is written as an item's name, so this context looks it up in the builder's items;
    // the lambda uses the builder and must not outlive it.
    MiniGameReadContext ctx(s, registry, [this](std::string_view item) { return Item(item); });
    registry.ReadFields(*type, handler.get(), fields, ctx);
    entity->SetFlag(EntityFlag::MiniGame, true);
    // The node takes the handler over here, so nothing may use the pointer after this line.
    entity->GetNode().Attach(std::move(handler));
}

void Builder::AddSoundPlayback(GameEntity* entity, Engine::Node& spriteNode) {
    // An entity whose animations make sounds has its source already, set up with its animation set.
    Engine::AudioSource* source = entity->GetNode().GetComponent<Engine::AudioSource>();
    // A second source on the node would leave two to keep in step, so an existing one is reused.
    if (!source) source = entity->GetNode().AddComponent<Engine::AudioSource>();
    if (const Engine::TypeInfo* type = registry.Find(typeid(Engine::AudioSource))) {
        Value fields = Value::Map();
        // The output is set through the registry, the way an authored "output: SFX" would be read.
        fields.Set("output", Value::Scalar("SFX"));
        LoaderReadContext ctx(s, registry);
        registry.ReadFields(*type, static_cast<Engine::Component*>(source), fields, ctx);
    }
    // The event handler sits on the sprite node beside the clip player, while the source is on the
    // entity's own node; this call joins the two.
    spriteNode.AddComponent<AnimEventHandler>()->SetAudioSource(source);
}

void Builder::PlaceFloorSpots() {
    constexpr float HalfWidth = 0.7f;
    for (GameEntity* floor : floorsTakingItems) {
        LevelRoom* room = floor->CurrentRoom();
        if (!room) continue;
        // The room's walk line runs its width, half a unit in from each wall.
        const float left = room->GetNode().Position().x + 0.5f;
        const float right = room->GetNode().Position().x + room->Size().x - 0.5f;
        // The two ends of the walk line count as taken, so there is at least one gap even in an
        // empty room.
        std::vector<float> taken{left, right};
        for (RegionHandler* region : room->GetNode().GetComponentsInChildren<RegionHandler>(true)) {
            // What counts is the place of the entity, not the width of its region. Characters are
            // passed over because they move about, and so is the floor itself, whose spot is being
            // sought. An entity with two hot regions is entered twice, which merely adds a gap of
            // width 0.
            GameEntity* entity = region->Entity();
            if (region->RegionType() == RegionHandler::RegionTypeTag::HotRegion && entity &&
                entity != floor && !dynamic_cast<Actor*>(entity))
                taken.push_back(entity->Position().x);
        }
        std::sort(taken.begin(), taken.end());
        float spot = floor->Position().x;
        float widest = -1;
        for (std::size_t i = 0; i + 1 < taken.size(); ++i) {
            // An entity may stand beyond the end of the walk line; the limits keep the gap on it.
            const float a = std::max(taken[i], left), b = std::min(taken[i + 1], right);
            // Of equal gaps the leftmost stays, as the comparison is strict. With ends at 0.5 and
            // 9.5 and objects at 3 and 5 the gaps are 2.5, 2 and 4.5, so the spot is the middle of
            // the last, 7.25.
            if (b - a > widest) {
                widest = b - a;
                spot = (a + b) / 2;
            }
        }
        // Regions are relative to the floor entity, so its own x is taken off: for a spot at 7.25
        // and a floor at 5 the box runs from 1.55 to 2.95.
        AddRegion(floor, {spot - floor->Position().x - HalfWidth, -0.3f, 2 * HalfWidth, 2.3f}, true);
    }
}

void Builder::AddRegion(GameEntity* entity, Engine::Rect box, bool hot) {
    RegionHandler* region = RegionHandler::Create(
        hot ? RegionHandler::RegionTypeTag::HotRegion : RegionHandler::RegionTypeTag::ClickRegion,
        entity->GetNode());
    // The box is given by its left bottom corner and its size, relative to the entity, but the
    // collider takes its centre: {-0.7, 0, 1.4, 2} is centred on (0, 1).
    region->AddBoxCollider2D({box.x + box.width / 2, box.y + box.height / 2}, {box.width, box.height}, true);
}

}  // namespace

LevelBuildResult BuildLevel(Engine::Engine& engine, Engine::Scene& scene, const ParsedLevel& parsed) {
    LevelBuildResult result;
    LevelBuildState state(engine, parsed);
    // Errors from parsing are carried over first. The build runs in spite of them, to find what
    // else is wrong, but the result is a failure either way.
    state.errors = parsed.errors;
    if (!parsed.level.IsNull()) {
        // Open until the end of this block, so it spans both the build and the checks. The builder
        // is declared after it and is therefore destroyed before it closes.
        Engine::Engine::BuildScope building(engine);
        Builder builder(state);
        builder.Build(scene);
        // The checks run on a level that was built without any error. The builder has to be alive
        // still, because the state points into the maps that it merged.
        if (state.errors.empty()) CheckLevel(state);
    }
    for (const std::string& error : state.errors) Engine::Log::Error("{0}", error);
    // The list is moved out, so from here on the result's own list has to be asked, not the
    // state's.
    result.errors = std::move(state.errors);
    if (result.errors.empty()) {
        result.root = state.root;
    } else if (state.rootNode) {
        // A failed build takes its whole tree out again and leaves the result without a root, so
        // the scene keeps no half-built level.
        engine.Destroy(state.rootNode);
    }
    return result;
}

}  // namespace Brakk::Game::Logic
