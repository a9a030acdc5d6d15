// The neighbour's house: its map data must hold together (rooms, portals and their partners, pictures
// that fill their rooms), and every room is drawn furnished, with Jasko and the neighbour standing in
// it, into PNGs under the build folder (house/) for looking at.

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/PuppetRenderer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Yaml.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace Brakk::Engine;
namespace fs = std::filesystem;

namespace {

const fs::path kContent = fs::path(BRAKK_SOURCE_DIR) / "content";
const fs::path kShots = fs::path(BRAKK_BINARY_DIR) / "house";

// Gives NAN for a missing or non-scalar value. Comparisons with NAN are false, so a number left
// out of the map fails the range checks instead of passing as 0. Text that does not start with a
// number makes std::stof throw.
float Number(const Value* value) {
    return value && value->IsScalar() ? std::stof(value->Text()) : NAN;
}

// All four stay NAN unless the list has exactly four items, so a rectangle with a number too few
// fails as a whole.
std::array<float, 4> Box(const Value* value) {
    std::array<float, 4> box{NAN, NAN, NAN, NAN};
    if (value && value->IsList() && value->Items().size() == 4)
        for (std::size_t i = 0; i < 4; ++i) box[i] = Number(&value->Items()[i]);
    return box;
}

struct Portal {
    std::string to;
    std::string kind;
    float x = NAN;
    std::array<float, 4> rect{};
    // The portal's place in the map file, put into the test trace so that a failure points to its
    // entry.
    std::string where;
};

struct Room {
    std::string key;
    std::array<float, 4> rect{};  // left, bottom, width, height
    // Height of the line the cast stands on; `furniture` is the height the props stand on. Both
    // are world heights, not measured from the room's bottom.
    float floor = NAN;
    float furniture = NAN;
    std::string background;
    bool outdoors = false;
    std::vector<std::array<float, 2>> windows;
    std::vector<Portal> portals;

    float Left() const { return rect[0]; }
    float Bottom() const { return rect[1]; }
    float Right() const { return rect[0] + rect[2]; }
    float Top() const { return rect[1] + rect[3]; }
    Vec2 Centre() const { return {rect[0] + rect[2] / 2, rect[1] + rect[3] / 2}; }
};

// Copies what it needs out of the document, so the rooms outlive it. Success is judged by `error`
// staying empty: the callers pass in an empty string and stop if it comes back filled, since the
// map returned then is empty.
std::map<std::string, Room> LoadHouse(std::string& error) {
    std::map<std::string, Room> rooms;
    auto document = ParseYamlFile(kContent / "maps/house/house.yaml", "maps/house/house.yaml", error);
    if (!document) return rooms;
    const Value* list = document->Get("rooms");
    if (!list || !list->IsMap()) {
        error = "house.yaml has no rooms";
        return rooms;
    }
    for (const auto& [key, entry] : list->Entries()) {
        Room room;
        room.key = key;
        room.rect = Box(entry.Get("rect"));
        room.floor = Number(entry.Get("floor"));
        room.furniture = Number(entry.Get("furniture"));
        if (const Value* bg = entry.Get("background")) room.background = bg->Text();
        // Just the exact text "true" counts; other spellings leave the room indoors.
        if (const Value* out = entry.Get("outdoors")) room.outdoors = out->Text() == "true";
        // Each window is a pair of x positions, left then right. An entry with fewer than two
        // items makes at() throw.
        if (const Value* windows = entry.Get("windows"))
            for (const Value& w : windows->Items())
                room.windows.push_back({Number(&w.Items().at(0)), Number(&w.Items().at(1))});
        if (const Value* portals = entry.Get("portals"))
            for (const Value& p : portals->Items()) {
                Portal portal;
                if (const Value* to = p.Get("to")) portal.to = to->Text();
                if (const Value* kind = p.Get("kind")) portal.kind = kind->Text();
                portal.x = Number(p.Get("x"));
                portal.rect = Box(p.Get("rect"));
                portal.where = p.Where();
                room.portals.push_back(portal);
            }
        rooms[key] = room;
    }
    return rooms;
}

// The small tolerance lets a value that lies on an edge pass despite float rounding. NAN fails
// both comparisons, so it is never inside.
bool Inside(float v, float lo, float hi) {
    return v >= lo - 1e-4f && v <= hi + 1e-4f;
}

// The kind that the portal on the other side must have: doors match doors, but stairs up are met
// by stairs down. "exit" is not listed because it has no partner, so it has to be dealt with
// before a lookup here.
const std::map<std::string, std::string> kPartnerKind{
    {"door", "door"}, {"outside", "outside"}, {"stairs_up", "stairs_down"}, {"stairs_down", "stairs_up"}};

}  // namespace

