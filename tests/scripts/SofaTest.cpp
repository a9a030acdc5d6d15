// The Sofa level's routine: five sit actions, a beer, and back; the sawn sofa; the laxative beer and the
// toilet with and without its roll.

#include "HouseFixture.h"

#include "scripts/sofa/NeighborBrain.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

struct SofaFixture : HouseFixture {
    SofaFixture() : HouseFixture(std::make_shared<LevelSofa::NeighborBrain>()) {}
    LevelSofa::NeighborBrain& Script() { return dynamic_cast<LevelSofa::NeighborBrain&>(Neighbor()); }
};

TEST(Sofa, FiveSitActionsThenABeerAndBackToTheSofa) {
    SofaFixture f;
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] {
        return f.CountOf("kit/beer:take") == 1 && f.StateName() == "GoToSofaState" &&
               f.neighbor->ParentEntity() == f.sofa;
    }));
    const std::vector<std::string> stay{"lir/sofa:sit_beer", "lir/sofa:sit_remo", "lir/sofa:sit",
                                        "lir/sofa:sit",      "lir/sofa:sit_beer", "kit/beer:take"};
    std::vector<std::string> seen;
    for (const auto& a : f.actions)
        if (a.rfind("lir/sofa:", 0) == 0 || a.rfind("kit/beer:", 0) == 0) seen.push_back(a);
    auto last = std::remove(seen.begin(), seen.end(), "lir/sofa:enter");
    seen.erase(std::remove(seen.begin(), last, "lir/sofa:leave"), seen.end());
    EXPECT_EQ(seen, stay) << ::testing::PrintToString(f.actions);
    EXPECT_FALSE(f.Script().IsBeerLaxative());
    EXPECT_TRUE(f.WarningsAndErrors().empty()) << f.WarningsAndErrors().front();
}

}  // namespace
}  // namespace Brakk::Game::Testing
