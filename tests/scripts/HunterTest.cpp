// The Hunter level's circuit (the tobacco box taken on the first round is put back on the next, and from
// then on the gramophone plays while he smokes); each prepared twin; the sticky hat with the rat.

#include "HouseFixture.h"

#include "scripts/hunter/NeighborBrain.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Runs the house with the hunter's brain as the neighbour's script. The base constructor takes the
// brain, and Script() hands the same object back under its own type, so that a test can ask for
// the hat and the trick frame as well as for what the house itself offers.
struct HunterFixture : HouseFixture {
    HunterFixture() : HouseFixture(std::make_shared<LevelHunter::NeighborBrain>()) {}
    // The cast is to a reference, so a neighbour with some other script would throw std::bad_cast
    // here instead of giving a null pointer to check.
    LevelHunter::NeighborBrain& Script() { return dynamic_cast<LevelHunter::NeighborBrain&>(Neighbor()); }
};

// Each entry is an object and what is done at it, joined by a colon. The circuit test compares
// whole stories, so the order inside these lists counts as much as their content.
const std::vector<std::string> Polishing{"kit/polish:take", "wor/cups:polish", "kit/polish:give"};
// The closing "neighbor:give" comes after the horn is blown. A run that stops at
// "neighbor:blowhorn" is therefore one entry short of this list.
const std::vector<std::string> GunHatMedalsHorn{
    "bas/gun:take",      "neighbor:shoot_klick", "neighbor:give",       "bed/hat:take",
    "neighbor:takehat",  "neighbor:wearmedals",  "neighbor:putbackhat", "bed/hat:give",
    "bal/woodhorn:take", "neighbor:blowhorn",    "neighbor:give"};