// Checks each room by itself, then each portal against its partner in the other room, then the
// room against its fellows, and last that the portals join the rooms into one house. An ASSERT
// leaves the whole test, so the later steps can rely on what the earlier ones asserted.
TEST(HouseMap, RoomsPortalsAndPicturesHoldTogether) {
    std::string error;
    auto rooms = LoadHouse(error);
    ASSERT_TRUE(error.empty()) << error;
    // The full list of room keys. It is compared with the map and again with the rooms reached
    // through portals, so a new room has to be added here too.
    const std::set<std::string> keys{"fro", "anc", "lir", "kit", "toi", "bed", "bal", "wor", "bas"};
    std::set<std::string> found;
    for (auto& [key, room] : rooms) found.insert(key);
    EXPECT_EQ(found, keys);

    // Made straight on the content folder, so the map is checked without starting an application.
    SpriteLibrary library(kContent);
    int exits = 0;
    for (auto& [key, room] : rooms) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(Inside(room.rect[2], 10, 19) && Inside(room.rect[3], 5.5f, 6)) << "room size";
        // With the room's bottom at 6, the walk line may lie from 6.3 to 7.2, and the furniture
        // line above it but below 7.5. Props thus stand a little farther up the picture than the
        // cast.
        EXPECT_TRUE(Inside(room.floor, room.Bottom() + 0.3f, room.Bottom() + 1.2f)) << "walk line";
        EXPECT_TRUE(room.furniture > room.floor && room.furniture < room.Bottom() + 1.5f) << "furniture line";
        // The neighbour (3.1 tall) fits under the ceiling with headroom.
        EXPECT_GT(room.Top() - room.floor, 3.1f + 1.0f);
        // The picture fills the room exactly.
        std::string why;
        auto picture = library.Load(room.background, why);
        // An ASSERT, because the next lines read the picture's size.
        ASSERT_TRUE(picture) << why;
        EXPECT_NEAR(picture->Size().x, room.rect[2], 1e-3f);
        EXPECT_NEAR(picture->Size().y, room.rect[3], 1e-3f);
        // Strict comparisons without tolerance: a window has some width and may not touch the
        // room's side edges.
        for (auto& w : room.windows) EXPECT_TRUE(w[0] < w[1] && w[0] > room.Left() && w[1] < room.Right());

        for (const Portal& portal : room.portals) {
            SCOPED_TRACE(portal.where);
            EXPECT_TRUE(Inside(portal.x, room.Left(), room.Right()));
            EXPECT_TRUE(Inside(portal.rect[0], room.Left(), room.Right()) &&
                        Inside(portal.rect[0] + portal.rect[2], room.Left(), room.Right()) &&
                        Inside(portal.rect[1], room.Bottom(), room.Top()) &&
                        Inside(portal.rect[1] + portal.rect[3], room.Bottom(), room.Top()))
                << "the doorway lies in the room";
            EXPECT_TRUE(Inside(portal.x, portal.rect[0], portal.rect[0] + portal.rect[2]))
                << "one stands at the doorway to use it";
            // An exit leads out of the map, so it names no room. It is counted for the check after
            // the loop, and the `continue` keeps it from the partner checks, which need a target.
            if (portal.kind == "exit") {
                ++exits;
                EXPECT_TRUE(portal.to.empty());
                EXPECT_TRUE(room.outdoors);
                continue;
            }
            ASSERT_TRUE(kPartnerKind.count(portal.kind)) << "kind " << portal.kind;
            // Guards the lookup on the next line, and the walk through the portals at the end of
            // the test, against names that are not rooms.
            ASSERT_TRUE(rooms.count(portal.to)) << "to " << portal.to;
            const Room& other = rooms.at(portal.to);
            auto backs = std::count_if(other.portals.begin(), other.portals.end(),
                                       [&](const Portal& p) { return p.to == key; });
            // Exactly one way back, so two rooms can be joined by a single pair of portals at
            // most. This also ensures that the search below finds its portal.
            ASSERT_EQ(backs, 1) << "one portal leads back from " << portal.to;
            const Portal& back = *std::find_if(other.portals.begin(), other.portals.end(),
                                               [&](const Portal& p) { return p.to == key; });
            EXPECT_EQ(back.kind, kPartnerKind.at(portal.kind));
            if (portal.kind == "outside") {
                // An "outside" portal joins a room indoors with one outdoors, whereas a "door"
                // needs both indoors.
                EXPECT_NE(room.outdoors, other.outdoors);
            }
            if (portal.kind == "door") {
                EXPECT_TRUE(!room.outdoors && !other.outdoors);
            }
            if (portal.kind == "door" || portal.kind == "outside") {
                // Side by side on one floor.
                EXPECT_FLOAT_EQ(room.Bottom(), other.Bottom());
                // The shared edge is compared exactly: the left edge plus width of one room must
                // give the very float that the other room has as its left edge.
                EXPECT_TRUE(room.Right() == other.Left() || other.Right() == room.Left());
            }
            if (portal.kind == "stairs_up") {
                // The upper room begins where this one ends, and the two share some width for the
                // stairs. Stairs down need no check of their own: their partner must be
                // "stairs_up", which is tested when the loop comes to that room.
                EXPECT_FLOAT_EQ(room.Top(), other.Bottom());
                EXPECT_TRUE(room.Left() < other.Right() && other.Left() < room.Right());
            }
        }
        // Rooms never overlap.
        for (auto& [otherKey, other] : rooms) {
            if (otherKey == key) continue;
            // Rooms overlap when they do so both across and upwards. Taking off the tolerance lets
            // neighbours touch: with one room's right edge and the next one's left edge at 10, 10
            // < 9.9999 is false.
            EXPECT_FALSE(room.Left() < other.Right() - 1e-4f && other.Left() < room.Right() - 1e-4f &&
                         room.Bottom() < other.Top() - 1e-4f && other.Bottom() < room.Top() - 1e-4f)
                << "overlaps " << otherKey;
        }
    }
    EXPECT_EQ(exits, 1);

    // Every room can be reached from the porch.
    std::set<std::string> reached{"fro"};
    std::vector<std::string> open{"fro"};
    while (!open.empty()) {
        std::string key = open.back();
        open.pop_back();
        // insert() reports true just the first time a room is seen, so each room is queued once
        // and the walk ends although portals lead both ways. Exits are skipped for their empty
        // target.
        for (const Portal& p : rooms[key].portals)
            if (!p.to.empty() && reached.insert(p.to).second) open.push_back(p.to);
    }
    EXPECT_EQ(reached, keys);
}

