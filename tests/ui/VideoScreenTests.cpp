// The video screen: the intro and the outro that the build makes, skipping by holding a mouse button or
// a finger, by cancelling or by hiding the screen, and a file that is not there, each ending the video
// exactly once for each play. Pictures at 16:9, 4:3 and 21:9 are written to the build folder for a look.

#include "UIRig.h"

#include "ui/screens/MediaScreenTypes.h"
#include "ui/screens/VideoScreen.h"

#include "flow/GameOptions.h"
#include "localization/LocalizedAssets.h"

#include "engine/video/VideoRenderer.h"

#include <fmt/format.h>

#include <fstream>

using namespace Brakk;
using namespace Brakk::Game::UI;
using namespace Brakk::Game::UI::Testing;

namespace {

constexpr std::string_view VideoTemplate = "templates/ui/video_screen.yaml";

struct VideoFixture {
    UIRig rig;
    VideoScreen* screen = nullptr;
    int finished = 0;

    explicit VideoFixture(int width = 1280, int height = 720, bool draw = false) : rig(width, height, draw) {
        Game::Localization::RegisterLocalizationTypes(*rig.engine);
        RegisterMediaScreenTypes(*rig.engine);
        screen = VideoScreen::CreateFromPrefab(VideoTemplate);
        VideoScreen::OnVideoFinished.Add(this, 0, [this] { ++finished; });
        rig.Frames(2);
    }
    ~VideoFixture() { VideoScreen::OnVideoFinished.Remove(this, 0); }
};

}  // namespace

TEST(VideoScreen, OneScreenForTheWholeRun) {
    VideoFixture f;
    ASSERT_TRUE(f.screen);
    EXPECT_EQ(VideoScreen::Instance(), f.screen);
    EXPECT_EQ(VideoScreen::CreateFromPrefab(VideoTemplate), f.screen);
    // A second copy of the template gives way to the first.
    Engine::Node* second = Engine::InstantiateTemplate(*f.rig.engine, VideoTemplate);
    ASSERT_TRUE(second);
    auto handle = second->GetHandle();
    f.rig.Frames(2);
    EXPECT_EQ(VideoScreen::Instance(), f.screen);
    EXPECT_FALSE(handle.Get()) << "the second screen is gone";
    EXPECT_FALSE(VideoScreen::IsVisibleStatic()) << "hidden until a video plays";
    EXPECT_TRUE(f.rig.errors.empty()) << f.rig.errors.front();
}

TEST(VideoScreen, TheIntroPlaysToItsEndWithItsPictureAndSound) {
    VideoFixture f;
    VideoScreen::PlayIntro();
    f.rig.Frames(3);
    EXPECT_TRUE(VideoScreen::IsVisibleStatic());
    Engine::VideoPlayer* player = f.screen->Player();
    ASSERT_TRUE(player);
    ASSERT_TRUE(player->LastError().empty()) << player->LastError();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->VideoSize(), glm::ivec2(VideoScreen::VideoWidth, VideoScreen::VideoHeight));
    EXPECT_TRUE(player->HasSound());
    EXPECT_GT(player->Length(), 10.0f);
    // The default settings' master volume.
    EXPECT_FLOAT_EQ(player->Volume(), Game::GameOptions().MasterVolume);
    for (int i = 0; i < 60 * 13 && f.finished == 0; ++i) f.rig.Frames();
    EXPECT_EQ(f.finished, 1);
    f.rig.Frames(30);
    VideoScreen::SetIsVisibleStatic(false);
    f.rig.Frames(2);
    EXPECT_EQ(f.finished, 1) << "hiding after the end is no second end";
}

