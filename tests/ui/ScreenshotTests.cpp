// A message box over the dimmed living room, as the player sees it: drawn offscreen at 16:9 and 4:3
// and written to the build folder for a look.

#include "UIRig.h"

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/PuppetRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include "ui/framework/GameCursor.h"

#include <algorithm>

#include <fmt/format.h>

using namespace Brakk;
using namespace Brakk::Game::UI;
using namespace Brakk::Game::UI::Testing;

namespace {

// The living room with its sofa, Jasko and the neighbour.
void StageLivingRoom(UIRig& rig) {
    Engine::Engine& engine = *rig.engine;
    // Has to come before the clip players and puppet renderers further down are added.
    Engine::RegisterAnimClasses(engine);
    auto* camera = engine.CreateNode("Camera")->AddComponent<Engine::Camera>();
    camera->GetNode().SetLocalPosition({0, 0, -10});
    camera->SetMain(true);
    // 3 is half the height of the room picture, which is 6 units high and centred on the origin.
    camera->SetOrthographicSize(3.0f);
    auto* sprites = engine.GetService<Engine::SpriteLibrary>();
    // The assertion inside leaves only this lambda: a missing picture is reported as a failure and
    // the staging goes on without it.
    auto picture = [&](const char* reference, Engine::Vec2 at, const char* layer) {
        auto sprite = sprites->Get(reference);
        ASSERT_TRUE(sprite) << reference;
        Engine::Node* node = engine.CreateNode(reference);
        node->SetLocalPosition({at.x, at.y, 0});
        auto* renderer = node->AddComponent<Engine::SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->SetSortingLayer(layer);
    };
    // The room picture is 6 units high: the furniture line lies 4.9 below its top, the walk line 5.35.
    picture("maps/house/lir.svg", {0, 0}, "Background");
    auto sofa = sprites->Get("props/sofa.svg#sofa");
    auto sofaDocument = sprites->Get("props/sofa.svg");
    ASSERT_TRUE(sofa && sofaDocument);
    Engine::Rect source = sofa->SourceBounds();
    // The pivot is given relative to the part's own bounds, so the part's offset in the document
    // is taken off. It lands on the document's horizontal centre at height 0: with a document 200
    // wide and a part starting at (30, 10), that is (70, -10). It is set before the sofa is
    // placed, and relies on the library handing out the same sprite again.
    sofa->SetPivot({sofaDocument->Size().x / 2 - source.x, -source.y});
    // The room's top is at 3, so the furniture line lies at 3 - 4.9 = -1.9.
    picture("props/sofa.svg#sofa", {-2.6f, -1.9f}, "Default");
    auto* db = engine.GetService<Engine::AssetDatabase>();
    for (auto [clip, x] :
         {std::pair{"cast/jasko/anims.yaml#ms2", -4.6f}, std::pair{"cast/neighbor/anims.yaml#ms3", 2.4f}}) {
        auto loaded = db->Load<Engine::Clip>(clip);
        ASSERT_TRUE(loaded) << clip;
        Engine::Node* node = engine.CreateNode(clip);
        // The walk line by the same sum: 3 - 5.35 = -2.35.
        node->SetLocalPosition({x, -2.35f, 0});
        node->AddComponent<Engine::ClipPlayer>()->Play(loaded);
        node->AddComponent<Engine::PuppetRenderer>()->SetSortingLayer("SpriteAnimation");
    }
}

struct Shot {
    glm::ivec2 size;
    bool pad;  // under a pad the answers carry the pad's hints; under the mouse they do not
};

class MessageBoxShot : public ::testing::TestWithParam<Shot> {};

}  // namespace