namespace {

// Every element with an id at the top of a prop drawing ("props/sofa.svg#sofa_sawn").
std::vector<std::string> PropElements() {
    std::vector<std::string> out;
    std::vector<fs::path> files;
    for (auto& entry : fs::directory_iterator(kContent / "props"))
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    // A directory is listed in no fixed order; sorting keeps each prop at the same place on the
    // sheets from run to run.
    std::sort(files.begin(), files.end());
    // The indentation is part of the rule: exactly two spaces before the tag mark a top-level
    // group, and id must be its first attribute. A group nested deeper, with four spaces, is not
    // listed.
    const std::regex group(R"re(^  <g id="([A-Za-z0-9_]+)")re");
    for (auto& file : files) {
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            std::smatch match;
            if (std::regex_search(line, match, group))
                out.push_back("props/" + file.filename().string() + "#" + match[1].str());
        }
    }
    return out;
}

// An offscreen application with an emptied scene and one camera, on which the tests set up
// pictures, props and characters and then photograph them. The raw pointers it keeps belong to the
// application and are good just as long as mApp lives.
class HouseStage {
  public:
    explicit HouseStage(int width = 1280, int height = 720) {
        // The process id keeps test runs that go on at the same time out of each other's data
        // folder.
        mData = fs::temp_directory_path() / ("brakk-house-" + std::to_string(::getpid()));
        ApplicationOptions options;
        options.offscreen = true;
        options.width = width;
        options.height = height;
        options.contentFolder = kContent;
        options.dataFolder = mData;
        std::string error;
        mApp = Application::Create(options, error);
        // A constructor cannot use ASSERT, which returns from the function. The failure is noted
        // here, and the tests stop on Ready().
        EXPECT_TRUE(mApp) << error;
        if (!mApp) return;
        Engine& engine = mApp->GetEngine();
        engine.GetLog().SetEchoLevel(LogLevel::Warning);
        // An empty stage: the first scene's nodes go.
        for (Scene* scene : engine.Scenes().LoadedScenes()) {
            // Works on a copy of the roots, because destroying nodes may change the scene's own
            // list while it is being walked.
            std::vector<std::shared_ptr<Node>> roots(scene->Roots().begin(), scene->Roots().end());
            for (auto& node : roots) engine.DestroyImmediate(node.get());
        }
        Node* cameraNode = engine.CreateNode("Camera");
        cameraNode->SetLocalPosition({0, 0, -10});
        mCamera = cameraNode->AddComponent<Camera>();
        mCamera->SetMain(true);
        mCamera->SetBackground(Color::FromRgba8(0x4a, 0x35, 0x48));
        mLibrary = engine.GetService<SpriteLibrary>();
        // Errors logged while starting up are left out of NewErrors().
        mErrorsBefore = engine.GetLog().ErrorCount();
    }
    ~HouseStage() {
        // The application goes first, so that nothing in it still uses the data folder when that
        // is deleted.
        mApp.reset();
        fs::remove_all(mData);
    }
    bool Ready() const { return mApp && mLibrary; }
    Engine& GetEngine() { return mApp->GetEngine(); }
    // Counts from the stage's construction, not from the last call: an error in one room makes the
    // check fail for the rooms after it as well.
    int NewErrors() { return GetEngine().GetLog().ErrorCount() - mErrorsBefore; }

