// The Peep level's routine: five sit actions on the sofa and a look through the binoculars; the fart bag,
// the glued binoculars and the binoculars taken away.

#include "HouseFixture.h"

#include "scripts/peep/NeighborBrain.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// The script is fixed on construction but the routine begins only at Start, which leaves room to
// swap objects in between, as the glue and fart bag tests do.
struct PeepFixture : HouseFixture {
    PeepFixture() : HouseFixture(std::make_shared<LevelPeep::NeighborBrain>()) {}
};

const std::vector<std::string> Stay{"lir/sofa:sit", "lir/sofa:sit_remo", "lir/sofa:sit", "lir/sofa:sit_remo",
                                    "lir/sofa:sit"};

TEST(Peep, FiveSitActionsThenALookThroughTheBinoculars) {
    PeepFixture f;
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("kit/binoculars:peep") == 2; }));
    std::vector<std::string> expected{"jasko:start"};
    for (int round = 0; round < 2; ++round) {
        expected.insert(expected.end(), Stay.begin(), Stay.end());
        expected.push_back("kit/binoculars:peep");
    }
    // The whole story is compared, so an extra or missing action fails too: the opening entry plus
    // two rounds of five sit actions and one look make 13 entries. The second round shows that the
    // count begins again after a look.
    EXPECT_EQ(f.Story(), expected);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Peep, WithoutBinocularsHeStillPeepsThroughTheWindow) {
    PeepFixture f;
    f.binoculars->SetIsActiveInWorld(false);
    f.Start();
    // Two looks show that he goes round without the binoculars instead of getting stuck at the
    // first.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("kit/window:peep_no_binoculars") == 2; }));
    EXPECT_FALSE(f.Did("kit/binoculars:peep"));
    EXPECT_EQ(f.neighbor->CurrentRoom(), f.kitchen);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Peep, GluedBinocularsAreAShoutAndGoneThenTheWindowIsAllHeHas) {
    PeepFixture f;
    f.Prepare(f.binoculars, f.binocularsGlue);
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("kit/window:peep_no_binoculars"); }));
    EXPECT_TRUE(HouseFixture::Contains(f.Story(), {"kit/binoculars_glue:peep_glue", "neighbor:shout2"}));
    EXPECT_TRUE(HouseFixture::Contains(f.Story(), Stay));
    EXPECT_FALSE(f.binocularsGlue->IsActiveInWorld());
    // The wait ran on to a look without binoculars, so a second glued look before it would have
    // been counted here.
    EXPECT_EQ(f.CountOf("kit/binoculars_glue:peep_glue"), 1);
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
}

TEST(Peep, TheFartBagInterruptsOneStayAndTheCountingStartsAgain) {
    PeepFixture f;
    f.Prepare(f.sofa, f.sofaFartBag);
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("kit/binoculars:peep"); }));
    // The surprise is not one of the five: all of Stay follows it, which makes nine entries with
    // the look. Had it been counted, only four sit actions would come before the look.
    std::vector<std::string> expected{"jasko:start", "lir/sofa_fartbag:surprise", "neighbor:shout2_hard"};
    expected.insert(expected.end(), Stay.begin(), Stay.end());
    expected.push_back("kit/binoculars:peep");
    EXPECT_EQ(f.Story(), expected);
    EXPECT_TRUE(f.sofa->IsActiveInWorld());
    EXPECT_FALSE(f.sofaFartBag->IsActiveInWorld());
}

}  // namespace
}  // namespace Brakk::Game::Testing
