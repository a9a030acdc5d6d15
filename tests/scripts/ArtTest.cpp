// The Art level's circuit with the dove as model, its tricks (the broken statue stays broken), painting
// without the model, and the dove that tries to flee from whoever comes onto the balcony.

#include "HouseFixture.h"

#include "scripts/art/NeighborBrain.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Plays the Art level with its own brains for the neighbour and the dove, and checks what he does,
// in what order, and whether the win check is on again afterwards. Each run builds a fresh
// fixture, swaps items before or after Start(), and polls a condition with RunUntil() up to a
// limit. The evidence is the story, a list of "object:action" strings; entries starting with
// "aux:" are dropped where his order alone counts.
struct ArtFixture : HouseFixture {
    ArtFixture()
        : HouseFixture(std::make_shared<LevelArt::NeighborBrain>(),
                       HouseOptions{.auxScript = std::make_shared<LevelArt::DoveBrain>()}) {}
    // The cast is to a reference, so a fixture built with another brain throws std::bad_cast here
    // instead of handing out a null pointer.
    LevelArt::NeighborBrain& Script() { return dynamic_cast<LevelArt::NeighborBrain&>(Neighbor()); }
};

// The five actions between two visits to the picture. The painting step is left out because it
// changes from round to round.
const std::vector<std::string> Round{"bed/camera:flash", "bed/magnesiumbottle:take", "bed/camera:give",
                                     "kit/potterswheel:potter", "lir/footstool:sculpt"};

TEST(Art, TheCircuitPaintsStepByStepWithTheDoveAsModel) {
    ArtFixture f;
    f.Start();
    // The fifth sculpting ends the run just before a fifth painting: one start entry, four rounds
    // of five actions plus a painting, and a last round of five make 30 entries. The fourth
    // painting is paint1 again, which shows the wrap after paint3.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("lir/footstool:sculpt") == 5; }, 80000));
    std::vector<std::string> expected{"jasko:start"};
    for (const char* step : {"paint1", "paint2", "paint3", "paint1"}) {
        expected.insert(expected.end(), Round.begin(), Round.end());
        expected.push_back(std::string("bal/picture:") + step);
    }
    expected.insert(expected.end(), Round.begin(), Round.end());
    std::vector<std::string> story;
    // The dove acts on its own time, so its entries would fall between his at places an exact
    // comparison can't fix in advance.
    for (auto& step : f.Story()) {
        if (!step.starts_with("aux:")) story.push_back(step);
    }
    EXPECT_EQ(story, expected);
    EXPECT_TRUE(f.Did("aux:try_to_flee"));
    EXPECT_TRUE(f.Did("aux:return"));
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Art, EachPreparedStationIsATrick) {
    struct Case {
        const char* name;
        Item* HouseFixture::*intact;
        Item* HouseFixture::*prepared;
        std::vector<std::string> steps;
        // The item that must stand there at the end. It equals the intact one except for the
        // footstool, whose statue stays broken and is sighed at in the next round.
        Item* HouseFixture::*after;
    };
    const std::vector<Case> cases{
        {"flashy camera",
         &HouseFixture::camera,
         &HouseFixture::cameraFlashy,
         {"bed/camera_flashy:flash", "neighbor:shout2", "bed/magnesiumbottle:take"},
         &HouseFixture::camera},
        {"pins on the stool",
         &HouseFixture::stool,
         &HouseFixture::stoolPins,
         {"kit/potterswheel:cry", "neighbor:hurt", "kit/stool_pins:anger", "neighbor:shout2",
          "kit/potterswheel:potter"},
         &HouseFixture::stool},
        {"fast wheel",
         &HouseFixture::pottersWheel,
         &HouseFixture::pottersWheelFast,
         {"kit/potterswheel_fast:potter_fast", "neighbor:shout2", "kit/potterswheel_fast:repair",
          "lir/footstool:sculpt"},
         &HouseFixture::pottersWheel},
        {"unlocked footstool",
         &HouseFixture::footStool,
         &HouseFixture::footStoolUnlocked,
         {"lir/footstool_unlocked:sculpt", "lir/footstool_unlocked:anger", "neighbor:shout2",
          "bal/picture:paint1", "bed/camera:flash", "bed/magnesiumbottle:take", "bed/camera:give",
          "kit/potterswheel:potter", "lir/statue_broken:sigh", "lir/statue_broken:sigh",
          "bal/picture:paint2"},
         &HouseFixture::statueBroken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ArtFixture f;
        f.Prepare(f.*c.intact, f.*c.prepared);
        f.Start();
        bool frameOpened = false;
        ASSERT_TRUE(f.RunUntil(
            [&] {
                // Latched on each poll, because the win check is off only while the trick lasts
                // and is expected on again by the end.
                frameOpened = frameOpened || !f.logic->IsGameWonCheckEnabled();
                // The last step is enough to stop on, since none of the four can come up before
                // its trick; paint2, for one, needs a second round.
                return f.Did(c.steps.back());
            },
            60000))
            << ::testing::PrintToString(f.Story());
        f.Frames(60);
        std::vector<std::string> story;
        for (auto& step : f.Story()) {
            if (!step.starts_with("aux:")) story.push_back(step);
        }
        EXPECT_TRUE(HouseFixture::Contains(story, c.steps)) << ::testing::PrintToString(story);
        EXPECT_TRUE(frameOpened);
        EXPECT_TRUE((f.*c.after)->IsActiveInWorld());
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

TEST(Art, WithoutTheDoveHeNoticesItGoneAndDaubsButNeverFinishes) {
    ArtFixture f;
    f.Start();
    f.logic->RemoveEntityFromWorld(f.dove);
    f.logic->AddEntityToWorld(f.doveFree, f.balcony, -1, "");
    // Three daubings are as many as a picture has steps, so a daub that counted as progress would
    // have had time to show.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("bal/picture:paint_nonsense") == 3; }, 80000));
    EXPECT_TRUE(HouseFixture::Contains(f.Story(), {"bal/dove_free:dove_free", "neighbor:shout2"}));
    EXPECT_FALSE(f.Did("bal/picture:paint3"));
    EXPECT_FALSE(f.Did("bal/picture:paint1"));  // daubing plays the step, it does not act it
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
}

TEST(Art, ASmearedPictureIsCleanedAndANewOneBegunFromTheFirstStep) {
    ArtFixture f;
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("bal/picture:paint2") == 1; }, 60000));
    // Smeared only after paint2, so that a picture carried on instead of begun anew would not show
    // paint1 next.
    f.Prepare(f.picture, f.pictureSmeared);
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("bal/picture:paint1") == 2; }, 60000));
    const auto story = f.Story();
    EXPECT_TRUE(HouseFixture::Contains(story, {"bal/picture_smeared:anger", "neighbor:shout0",
                                               "bal/picture_smeared:clean", "bal/picture:paint1"}))
        << ::testing::PrintToString(story);
    EXPECT_EQ(f.Script().PaintIndex(), 1);
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
