// The Sofa level's routine: five sit actions, a beer, and back; the sawn sofa; the laxative beer and the
// toilet with and without its roll.

#include "HouseFixture.h"

#include "scripts/sofa/NeighborBrain.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Checks the neighbour's stay on the sofa and what a sawn sofa, a laxative beer and the state of
// the toilet make of it. The fixture furnishes nothing itself: HouseFixture already supplies these
// items and their twins, and this type adds the script and typed access to it. Tests swap items
// with Prepare, before Start or in the middle of a run, wait for a logged action or a state, and
// compare the story, whole or from a mark onwards.
struct SofaFixture : HouseFixture {
    SofaFixture() : HouseFixture(std::make_shared<LevelSofa::NeighborBrain>()) {}
    LevelSofa::NeighborBrain& Script() { return dynamic_cast<LevelSofa::NeighborBrain&>(Neighbor()); }
};

TEST(Sofa, FiveSitActionsThenABeerAndBackToTheSofa) {
    SofaFixture f;
    f.Start();
    // sit_remo comes once per stay, so its second entry lies two actions into the second stay,
    // after the full first one and the beer.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("lir/sofa:sit_remo") == 2; }));
    EXPECT_EQ(f.Story(),
              (std::vector<std::string>{"jasko:start", "lir/sofa:sit_beer", "lir/sofa:sit_remo",
                                        "lir/sofa:sit", "lir/sofa:sit", "lir/sofa:sit_beer", "kit/beer:take",
                                        "lir/sofa:sit_beer", "lir/sofa:sit_remo"}));
    EXPECT_FALSE(f.Script().IsBeerLaxative());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Sofa, ASawnSofaGivesWayAndIsMendedThenHeSitsDownAfresh) {
    SofaFixture f;
    f.Prepare(f.sofa, f.sofaBroken);
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("lir/sofa:sit_remo"); }));
    EXPECT_TRUE(HouseFixture::Contains(
        f.Story(), {"lir/sofa_broken:fall", "neighbor:shout2", "lir/sofa:sit_beer", "lir/sofa:sit_remo"}));
    EXPECT_TRUE(f.sofa->IsActiveInWorld());
    EXPECT_FALSE(f.sofaBroken->IsActiveInWorld());
    // Being attached to the sofa shows that he really sits on the mended one and has not just
    // played the action.
    EXPECT_EQ(f.neighbor->ParentEntity(), f.sofa);
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
}

TEST(Sofa, ALaxativeBeerSendsHimToTheToiletAfterOneSitAction) {
    SofaFixture f;
    f.Prepare(f.beer, f.laxativeBeer);
    f.Start();
    // The run to the toilet is over when RunUntil returns, so the win check is sampled inside the
    // predicate while he is running.
    bool ranWithTheFrameOpen = false;
    ASSERT_TRUE(f.RunUntil([&] {
        if (f.StateName() == "RunToToiletState" && f.neighborBrain->GetMoveType() == MoveType::RunToToilet)
            ranWithTheFrameOpen = !f.logic->IsGameWonCheckEnabled();
        // The paper is logged before the trick frame is closed, so both are awaited; stopping at
        // the log entry alone could find the win check still off.
        return f.Did("toi/toilet:grabpaper") && !f.Script().IsTrickFrameOpen();
    }));
    EXPECT_TRUE(ranWithTheFrameOpen);
    EXPECT_TRUE(HouseFixture::Contains(
        f.Story(), {"kit/laxativebeer:take", "lir/sofa:sit_beer", "lir/sofa:surprise", "neighbor:spit",
                    "toi/toilet:shit_with_paper", "toi/toilet:grabpaper"}));
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_FALSE(f.Script().DidEnableTrickCam());

    // The normal beer is still gone: the next beer is the laxative one again, and so is the next trip.
    const std::size_t mark = f.actions.size();
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("toi/toilet:grabpaper") == 2; }));
    // Reading from the mark keeps the first trip's entries from satisfying the check for the
    // second.
    EXPECT_TRUE(HouseFixture::Contains(
        f.Story(mark), {"kit/laxativebeer:take", "lir/sofa:sit_beer", "lir/sofa:surprise", "neighbor:spit"}));
}

TEST(Sofa, WithTheNormalBeerBackHeSitsHisFullStay) {
    SofaFixture f;
    f.Prepare(f.beer, f.laxativeBeer);
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.StateName() == "RunToToiletState"; }));
    // He is already on his way to the toilet, so this trip still happens; only his next beer is
    // the normal one.
    f.Prepare(f.laxativeBeer, f.beer);
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("kit/beer:take") == 1; }));
    // Marked right after the first normal beer. The story from here to the second holds six
    // entries: the five sit actions and that beer.
    const std::size_t mark = f.actions.size();
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("kit/beer:take") == 2; }));
    EXPECT_FALSE(f.Script().IsBeerLaxative());
    EXPECT_EQ(f.Story(mark),
              (std::vector<std::string>{"lir/sofa:sit_beer", "lir/sofa:sit_remo", "lir/sofa:sit",
                                        "lir/sofa:sit", "lir/sofa:sit_beer", "kit/beer:take"}));
}

TEST(Sofa, TheToiletAsHeFindsIt) {
    struct Case {
        const char* name;
        // Takes the base fixture because the toilet, the holder and the roll all belong to
        // HouseFixture.
        std::function<void(HouseFixture&)> prepare;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases{
        {"with its roll", [](HouseFixture&) {}, {"toi/toilet:shit_with_paper", "toi/toilet:grabpaper"}},
        {"without a roll",
         [](HouseFixture& f) { f.paperHolder->Inventory()->RemoveAll(f.toiletPaper.get()); },
         {"toi/toilet:shit_without_paper", "toi/toilet:nopaper", "neighbor:shout2_hard"}},
        {"stuffed",
         [](HouseFixture& f) { f.Prepare(f.toilet, f.toiletStuffed); },
         {"toi/toiletstuffed:anger", "neighbor:shout2", "toi/toiletstuffed:clean",
          "toi/toilet:shit_with_paper", "toi/toilet:grabpaper"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SofaFixture f;
        // The laxative beer is what sends him to the toilet in each case; prepare only changes
        // what he finds there.
        f.Prepare(f.beer, f.laxativeBeer);
        c.prepare(f);
        f.Start();
        // The wait stops at the last step, so a new case should end on an action that is not also
        // logged earlier in its run.
        ASSERT_TRUE(f.RunUntil([&] { return f.Did(c.steps.back()); }));
        // Gives him time to leave the toilet, which the check for no parent depends on.
        f.Frames(30);
        EXPECT_TRUE(HouseFixture::Contains(f.Story(), c.steps)) << ::testing::PrintToString(f.Story());
        EXPECT_TRUE(f.toilet->IsActiveInWorld());
        EXPECT_EQ(f.neighbor->ParentEntity(), nullptr);
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace Brakk::Game::Testing