TEST(VideoScreen, HoldingTheMouseOrAFingerForASecondSkipsOnce) {
    for (bool finger : {false, true}) {
        SCOPED_TRACE(finger ? "finger" : "mouse");
        VideoFixture f;
        Engine::Vec2 at{900, 500};
        if (finger) {
            f.rig.play->FingerTap({10, 10});
        } else {
            f.rig.play->MouseMove({10, 10});
        }
        f.rig.Frames(2);
        VideoScreen::PlayOutro();
        f.rig.Frames(5);
        auto down = [&] {
            if (finger)
                f.rig.play->FingerDown(1, at);
            else {
                f.rig.play->MouseMove(at);
                f.rig.play->MouseDown();
            }
        };
        auto up = [&] {
            if (finger)
                f.rig.play->FingerUp(1);
            else
                f.rig.play->MouseUp();
        };
        // Let go after half a second: no skip, and the next hold starts from nothing.
        down();
        f.rig.Frames(30);
        EXPECT_GT(f.screen->SkipProgress(), 0.4f);
        Engine::Node* ring = f.screen->SkippingSlider()->GetNode().Parent();
        EXPECT_TRUE(ring->ActiveInHierarchy()) << "the ring shows while held";
        up();
        f.rig.Frames(2);
        EXPECT_EQ(f.screen->SkipProgress(), 0.0f);
        EXPECT_FALSE(ring->ActiveInHierarchy());
        EXPECT_EQ(f.finished, 0);
        // A full second skips, once, however long the hold goes on.
        down();
        f.rig.Frames(65);
        EXPECT_EQ(f.finished, 1);
        f.rig.Frames(90);
        EXPECT_EQ(f.finished, 1);
        up();
        f.rig.Frames(2);
        EXPECT_EQ(f.finished, 1);
        // The flow hides the screen after the skip: still one end for the play.
        VideoScreen::SetIsVisibleStatic(false);
        f.rig.Frames(3);
        EXPECT_EQ(f.finished, 1);
    }
}

TEST(VideoScreen, AGamePadSkipsWithCancelOnly) {
    VideoFixture f;
    f.rig.uiInput->SetDevice(Game::InputDevice::GamePad);
    VideoScreen::PlayIntro();
    f.rig.Frames(5);
    // No hold-to-skip under the pad, and the pad's hint shows.
    EXPECT_TRUE(f.screen->GetNode().Find("Hints/Pad")->ActiveInHierarchy());
    EXPECT_FALSE(f.screen->GetNode().Find("Hints/Hold")->ActiveInHierarchy());
    Engine::UI::UIEvent cancel;
    f.screen->OnCancel(cancel);
    EXPECT_TRUE(cancel.used);
    EXPECT_EQ(f.finished, 1);
    Engine::UI::UIEvent again;
    f.screen->OnCancel(again);
    EXPECT_EQ(f.finished, 1) << "a second cancel of the same play";
    VideoScreen::SetIsVisibleStatic(false);
    f.rig.Frames(3);
    EXPECT_EQ(f.finished, 1);
    // A new play ends anew.
    VideoScreen::PlayIntro();
    f.rig.Frames(3);
    VideoScreen::SetIsVisibleStatic(false);
    f.rig.Frames(15);
    EXPECT_EQ(f.finished, 2) << "hiding a playing video ends it";
    EXPECT_FALSE(f.screen->Player()->IsPlaying());
}

TEST(VideoScreen, AMissingOrBrokenVideoIsLoggedAndFinishes) {
    VideoFixture f;
    auto broken = std::filesystem::path(BRAKK_BINARY_DIR) / "broken-video.mp4";
    {
        std::ofstream out(broken, std::ios::binary);
        out << "this is no video at all";
    }
    for (std::string name : {std::string("Nowhere.mp4"), broken.string()}) {
        SCOPED_TRACE(name);
        int before = f.finished;
        f.rig.errors.clear();
        VideoScreen::Play(name);
        for (int i = 0; i < 30 && f.finished == before; ++i) f.rig.Frames();
        EXPECT_EQ(f.finished, before + 1);
        EXPECT_FALSE(f.rig.errors.empty()) << "logged";
        f.rig.Frames(10);
        EXPECT_EQ(f.finished, before + 1);
        VideoScreen::SetIsVisibleStatic(false);
        f.rig.Frames(3);
        EXPECT_EQ(f.finished, before + 1);
    }
}

TEST(VideoScreen, AFileNameThatIsAPathIsPlayedFromThere) {
    auto file = std::filesystem::path(BRAKK_BINARY_DIR) / "broken-video.mp4";
    { std::ofstream out(file); }
    EXPECT_EQ(VideoScreen::GetFullStreamingPath(file.string()), file.string());
    EXPECT_EQ(VideoScreen::GetFullStreamingPath("Brakk_Intro.mp4"), "video/Brakk_Intro.mp4");
    EXPECT_EQ(VideoScreen::GetFullStreamingPath("nowhere/Brakk_Intro.mp4"), "video/nowhere/Brakk_Intro.mp4");
}