    SpriteRenderer* Picture(const std::string& reference, Vec2 at, std::string layer, int order = 0) {
        auto sprite = mLibrary->Get(reference);
        if (!sprite) return nullptr;
        Node* node = NewNode(reference);
        node->SetLocalPosition({at.x, at.y, 0});
        auto* renderer = node->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->SetSortingLayer(std::move(layer));
        renderer->SetSortingOrder(order);
        return renderer;
    }

    // A prop stands where its drawing's bottom centre is: `at` is that point in the world.
    SpriteRenderer* Prop(const std::string& reference, Vec2 at, int order, bool front) {
        // "props/sofa.svg#sofa_sawn" gives "props/sofa.svg". Without a '#', find returns npos and
        // substr keeps the whole reference.
        std::string file = reference.substr(0, reference.find('#'));
        auto document = mLibrary->Get(file);
        auto sprite = mLibrary->Get(reference);
        if (!document || !sprite) return nullptr;
        // Sprites are shared, and every use of a prop stands on the same point.
        Rect source = sprite->SourceBounds();
        // The pivot is the whole drawing's bottom centre, measured from the element's own corner.
        // In a drawing 4 wide, an element starting at x 1 and y 0.5 gets the pivot (1, -0.5): it
        // keeps its place in the drawing, half a unit above the spot. Twins drawn in one file
        // therefore line up.
        Vec2 pivot{document->Size().x / 2 - source.x, -source.y};
        sprite->SetPivot(pivot);
        return Picture(reference, at, front ? "Foreground" : "Default", order);
    }

    void Character(const std::string& clip, Vec2 at) {
        auto* db = GetEngine().GetService<AssetDatabase>();
        auto loaded = db->Load<Clip>(clip);
        if (!loaded) return;
        Node* node = NewNode(clip);
        node->SetLocalPosition({at.x, at.y, 0});
        node->AddComponent<ClipPlayer>()->Play(loaded);
        node->AddComponent<PuppetRenderer>()->SetSortingLayer("SpriteAnimation");
    }

    // What is made from now on belongs to a group that Clear() takes away again.
    void Clear() {
        // Before the first Clear() there is no group, and nodes are made at the root, where no
        // later Clear() removes them. The camera is made that way and so outlasts every group.
        if (mGroup) GetEngine().DestroyImmediate(mGroup);
        mGroup = GetEngine().CreateNode("Group");
    }