// Appends copies of the parts in the order given, so the shared lists stay as they are and can be
// used several times in one story. An empty part adds nothing.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(Hunter, TheCircuitSmokesFirstAndThenPlaysTheGramophoneOnEveryRound) {
    HunterFixture f;
    f.Start();
    // Three horns mean three rounds: the first with the pipe alone, and two with the gramophone,
    // which shows that the music comes back and is not played just once.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("neighbor:blowhorn") == 3; }, 40000));
    // The first round has no "neighbor:give" after the pipe, because he keeps the box. That give
    // opens the music of the next round, before he goes to the gramophone.
    const std::vector<std::string> smoke{"lir/tabacbox:take", "neighbor:smokepipe"};
    const std::vector<std::string> music{
        "neighbor:give",     "lir/lockedphono:open", "lir/records:search_record", "lir/phono_open:put_record",
        "lir/tabacbox:take", "neighbor:smokepipe",   "lir/phono_play:close"};
    // The start, three polishings of 3 steps, one smoke of 2, two musics of 7 and three closing
    // parts of 11 make 1 + 9 + 2 + 14 + 33 = 59 entries. Without the last give 58 are left, and
    // the third "neighbor:blowhorn" is the final one.
    auto expected = Join({{"jasko:start"},
                          Polishing,
                          smoke,
                          GunHatMedalsHorn,
                          Polishing,
                          music,
                          GunHatMedalsHorn,
                          Polishing,
                          music,
                          GunHatMedalsHorn});
    // The last "give" is still to come.
    expected.pop_back();
    const auto story = f.Story();
    EXPECT_EQ(story, expected);
    // The comparison above also covers the length. This loop names the first step that differs and
    // stops there, since one extra or lost step would shift all those after it. The smaller size
    // keeps the index inside both lists.
    for (std::size_t i = 0; i < std::min(story.size(), expected.size()); ++i)
        ASSERT_EQ(story[i], expected[i]) << "step " << i;
    EXPECT_TRUE(f.gramophone->IsActiveInWorld());
    EXPECT_FALSE(f.tobaccoBox->IsActiveInWorld());  // taken again on each round after the first
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Hunter, EachPreparedTwinIsATrickAndWhatHePutsBackIsThePlainObject) {
    // One prepared object and what must come of it. The objects are held as pointers to members
    // because the table is built before there is a fixture, and each case is then applied to a
    // house of its own.
    struct Case {
        const char* name;
        Item* HunterFixture::*intact;
        Item* HunterFixture::*prepared;
        std::vector<std::string> steps;
        // What stands at the station after the trick.
        Item* HunterFixture::*after;
        // Whether the win check must be seen switched off at some moment of the run. It is false
        // for the plugged gun, which just clicks as the plain one does.
        bool trick = true;
        // Steps that follow later.
        std::vector<std::string> later = {};
    };
    // In two cases the last object is not the plain one. The explosive tobacco has none, as he has
    // taken the plain box again by the end of the run. The plugged gun names itself, as it goes
    // back to its place still plugged.
    const std::vector<Case> cases{
        {"black polish",
         &HunterFixture::polish,
         &HunterFixture::polishBlack,
         {"kit/blackpolish:take", "wor/cups:blackpolish", "wor/cups_black:anger", "neighbor:shout2",
          "wor/cups_black:repair", "kit/polish:give"},
         &HunterFixture::polish},
        {"explosive tobacco",
         &HunterFixture::tobaccoBox,
         &HunterFixture::tobaccoBoxExplosive,
         {"lir/tabacbox_explosive:take", "neighbor:smokepipe_explosive", "lir/tabacbox_explosive:anger",
          "neighbor:shout2_hard", "bas/gun:take"},
         nullptr,
         true,
         {"neighbor:give", "lir/lockedphono:open"}},
        {"nailed gramophone",
         &HunterFixture::gramophone,
         &HunterFixture::gramophoneNail,
         {"lir/phono_nail:put_record", "lir/phono_nail:play", "neighbor:shout2_hard", "lir/phono_nail:repair",
          "lir/phono_open:close", "lir/tabacbox:take"},
         &HunterFixture::gramophone},
        {"loaded gun",
         &HunterFixture::gun,
         &HunterFixture::gunLoaded,
         {"bas/gun_loaded:take", "neighbor:shoot_loaded", "neighbor:shout2", "neighbor:give"},
         &HunterFixture::gun},
        {"loaded and plugged gun",
         &HunterFixture::gun,
         &HunterFixture::gunLoadedPlugged,
         {"bas/gun_loaded_plugged:take", "neighbor:shoot_loaded_plugged", "neighbor:shout2_hard",
          "neighbor:give"},
         &HunterFixture::gun},
        {"plugged gun",
         &HunterFixture::gun,
         &HunterFixture::gunPlugged,
         {"bas/gun_plugged:take", "neighbor:shoot_klick", "neighbor:give", "bed/hat:take"},
         &HunterFixture::gunPlugged,
         false},
        {"sticky hat",
         &HunterFixture::hat,
         &HunterFixture::hatSticky,
         {"bed/stickyhat:take", "neighbor:takehat", "neighbor:wearmedals", "neighbor:riphat",
          "neighbor:shout2", "bed/hat:give"},
         &HunterFixture::hat},
        {"rat in the medals",
         &HunterFixture::medalBox,
         &HunterFixture::medalBoxRat,
         {"neighbor:takehat", "neighbor:ratdance", "neighbor:putbackhat", "bed/hat:give",
          "neighbor:shout0_medium", "bal/woodhorn:take"},
         &HunterFixture::medalBox},
        {"balloon in the horn",
         &HunterFixture::horn,
         &HunterFixture::hornBalloon,
         {"bal/balloonhorn:take", "neighbor:blowballoon", "neighbor:shout2", "neighbor:give"},
         &HunterFixture::horn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HunterFixture f;
        // The member pointers pick this house's own objects. The twin is put in place before the
        // start, so he meets it on his first visit to that station.
        f.Prepare(f.*c.intact, f.*c.prepared);
        f.Start();
        bool frameOpened = false;
        ASSERT_TRUE(f.RunUntil(
            [&] {
                // The win check is off just while a trick is open and is on again by the end, so
                // one sighting has to be remembered. Reading it after the run would miss every
                // trick.
                frameOpened = frameOpened || !f.logic->IsGameWonCheckEnabled();
                // Either horn ends a round. With the balloon the first round counts one
                // "blowballoon" and the second one "blowhorn", which makes 2; in the other cases
                // it is two plain horns. The second round is needed because the gramophone, nailed
                // or not, is not visited in the first.
                return f.CountOf("neighbor:blowhorn") + f.CountOf("neighbor:blowballoon") == 2;
            },
            40000));
        EXPECT_TRUE(HouseFixture::Contains(f.Story(), c.steps)) << ::testing::PrintToString(f.Story());
        // The explosive box is met in the first round and the gramophone opened in the second,
        // with the gun, the hat and the horn between them. The later steps are therefore looked up
        // as a group of their own.
        if (!c.later.empty()) {
            EXPECT_TRUE(HouseFixture::Contains(f.Story(), c.later));
        }
        // An equality and not a plain truth check, so the plugged gun also fails if it opens a
        // frame.
        EXPECT_EQ(frameOpened, c.trick);
        // The run stops as soon as the second horn is in the story, while he may still hold it.
        // These frames let him put it back before the objects are looked at.
        f.Frames(60);
        // The explosive box comes back as the plain one, which he takes again at once.
        if (c.after) {
            EXPECT_TRUE((f.*c.after)->IsActiveInWorld());
        }
        // Skipped for the plugged gun alone, whose prepared object is the one that must stand
        // there. The explosive box has no object in "after", which also differs from the prepared
        // one, so its absence is still checked.
        if (c.after != c.prepared) {
            EXPECT_FALSE((f.*c.prepared)->IsActiveInWorld());
        }
        EXPECT_FALSE(f.Script().IsTrickFrameOpen());
        EXPECT_FALSE(f.Script().IsWearingHat());
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

TEST(Hunter, StickyHatAndRatMakeOneTrickWhoseShoutComesWithTheRippedHat) {
    // Without the trick camera (the house's default here) the rat opens a frame of its own inside the
    // hat's; the ripped hat closes them both.
    HunterFixture f;
    f.Prepare(f.hat, f.hatSticky);
    f.Prepare(f.medalBox, f.medalBoxRat);
    f.Start();
    bool openDuringTheDance = false;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            // Looks only between the dance and the ripping of the hat. The value is overwritten on
            // each look, so the frame must still be open at the last one before the hat rips, not
            // merely at some moment of the dance.
            if (f.Did("neighbor:ratdance") && !f.Did("neighbor:riphat"))
                openDuringTheDance = !f.logic->IsGameWonCheckEnabled();
            // The horn is the station after the hat and the medals, so by now both objects must
            // have been put right.
            return f.Did("bal/woodhorn:take");
        },
        40000));
    // The dance stands where "neighbor:wearmedals" is with the sticky hat alone, and the shout is
    // the hat's "shout2", which follows the rip.
    EXPECT_TRUE(HouseFixture::Contains(
        f.Story(), {"bed/stickyhat:take", "neighbor:takehat", "neighbor:ratdance", "neighbor:riphat",
                    "neighbor:shout2", "bed/hat:give", "bal/woodhorn:take"}))
        << ::testing::PrintToString(f.Story());
    EXPECT_TRUE(openDuringTheDance);
    EXPECT_TRUE(f.hat->IsActiveInWorld());
    EXPECT_TRUE(f.medalBox->IsActiveInWorld());
    // Two frames were opened, one inside the other. If only the inner one were closed, this check
    // and the one on the win check would show it.
    EXPECT_FALSE(f.Script().IsTrickFrameOpen());
    EXPECT_FALSE(f.Script().DidEnableTrickCam());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Hunter, TheTrapShocksHimAndHeGoesOnWithHisCircuit) {
    HunterFixture f;
    f.Start();
    // He has the polish in his hands at this point and has yet to give it back, so the shock falls
    // in the middle of a task and not between two.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("wor/cups:polish"); }, 20000));
    f.Prepare(f.outlet, f.electroTrap);
    f.Trigger("electrotrap");
    // The tobacco box is the first step after the polishing. Reaching it shows that he finished
    // the interrupted task and went on to the next station.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("lir/tabacbox:take"); }, 20000));
    EXPECT_TRUE(HouseFixture::Contains(
        f.Story(), {"neighbor:electroshock", "neighbor:shout0_medium", "bas/electrotrap:repair"}));
    // The trap is mended first and the polish given back after it, so the interrupted task is
    // resumed and not dropped.
    EXPECT_TRUE(f.Before("bas/electrotrap:repair", "kit/polish:give"));
    EXPECT_TRUE(f.outlet->IsActiveInWorld());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