namespace {

// The pixels of two frames that differ.
int DifferingPixels(const Engine::Image& a, const Engine::Image& b) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height;
    int differ = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        differ += (a.pixels[i] & 0xffffffu) != (b.pixels[i] & 0xffffffu);
    return differ;
}

}  // namespace

// The outro over a level that was drawn up to its start: the level's pictures (its room and the HUD over
// it) go before the film's decoder comes, nothing under the screen is drawn while it shows, the film is,
// and once it is hidden the level shows as before, its pictures made again from the next frame on. So too
// for a film that cannot be opened, which ends at once.
TEST(VideoScreen, WhatTheFilmCoversIsNotDrawnAndItsPicturesGoUntilItEnds) {
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "a missing film" : "the outro");
        VideoFixture f(1280, 720, true);
        Engine::Renderer& renderer = *f.rig.renderer;
        renderer.SetAsyncRasterisation(true);
        ShowRoomBehind(*f.rig.engine);
        // The level's UI camera is its main camera.
        f.screen->SetVideoUICamera(Engine::Camera::Main(*f.rig.engine));
        Engine::Node* hud = f.rig.canvas->CreateChild("Hud");
        hud->AddComponent<Engine::UI::UIRect>()->SetSize({400, 200});
        hud->AddComponent<Engine::UI::Image>()->SetSprite(
            f.rig.engine->GetService<Engine::SpriteLibrary>()->Get("ui/panel.svg"));
        f.rig.Frames(2);
        renderer.FinishRasterisation();
        f.rig.Frames(2);
        const Engine::Image level = renderer.ReadPixels();
        const std::size_t pictures = renderer.CachedTextureCount();
        ASSERT_GE(pictures, 2u) << "the room and the HUD";

        if (missing)
            VideoScreen::Play("Nowhere.mp4");
        else
            VideoScreen::PlayOutro();
        EXPECT_EQ(renderer.CachedTextureCount(), 0u)
            << "the level's pictures are held beside the film's decoder";
        EXPECT_EQ(renderer.TextureMemory().spriteBytes, 0u);
        for (int i = 0; i < 60; ++i) f.rig.Frames();
        EXPECT_EQ(renderer.CachedTextureCount(), 0u) << "what the film covers is drawn under it";
        EXPECT_EQ(renderer.PendingRasterisations(), 0u);
        const Engine::Image film = renderer.ReadPixels();
        EXPECT_GT(DifferingPixels(film, level), 1280 * 720 / 2);
        if (missing) {
            EXPECT_EQ(f.finished, 1);
            f.rig.errors.clear();
        } else {
            // The film shows, letterboxed on black.
            ASSERT_TRUE(f.screen->Player()->IsPlaying());
            int lit = 0;
            for (int y = 40; y < 720; y += 40)
                for (int x = 40; x < 1280; x += 40) lit += (film.At(x, y) & 0xffffffu) != 0;
            EXPECT_GT(lit, 100) << "the film's picture is not drawn";
        }

        VideoScreen::SetIsVisibleStatic(false);
        EXPECT_EQ(renderer.PendingRasterisations(), 0u) << "made before a frame draws the level again";
        f.rig.Frames();
        renderer.FinishRasterisation();
        EXPECT_EQ(renderer.CachedTextureCount(), pictures) << "made again when the film is hidden";
        f.rig.Frames(2);
        EXPECT_EQ(renderer.PendingRasterisations(), 0u);
        EXPECT_EQ(DifferingPixels(renderer.ReadPixels(), level), 0) << "the level does not show as before";
        EXPECT_TRUE(f.rig.errors.empty()) << f.rig.errors.front();
    }
}

namespace {

class VideoShot : public ::testing::TestWithParam<glm::ivec2> {};

}  // namespace

