// Ten minutes of game time with Jasko hidden in the wardrobe: each neighbour keeps to his routine, and
// nothing is logged as a warning or an error.

#include "HouseFixture.h"

#include "scripts/peep/NeighborBrain.h"
#include "scripts/sofa/NeighborBrain.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Brakk::Game::Testing {
namespace {

struct Case {
    const char* level;
    std::function<std::shared_ptr<Logic::BrainScriptBase>()> script;
    // One round of the routine, and how many at least ten minutes hold.
    std::string roundMark;
    int minimumRounds;
};

TEST(Routine, EachNeighbourKeepsToHisRoutineForTenMinutes) {
    const std::vector<Case> cases{
        {"sofa", [] { return std::make_shared<LevelSofa::NeighborBrain>(); }, "kit/beer:take", 20},
        {"peep", [] { return std::make_shared<LevelPeep::NeighborBrain>(); }, "kit/binoculars:peep", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        HouseFixture f(c.script());
        f.Start();
        f.HideJasko();
        ASSERT_TRUE(f.jasko->IsHidden());
        const auto started = std::chrono::steady_clock::now();
        f.Frames(HouseFixture::Seconds(600));
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_GE(f.CountOf(c.roundMark), c.minimumRounds);
        EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
        EXPECT_TRUE(f.jasko->IsHidden());
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
        RecordProperty(std::string(c.level) + "_seconds", std::to_string(seconds));
    }
}

}  // namespace
}  // namespace Brakk::Game::Testing