TEST_P(MessageBoxShot, OverTheDimmedRoom) {
    glm::ivec2 size = GetParam().size;
    UIRig rig(size.x, size.y, true);
    StageLivingRoom(rig);
    // The device is settled before the box opens, so the button tap cannot count as an answer to
    // it.
    if (GetParam().pad) {
        rig.play->ConnectController(0);
        rig.play->ButtonTap(0, "y");
    } else {
        rig.play->MouseMove({static_cast<float>(size.x) - 8, 8});
    }
    rig.Frames(2);
    MessageBox* box = rig.controller->OpenMessageBox(
        "Start over?", "This erases every level you have played. Jasko's pranks will be forgotten.", "Erase",
        "Keep", MessageType::Info, nullptr);
    ASSERT_TRUE(box);
    // Gives the box time to finish opening; the colours below are only right once it and the
    // dimming stand still.
    rig.Frames(30);
    Engine::Image frame = rig.renderer->ReadPixels();
    ASSERT_EQ(frame.width, size.x);
    // The box's cream in its middle, and the room behind dimmed towards the outline's plum.
    auto* rect = box->GetNode().Find("Box")->GetComponent<Engine::UI::UIRect>();
    Engine::Rect bounds = rect->ScreenBounds();
    // Screen bounds and image rows count from opposite ends, so y is turned over: at a height of
    // 720, y = 0 reads row 719. The mask drops the top byte and keeps the three colour bytes.
    auto rgb = [&](int x, int y) { return frame.At(x, size.y - 1 - y) & 0xffffffu; };
    // Samples at the box's centre line, 60 pixels in from the edge with the larger y.
    std::uint32_t cream =
        rgb(static_cast<int>(bounds.Center().x), static_cast<int>(bounds.y + bounds.height - 60));
    EXPECT_EQ(cream, 0xfff8e8u) << std::hex << cream;
    // At the screen's side, halfway up, where the box does not reach. The three channels are added
    // and compared with 3 x 128, so one of them may be bright as long as the average is dark.
    std::uint32_t corner = rgb(4, size.y / 2);
    EXPECT_LT(((corner >> 16) & 0xff) + ((corner >> 8) & 0xff) + (corner & 0xff), 3u * 0x80u) << "dimmed";
    // The size and the device make the file name, as in ui-message-box-1280x720.png for the pad,
    // and keep the shots from overwriting each other.
    auto file = std::filesystem::path(BRAKK_BINARY_DIR) /
                fmt::format("ui-message-box-{0}x{1}{2}.png", size.x, size.y, GetParam().pad ? "" : "-mouse");
    EXPECT_TRUE(rig.renderer->SaveScreenshot(file));
    // The message is built only when the expectation fails, so front() is not reached on an empty
    // list.
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Screens, MessageBoxShot,
                         ::testing::Values(Shot{{1280, 720}, true}, Shot{{1024, 768}, true},
                                           Shot{{2560, 1080}, false}));

// Every cursor picture, on the room's wall colour and on the dark frame, at three times its size for a look.
TEST(CursorSheet, EveryPictureDrawn) {
    UIRig rig(1600, 900, true);
    auto* sprites = rig.engine->GetService<Engine::SpriteLibrary>();
    auto* db = rig.engine->GetService<Engine::AssetDatabase>();
    auto set = db->Load<CursorAnimSet>("ui/cursors.yaml");
    ASSERT_TRUE(set);
    Engine::Node* backdrop = rig.canvas->CreateChild("Backdrop");
    // Anchored to all four corners with no extra size, the backdrop covers the whole canvas.
    backdrop->AddComponent<Engine::UI::UIRect>()->SetAnchors({0, 0}, {1, 1});
    backdrop->GetComponent<Engine::UI::UIRect>()->SetSize({0, 0});
    backdrop->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color::FromRgba8(0x86, 0xb3, 0xa8));
    // Runs on across the animations, so each newly shown picture moves to the next place.
    int column = 0;
    for (const auto& anim : set->animations) {
        // Repeats are dropped within one animation only; a picture used by two animations appears
        // once for each.
        std::vector<std::string> shown;
        for (const auto& frame : anim.frames) {
            if (std::find(shown.begin(), shown.end(), frame->Name()) != shown.end()) continue;
            shown.push_back(frame->Name());
            // Ten places to a line, from -810 to 810. Column 10 starts the second line at x = -810
            // and y = -200.
            float x = -810.0f + 180.0f * static_cast<float>(column % 10);
            float y = column < 10 ? 300.0f : -200.0f;
            // The first pass draws on the wall colour, the second draws the same picture 200 lower
            // on a dark square.
            for (int row = 0; row < 2; ++row) {
                Engine::Node* cell = rig.canvas->CreateChild(frame->Name());
                auto* rect = cell->AddComponent<Engine::UI::UIRect>();
                rect->SetPosition({x, y - 200.0f * static_cast<float>(row)});
                rect->SetSize({144, 144});
                if (row == 1) {
                    Engine::Node* dark = rig.canvas->CreateChild("Dark");
                    // The square is 160 wide against the picture's 144, which leaves a dark rim of
                    // 8 on each side.
                    auto* r = dark->AddComponent<Engine::UI::UIRect>();
                    r->SetPosition(rect->Position());
                    r->SetSize({160, 160});
                    dark->AddComponent<Engine::UI::Image>()->SetColor(
                        Engine::Color::FromRgba8(0x2b, 0x21, 0x35));
                    // The square was created after the picture and would be drawn over it, so the
                    // picture is moved to the end of the children.
                    cell->SetSiblingIndex(static_cast<int>(rig.canvas->ChildCount()) - 1);
                }
                cell->AddComponent<Engine::UI::Image>()->SetSprite(sprites->Get(frame->Name()));
            }
            ++column;
        }
    }
    rig.Frames(3);
    EXPECT_TRUE(rig.renderer->SaveScreenshot(std::filesystem::path(BRAKK_BINARY_DIR) / "ui-cursors.png"));
    EXPECT_TRUE(rig.errors.empty()) << rig.errors.front();
}
