// The Mail level's routine: a candle from the box, the cake, the mailbox; the explosive candle box (one
// blast, dead candles after it) and the mailbox trap with its run to the first-aid cabinet.

#include "HouseFixture.h"

#include "scripts/mail/NeighborBrain.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Adds the Mail level's own furniture to the common house. This is done in the constructor's body,
// when the base has already built the rooms, and each twin is made after the object it stands in
// for.
struct MailFixture : HouseFixture {
    MailFixture() : HouseFixture(std::make_shared<LevelMail::NeighborBrain>()) {
        candles = Furnish(kitchen, "kit/candlebox", 2, {"take"});
        candlesBoom = FurnishTwin(candles, "kit/candlebox_boom", {"take"});
        // The cake has no twin. Plain, dead and explosive candles are all handled at this one
        // object, so it has to know the steps of all three.
        cake = Furnish(kitchen, "kit/cake", 7,
                       {"put_candle", "light_candle", "celebrate", "take_candle", "put_candle_dead",
                        "light_candle_dead", "take_candle_dead", "put_tnt", "light_tnt", "celebrate_boom"});
        mailbox = Furnish(hall, "anc/mailbox", 8.5f,
                          {"enter", "leave", "search_mailbox", "read_mail", "return_mail"});
        // The trap shares the entering, leaving and searching with the plain mailbox, but has
        // "take_trap" where that one has the reading and returning of the mail.
        mailboxTrap =
            FurnishTwin(mailbox, "anc/mailbox_trap", {"enter", "leave", "search_mailbox", "take_trap"});
        firstAid = Furnish(bathroom, "toi/firstaid", 8, {"take3", "put_plaster"});
    }
    LevelMail::NeighborBrain& Script() { return dynamic_cast<LevelMail::NeighborBrain&>(Neighbor()); }

    Item *candles, *candlesBoom, *cake, *mailbox, *mailboxTrap, *firstAid;
};

// Eight steps make a round, so two rounds and the start give 17 entries.
const std::vector<std::string> Round{
    "kit/candlebox:take",   "kit/cake:put_candle",        "kit/cake:light_candle", "kit/cake:celebrate",
    "kit/cake:take_candle", "anc/mailbox:search_mailbox", "anc/mailbox:read_mail", "anc/mailbox:return_mail"};

TEST(Mail, CandleCakeAndMailboxRoundAfterRound) {
    MailFixture f;
    f.Start();
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("anc/mailbox:return_mail") == 2; }, 12000));
    std::vector<std::string> expected{"jasko:start"};
    for (int round = 0; round < 2; ++round) expected.insert(expected.end(), Round.begin(), Round.end());
    EXPECT_EQ(f.Story(), expected);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Mail, TheExplosiveCandleBlowsTheCakeUpOnceAndLaterCandlesAreDead) {
    MailFixture f;
    f.Prepare(f.candles, f.candlesBoom);
    f.Start();
    // Noted before the run and compared at its end, so that whatever the blast does to the cake's
    // drawing order has to be undone.
    const int ownLayer = f.cake->SpriteOrderLayer();
    // Waits for two dead candles, so at least two rounds follow the blast. A single one would not
    // show that the cake stays quiet.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("kit/cake:take_candle_dead") == 2; }, 15000));
    EXPECT_TRUE(HouseFixture::Contains(f.Story(),
                                       {"kit/candlebox_boom:take", "kit/cake:put_tnt", "kit/cake:light_tnt",
                                        "kit/cake:celebrate_boom", "neighbor:shout2"}));
    // After the blast only the handling of the candle has dead steps; the celebrating in between
    // is the plain one.
    EXPECT_TRUE(HouseFixture::Contains(
        f.Story(), {"kit/candlebox:take", "kit/cake:put_candle_dead", "kit/cake:light_candle_dead",
                    "kit/cake:celebrate", "kit/cake:take_candle_dead"}));
    EXPECT_EQ(f.CountOf("kit/cake:celebrate_boom"), 1);
    EXPECT_EQ(f.cake->SpriteOrderLayer(), ownLayer);
    // The box is mended while the cake remains marked as exploded, so it is not the box that makes
    // the later candles dead.
    EXPECT_TRUE(f.candles->IsActiveInWorld());
    EXPECT_TRUE(f.Script().HasCakeExploded());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Mail, TheMailboxTrapKeepsItsTrickOpenUntilThePlasterIsOn) {
    MailFixture f;
    f.Prepare(f.mailbox, f.mailboxTrap);
    f.Start();
    bool openOnTheWay = false;
    ASSERT_TRUE(f.RunUntil(
        [&] {
            // Both the state and the running are asked for, so only the way to the cabinet counts.
            // The value is overwritten on each look, so the trick must still be open at the last
            // one.
            if (f.StateName() == "RunToFirstAidState" && f.neighborBrain->GetMoveType() == MoveType::Run)
                openOnTheWay = !f.logic->IsGameWonCheckEnabled();
            // The second candle opens the next round, so the plaster is on and the trick has had
            // to close.
            return f.CountOf("kit/candlebox:take") == 2;
        },
        15000));
    EXPECT_TRUE(HouseFixture::Contains(
        f.Story(), {"anc/mailbox_trap:search_mailbox", "anc/mailbox_trap:take_trap", "neighbor:shout2",
                    "toi/firstaid:take3", "toi/firstaid:put_plaster", "kit/candlebox:take"}));
    EXPECT_TRUE(openOnTheWay);
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_TRUE(f.mailbox->IsActiveInWorld());
    // He ran to the cabinet, and the faster pace must not stay with him for the rest of the
    // routine.
    EXPECT_EQ(f.neighborBrain->GetMoveType(), MoveType::Walk);
    EXPECT_EQ(f.neighbor->ParentEntity(), nullptr);
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Mail, KeepsToHisRoutineForTenMinutes) {
    MailFixture f;
    f.Start();
    // With the player hidden there is nobody to meet, so nothing but the routine itself can hold
    // him up.
    f.HideJasko();
    f.Frames(HouseFixture::Seconds(600));
    // Ten in 600 seconds asks for one round a minute on average. It is a lower bound and not an
    // exact count, and it fails if he gets stuck along the way.
    EXPECT_GE(f.CountOf("kit/cake:celebrate"), 10);
    EXPECT_GE(f.CountOf("anc/mailbox:read_mail"), 10);
    EXPECT_TRUE(f.jasko->IsHidden());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