    void SetBackground(Color color) { mCamera->SetBackground(color); }

    // halfHeight is half of what is seen from top to bottom, in world units. The width follows
    // from the image's shape, so callers who must fit a width turn it into a height first.
    void Look(Vec2 centre, float halfHeight) {
        mCamera->GetNode().SetLocalPosition({centre.x, centre.y, -10});
        mCamera->SetOrthographicSize(halfHeight);
    }

    Image Shoot(const std::string& name) {
        // What was added since the last picture has to go through the application's frames before
        // it can be seen in the image.
        for (int i = 0; i < 3; ++i) mApp->Frame();
        fs::create_directories(kShots);
        mApp->SaveScreenshot(kShots / (name + ".png"));
        return mApp->GetRenderer()->ReadPixels();
    }

  private:
    Node* NewNode(const std::string& name) {
        return mGroup ? mGroup->CreateChild(name) : GetEngine().CreateNode(name);
    }

    fs::path mData;
    Node* mGroup = nullptr;
    std::unique_ptr<Application> mApp;
    Camera* mCamera = nullptr;
    SpriteLibrary* mLibrary = nullptr;
    int mErrorsBefore = 0;
};

// How many sampled pixels differ from the top-left one.
std::size_t Variety(const Image& image) {
    std::size_t distinct = 0;
    // Looks at every 499th pixel, which is 1847 samples of a 1280 by 720 image. As 499 shares no
    // factor with the image widths used here, the samples do not keep to a few columns. A blank
    // picture gives 0, and so does an empty image.
    for (std::size_t i = 1; i < image.pixels.size(); i += 499) distinct += image.pixels[i] != image.pixels[0];
    return distinct;
}

// `props` points into `document`, so the two have to stay together. A copy of a Dressing would
// still point into the document of the one it was copied from.
struct Dressing {
    std::map<std::string, std::vector<const Value*>> props;
    std::map<std::string, std::array<float, 2>> cast;  // jasko x, neighbour x
    std::optional<Value> document;
};

Dressing LoadDressing(std::string& error) {
    Dressing dressing;
    dressing.document = ParseYamlFile(fs::path(BRAKK_SOURCE_DIR) / "tests/content/house-dressing.yaml",
                                      "house-dressing.yaml", error);
    if (!dressing.document) return dressing;
    for (const auto& [key, entry] : dressing.document->Entries()) {
        // A room without a cast or props gets no entry in that map, which is how the tests and
        // Furnish tell that there is none.
        if (const Value* cast = entry.Get("cast"))
            dressing.cast[key] = {Number(cast->Get("jasko")), Number(cast->Get("neighbor"))};
        if (const Value* props = entry.Get("props"))
            for (const Value& p : props->Items()) dressing.props[key].push_back(&p);
    }
    return dressing;
}

// Adds to whatever the stage already shows: the caller calls Clear() between rooms, or leaves it
// out to build up the whole house.
void Furnish(HouseStage& stage, const Room& room, const Dressing& dressing) {
    stage.Picture(room.background, room.Centre(), "Background");
    if (auto it = dressing.props.find(room.key); it != dressing.props.end()) {
        int order = 0;
        for (const Value* p : it->second) {
            SCOPED_TRACE(p->Where());
            std::string reference = p->Get("prop") ? p->Get("prop")->Text() : "";
            float x = Number(p->Get("x"));
            float y = p->Get("y") ? Number(p->Get("y")) : 0.0f;
            bool front = p->Get("front") && p->Get("front")->Text() == "true";
            // `y` lifts a prop above the furniture line and is 0 when left out. The order grows
            // with each prop, so on the same layer a prop later in the list is drawn over an
            // earlier one.
            auto* prop = stage.Prop(reference, {x, room.furniture + y}, ++order, front);
            EXPECT_TRUE(prop) << reference;
            // The EXPECT above does not stop the test, so a prop that could not be made has to be
            // skipped here.
            if (prop && p->Get("flip")) prop->SetFlipX(p->Get("flip")->Text() == "true");
            EXPECT_TRUE(Inside(x, room.Left(), room.Right())) << reference << " stands in the room";
        }
    }
    if (auto it = dressing.cast.find(room.key); it != dressing.cast.end()) {
        stage.Character("cast/jasko/anims.yaml#ms1", {it->second[0], room.floor});
        stage.Character("cast/neighbor/anims.yaml#ms3", {it->second[1], room.floor});
    }
}

}  // namespace