// The intro two seconds in, letterboxed, with the hold hint and the ring under a held mouse.
TEST_P(VideoShot, TheIntroOnScreen) {
    glm::ivec2 size = GetParam();
    VideoFixture f(size.x, size.y, true);
    f.rig.play->MouseMove({10, 10});
    f.rig.Frames(2);
    VideoScreen::PlayIntro();
    f.rig.Frames(150);
    f.rig.play->MouseMove({static_cast<float>(size.x) * 0.6f, static_cast<float>(size.y) * 0.55f});
    f.rig.play->MouseDown();
    f.rig.Frames(30);
    Engine::Image frame = f.rig.renderer->ReadPixels();
    // The middle shows the room, not black.
    std::uint32_t middle = frame.At(size.x / 3, size.y / 3) & 0xffffffu;
    EXPECT_NE(middle, 0u);
    auto file = std::filesystem::path(BRAKK_BINARY_DIR) / fmt::format("ui-video-{0}x{1}.png", size.x, size.y);
    EXPECT_TRUE(f.rig.renderer->SaveScreenshot(file));

    // The pictures come no larger than the screen, in the film's shape, and never larger than the film.
    Engine::VideoPlayer* player = f.screen->Player();
    ASSERT_TRUE(player && player->GetTexture());
    double scale = std::min({static_cast<double>(size.x) / VideoScreen::VideoWidth,
                             static_cast<double>(size.y) / VideoScreen::VideoHeight, 1.0});
    EXPECT_EQ(player->GetTexture()->Width(), std::lround(VideoScreen::VideoWidth * scale));
    EXPECT_EQ(player->GetTexture()->Height(), std::lround(VideoScreen::VideoHeight * scale));

    // Held on, the mouse skips the film; hidden afterwards, the screen keeps no picture of it.
    std::weak_ptr<Engine::Texture> texture = player->GetTexture();
    for (int i = 0; i < 60 && f.finished == 0; ++i) f.rig.Frames();
    EXPECT_EQ(f.finished, 1);
    f.rig.play->MouseUp();
    VideoScreen::SetIsVisibleStatic(false);
    f.rig.Frames(2);
    EXPECT_TRUE(texture.expired()) << "the hidden screen still holds the film's last picture";
    EXPECT_EQ(f.finished, 1);
    EXPECT_TRUE(f.rig.errors.empty()) << f.rig.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Screens, VideoShot,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{1024, 768},
                                           glm::ivec2{2560, 1080}));

namespace {

// The menu screen the extras' video panel sits on: it counts the cancels that leave the panel.
class CountingMenu : public ScreenHandler {
  public:
    int cancels = 0;
    void OnCancel(Engine::UI::UIEvent& evt) override {
        evt.used = true;
        ++cancels;
    }
};

}  // namespace

TEST(VideoPanel, LeavesWhenItsVideoEndsAndLeavesOtherVideosAlone) {
    VideoFixture f;
    Engine::Node* menuNode = f.rig.canvas->CreateChild("Menu");
    menuNode->AddComponent<Engine::UI::UIRect>();
    auto* menu = menuNode->AddComponent<CountingMenu>();
    menu->SetHideAtStart(false);
    Engine::Node* panelNode = menuNode->CreateChild("Extras");
    panelNode->AddComponent<Engine::UI::UIRect>();
    auto* panel = panelNode->AddComponent<VideoPanel>();
    panel->SetHideAtStart(false);
    f.rig.Frames(3);
    panel->PlayOutro();
    f.rig.Frames(5);
    EXPECT_TRUE(VideoScreen::IsPlaying());
    Engine::UI::UIEvent cancel;
    f.screen->OnCancel(cancel);
    f.rig.Frames(15);
    EXPECT_EQ(menu->cancels, 1) << "back to the extras";
    EXPECT_FALSE(VideoScreen::IsVisibleStatic());
    // Once the panel is gone, a video that the scene flow plays is the flow's to hide.
    f.rig.engine->Destroy(panelNode);
    f.rig.Frames(2);
    VideoScreen::PlayIntro();
    f.rig.Frames(5);
    Engine::UI::UIEvent skip;
    f.screen->OnCancel(skip);
    f.rig.Frames(5);
    EXPECT_EQ(f.finished, 2);
    EXPECT_TRUE(VideoScreen::IsVisibleStatic()) << "no handler of a gone panel hides it";
    EXPECT_EQ(menu->cancels, 1);
}

TEST(TestVideoScreen, SubmitPlaysAndStopsTheTestClip) {
    VideoFixture f;
    f.rig.engine->CreateNode("Tester")->AddComponent<TestVideoScreen>();
    f.rig.Frames(3);
    f.rig.uiInput->Send(Game::InputAction::Submit);
    f.rig.Frames(5);
    EXPECT_TRUE(VideoScreen::IsPlaying());
    f.rig.uiInput->Send(Game::InputAction::Submit);
    f.rig.Frames(2);
    EXPECT_FALSE(VideoScreen::IsPlaying());
    EXPECT_TRUE(f.rig.errors.empty()) << f.rig.errors.front();
}