TEST(HouseRooms, EveryRoomIsDrawnFurnishedWithTheCastInIt) {
    std::string error;
    auto rooms = LoadHouse(error);
    ASSERT_TRUE(error.empty()) << error;
    Dressing dressing = LoadDressing(error);
    ASSERT_TRUE(error.empty()) << error;
    HouseStage stage;
    ASSERT_TRUE(stage.Ready());
    for (auto& [key, room] : rooms) {
        SCOPED_TRACE(key);
        stage.Clear();
        Furnish(stage, room, dressing);
        EXPECT_TRUE(dressing.cast.count(key)) << "the cast stands in every room";
        // The whole room, and the room at the zoom it is played at, around the cast.
        stage.Look(room.Centre(), std::max(room.rect[3] / 2, room.rect[2] / 2 * 720 / 1280) + 0.1f);
        EXPECT_GT(Variety(stage.Shoot(key)), 500u);
        // A room missing from the dressing gives 0 for both places here; the check above has
        // already reported it.
        auto cast = dressing.cast[key];
        float half = room.rect[3] / 2 * 1280 / 720;
        // Follows the cast but keeps the view within the room. A room 6 tall shows 5.33 to either
        // side, so in a room from 0 to 16 a cast around x 2 is seen from a middle of 5.33.
        // std::clamp needs its lower bound not above the upper, so the room must be at least 16/9
        // as wide as it is tall.
        float middle = std::clamp((cast[0] + cast[1]) / 2, room.Left() + half, room.Right() - half);
        stage.Look({middle, room.Centre().y}, room.rect[3] / 2);
        EXPECT_GT(Variety(stage.Shoot(key + "-play")), 500u);
        EXPECT_EQ(stage.NewErrors(), 0);
    }
}

TEST(HouseRooms, TheWholeHouseFitsTogether) {
    std::string error;
    auto rooms = LoadHouse(error);
    ASSERT_TRUE(error.empty()) << error;
    Dressing dressing = LoadDressing(error);
    ASSERT_TRUE(error.empty()) << error;
    HouseStage stage(1920, 1080);
    ASSERT_TRUE(stage.Ready());
    // The limits start far outside the house on the wrong side, so the first room replaces all
    // four.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (auto& [key, room] : rooms) {
        Furnish(stage, room, dressing);
        left = std::min(left, room.Left());
        right = std::max(right, room.Right());
        bottom = std::min(bottom, room.Bottom());
        top = std::max(top, room.Top());
    }
    stage.Look({(left + right) / 2, (bottom + top) / 2},
               std::max((top - bottom) / 2, (right - left) / 2 * 1080 / 1920) + 0.3f);
    EXPECT_GT(Variety(stage.Shoot("house")), 500u);
    EXPECT_EQ(stage.NewErrors(), 0);
}

TEST(HouseProps, EveryPropAndTwinDrawsOnASheet) {
    auto elements = PropElements();
    ASSERT_FALSE(elements.empty());
    HouseStage stage(1920, 1080);
    ASSERT_TRUE(stage.Ready());
    stage.SetBackground(Color::FromRgba8(0xe9, 0xdc, 0xc0));
    // Sheets of up to three rows of eight, each prop standing on its own spot; the props are shared out
    // evenly, so that the last sheet is not left with one or two small ones.
    const std::size_t perRow = 8, sheets = (elements.size() + 23) / 24;
    const float cell = 2.8f, rowHeight = 3.8f;
    for (std::size_t sheet = 1; sheet <= sheets; ++sheet) {
        // Sheet k holds the props from k * n / sheets on: no two sheets differ by more than one prop.
        const std::size_t first = (sheet - 1) * elements.size() / sheets;
        // Multiplying before dividing shares out the remainder. 50 props on 3 sheets are split
        // into 0 to 15, 16 to 32 and 33 to 49, and the last sheet always ends at the last prop.
        const std::size_t last = sheet * elements.size() / sheets;
        stage.Clear();
        for (std::size_t i = first; i < last; ++i) {
            SCOPED_TRACE(elements[i]);
            std::size_t n = i - first;
            // The middle of the cell across and the foot of the row in height. Prop 10 of a sheet
            // is in column 2 of row 1, at x 2.5 * 2.8 = 7 and y -3.8.
            Vec2 at{(static_cast<float>(n % perRow) + 0.5f) * cell,
                    -static_cast<float>(n / perRow) * rowHeight};
            auto* prop = stage.Prop(elements[i], at, static_cast<int>(i), false);
            ASSERT_TRUE(prop);
            Vec2 size = prop->GetSprite()->Size();
            EXPECT_TRUE(size.x > 0.1f && size.y > 0.1f && size.x < 7 && size.y < 5)
                << size.x << "x" << size.y;
        }
        float width = perRow * cell, height = 3 * rowHeight;
        // Framed for three full rows, so each sheet has the same scale however many props it
        // holds. Props reach up from their row's foot, hence the centre is raised by almost a row:
        // -5.7 + 3.8 - 0.3 = -2.2.
        stage.Look({width / 2, -height / 2 + rowHeight - 0.3f},
                   std::max(height / 2, width / 2 * 1080 / 1920) + 0.2f);
        // A much lower bar than for rooms, since bare background fills much of a sheet.
        EXPECT_GT(Variety(stage.Shoot("props-" + std::to_string(sheet))), 40u);
    }
    EXPECT_EQ(stage.NewErrors(), 0);
}

// The game's own jobs play these actions on Jasko in every level (the start and the win, being caught
// and coming back, a walk that has no way, a look, reaching into what is empty or gone, an item that
// does not fit): the cast that both series' shared files include gives him each of them.
TEST(SharedCast, JaskoHasEveryActionTheGamePlaysOnHim) {
    std::string error;
    auto document = ParseYamlFile(kContent / "levels/cast.yaml", "levels/cast.yaml", error);
    ASSERT_TRUE(document) << error;
    const Value* cast = document->Get("cast");
    const Value* jasko = cast ? cast->Get("jasko") : nullptr;
    // A missing level hands its null on to the next line, so the single ASSERT below covers the
    // whole chain.
    const Value* actions = jasko ? jasko->Get("actions") : nullptr;
    ASSERT_NE(actions, nullptr);
    for (const char* action :
         {"start", "triumph", "fear1", "fear3", "respawn", "decline", "lookat", "surprise"})
        EXPECT_NE(actions->Get(action), nullptr) << "the cast lacks Jasko's '" << action << "'";
    // An item tried on what it does not fit is declined where the player sees and hears it: not with
    // the idle stand, but a motion of its own and a sound.
    const Value* decline = actions->Get("decline");
    const Value* declineAnim = decline ? decline->Get("anim") : nullptr;
    ASSERT_NE(declineAnim, nullptr);
    auto anims = ParseYamlFile(kContent / "cast/jasko/anims.yaml", "cast/jasko/anims.yaml", error);
    ASSERT_TRUE(anims) << error;
    // The action's animation is looked up by name among the top-level keys of Jasko's animation
    // file.
    const Value* clip = anims->Get(declineAnim->Text());
    ASSERT_NE(clip, nullptr) << "Jasko has no animation '" << declineAnim->Text() << "'";
    ASSERT_NE(clip->Get("motion"), nullptr);
    EXPECT_NE(clip->Get("motion")->Text(), "stand");
    EXPECT_NE(clip->Get("sounds"), nullptr);
    for (const char* shared : {"levels/house/house.yaml", "levels/series2/series2.yaml"}) {
        auto file = ParseYamlFile(kContent / shared, shared, error);
        ASSERT_TRUE(file) << error;
        const Value* include = file->Get("include");
        // Looks for this exact path in the file's own list; a cast that came in through another
        // included file would not count.
        const bool includesCast =
            include && std::any_of(include->Items().begin(), include->Items().end(),
                                   [](const Value& v) { return v.Text() == "levels/cast.yaml"; });
        EXPECT_TRUE(includesCast) << shared << " does not include the cast";
    }
}
