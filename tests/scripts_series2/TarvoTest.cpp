// Tarvo: the neighbour's round of table tennis, water ski, eel sushi, firework and sand lion; the egg
// table with Mirelle's beating, which no other command of hers cuts short; the nailed ski, the tube, the
// rope and the iron lion; and the chef, whose one copy runs him and his blind twin.

#include "MapFixture.h"

#include "scripts/PetBrain.h"
#include "scripts_series2/tarvo/Tarvo.h"

#include "logic/commands/Commands.h"
#include "world/movement/MoveTypes.h"

#include <gtest/gtest.h>

namespace Brakk::Game::Testing {
namespace {

// Builds a small level of four rooms with the neighbour, Mirelle, the kid and two chef actors,
// then runs their brains frame by frame and checks the story they leave behind. A story entry is
// the name of the item that owns an action, a colon and the action's name, so each action
// registered in the constructor is a step the tests can look for. Tests lay out tricks by swapping
// an item for its prepared twin, call StartLevel, run until an entry or a state appears, and then
// compare the order of entries and which items are in the world.
struct TarvoFixture : MapFixture {
    TarvoFixture() : MapFixture({"pond", "beachright", "beachleft", "shop"}) {
        AddCharacter("pond", "jasko", 9, std::make_shared<Unknown::UnnamedBrain>());
        neighbor = AddCharacter("beachright", "neighbor", 1, std::make_shared<LevelTarvo::NeighborBrain>());
        mirelle = AddCharacter("beachright", "mirelle", 8, std::make_shared<LevelTarvo::MirelleBrain>());
        kid = AddCharacter("beachleft", "kid", 8, std::make_shared<Unknown::UnnamedBrain>());
        chef = AddCharacter("shop", "shop/chef", 5, std::make_shared<LevelTarvo::ChefBrain>());
        chefBlind = AddCharacter("shop", "shop/chef_blind", 5, std::make_shared<LevelTarvo::ChefBrain>());

        mat = AddItem("beachright", "beachright/mat", 6);
        matGuarded = AddTwin(mat, "beachright/mat_guarded");
        AddAnchor(mat, "neighbor", -2);
        // The table and the ski each come in four forms: plain or prepared, and free or guarded.
        // The actions below hang on the guarded forms, so the story shows pingpong_guarded:play or
        // pingpong_egg_guarded:play, while Prepare is given the free pair.
        table = AddItem("beachright", "beachright/pingpong", 4);
        tableGuarded = AddTwin(table, "beachright/pingpong_guarded");
        tableEgg = AddTwin(table, "beachright/pingpong_egg");
        tableEggGuarded = AddTwin(table, "beachright/pingpong_egg_guarded");
        AddAnchor(tableGuarded, "neighbor", -3);
        AddAnchor(tableEggGuarded, "neighbor", -3);
        ski = AddItem("beachleft", "beachleft/waterski", 1);
        skiGuarded = AddTwin(ski, "beachleft/waterski_guarded");
        skiNailed = AddTwin(ski, "beachleft/waterski_nailed");
        skiNailedGuarded = AddTwin(ski, "beachleft/waterski_nailed_guarded");
        firework = AddItem("beachleft", "beachleft/firework", 3);
        fireworkRope = AddTwin(firework, "beachleft/firework_rope");
        rocket = AddItem("beachleft", "beachleft/rocket", 3, false);
        rocketRope = AddTwin(rocket, "beachleft/rocket_rope");
        lion = AddItem("beachleft", "beachleft/sandlion", 6);
        lionIron = AddTwin(lion, "beachleft/sandlion_iron");
        tube = AddItem("shop", "shop/tube", 4, false);
        glasses = AddItem("shop", "shop/glasses", 6, false);
        glassesGuarded = AddTwin(glasses, "shop/glasses_guarded");
        AddAnchor(chef, "neighbor", -2);
        AddAnchor(chefBlind, "neighbor", -2);

        for (const char* own :
             {"pant", "crash", "lookaround", "shout2", "shout2_hard", "freakout1", "freakout2", "freakout3"})
            AddAction(neighbor, own, neighbor);
        AddAction(neighbor, "talk", neighbor, 0.2f, "pingpong", mirelle);
        AddAnims(neighbor, {"inv"});
        // Carrying the ski is a move type of its own, so it needs both a speed entry and its
        // animation names on the neighbour. The speed goes in with emplace, which would leave an
        // entry already stored for CarrySki as it is.
        auto* movement = neighbor->GetNode().GetComponent<Logic::Testing::StillMovement>();
        movement->speeds.emplace(MoveType::CarrySki, MoveSpeed("CarrySki", {2.5f, 1}, {0, 0}, 50, 0.5f));
        for (auto& anim : MoveAnimNames::GetAnimNames(MoveType::CarrySki)) AddAnims(neighbor, {anim});
        // The two tables differ in the command that goes with the play action: "sun" on the plain
        // one and "egg" on the prepared one. That name is what lets Mirelle's brain tell a quiet
        // game from one that ends in a beating.
        AddAction(tableGuarded, "play", neighbor, 0.2f, "sun", mirelle);
        AddAction(tableEggGuarded, "play", neighbor, 0.2f, "egg", mirelle);
        for (Item* t : {tableGuarded, tableEggGuarded}) AddAction(t, "leave", mirelle);
        AddAction(matGuarded, "wakeup", mirelle);
        AddAction(matGuarded, "leave", mirelle);
        // The action hangs on the neighbour although Mirelle performs it, so the story reads
        // neighbor:fight and not mirelle:fight.
        AddAction(neighbor, "fight", mirelle, 1, "mirelle_fight", neighbor);
        AddAction(skiGuarded, "skiing", neighbor);
        AddAction(skiGuarded, "putski", neighbor);
        AddAction(skiNailedGuarded, "skiing", neighbor);
        AddAction(skiNailedGuarded, "repair", neighbor);
        // The two chefs have different sets on purpose: the one who sees can take the tyre away
        // and then serve eel, while the blind one has no take_tyre but can cut the tyre and have
        // it eaten.
        for (const char* a : {"cut_eel", "eat_eel", "take_tyre"}) AddAction(chef, a, neighbor);
        for (const char* a : {"cut_eel", "eat_eel", "cut_tyre", "eat_tyre"})
            AddAction(chefBlind, a, neighbor);
        AddAnims(tube, {"disappear"});
        AddAction(rocket, "ignite", neighbor);
        AddAction(rocketRope, "ignite", neighbor);
        // Both lions can be kicked, but only the iron one is repaired by the neighbour; the plain
        // one is built again by the kid.
        for (Item* l : {lion, lionIron}) AddAction(l, "kick", neighbor);
        AddAction(lionIron, "repair", neighbor);
        AddAction(kid, "laugh", kid);
        AddAction(kid, "dirt", kid);
        AddAction(lion, "build", kid);
        AddAction(glassesGuarded, "put", chef);
        AddAction(glassesGuarded, "take", chef);
        AddAnims(glassesGuarded, {"inv"});
        AddAction(chefBlind, "search", chefBlind);
    }
    static ActorBrain* BrainOf(Actor* actor) { return actor->GetNode().GetComponent<ActorBrain>(); }
    ActorBrain* NeighborBrain() const { return BrainOf(neighbor); }
    // The blind twin takes part in Start and only then leaves the world, so each test begins with
    // the seeing chef alone in the shop. The single frame lets the brains run once after that
    // change. A trick meant for the very first round has to be prepared before this call.
    void StartLevel() {
        Start();
        logic->RemoveEntityFromWorld(chefBlind);
        Frames(1);
    }
    // Drops the chef's put and take entries, which belong to his change of glasses and not to the
    // neighbour's round. Only the local copy is thinned out, so Did and CountOf can still find
    // those entries.
    std::vector<std::string> NeighborStory() const {
        std::vector<std::string> story = Story();
        std::erase_if(story, [](const std::string& s) { return s.starts_with("shop/glasses"); });
        return story;
    }
    // Asks the script how it would answer a command without sending it, unlike Trigger. The brain
    // must have a script, as the pointer is used unchecked.
    Logic::HandleAbleTag Ask(ActorBrain* brain, const char* name) const {
        return brain->GetBrainScript()->MayHandleCommand(
            *brain, Logic::TriggerCommand(name, nullptr, Logic::TriggerFlag::Never));
    }

    // These pointers have no initial values; the constructor body fills them all, so code added
    // there must not use one above the line that sets it.
    Actor *neighbor, *mirelle, *kid, *chef, *chefBlind;
    Item *mat, *matGuarded, *table, *tableGuarded, *tableEgg, *tableEggGuarded, *ski, *skiGuarded, *skiNailed,
        *skiNailedGuarded, *firework, *fireworkRope, *rocket, *rocketRope, *lion, *lionIron, *tube, *glasses,
        *glassesGuarded;
};

TEST(Tarvo, TheRoundGoesTableSkiSushiFireworkLionAndTheKidBuildsItAnew) {
    TarvoFixture f;
    f.StartLevel();
    // The talk opens a round, so the second one proves that a whole round has been completed.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("neighbor:talk") >= 2; }, 20000))
        << f.CountOf("neighbor:talk") << " " << f.Story().size();
    // The kid's own entries fall within the same stretch of the story and are checked separately
    // below, so this list names only the neighbour's steps.
    EXPECT_TRUE(MapFixture::InOrder(
        f.NeighborStory(),
        {"neighbor:talk", "beachright/pingpong_guarded:play", "beachleft/waterski_guarded:skiing",
         "beachleft/waterski_guarded:putski", "shop/chef:cut_eel", "shop/chef:eat_eel",
         "beachleft/rocket:ignite", "neighbor:lookaround", "beachleft/sandlion:kick", "neighbor:talk"}))
        << ::testing::PrintToString(f.NeighborStory());
    // The kid scatters the sand and builds the lion anew.
    EXPECT_TRUE(MapFixture::InOrder(f.NeighborStory(),
                                    {"beachleft/rocket:ignite", "kid:dirt", "beachleft/sandlion:build"}));
    // The shout is his answer to a trick, so a round with nothing prepared must not contain one.
    EXPECT_FALSE(f.Did("neighbor:shout2"));
    EXPECT_TRUE(f.ski->IsActiveInWorld());
    // The run stops near the start of the next round, when he may or may not have reached the
    // table, so either the free or the guarded form will do.
    EXPECT_TRUE(f.table->IsActiveInWorld() || f.tableGuarded->IsActiveInWorld());
    EXPECT_FALSE(f.rocket->IsActiveInWorld());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

TEST(Tarvo, OnTheEggTableMirelleBeatsHimAndNoOtherCommandOfHersCutsTheBeatingShort) {
    TarvoFixture f;
    // Prepared before the level starts, so the first game he plays is already on the egg table.
    f.Prepare(f.table, f.tableEgg);
    f.StartLevel();
    ActorBrain* mirelle = TarvoFixture::BrainOf(f.mirelle);
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("beachright/pingpong_egg_guarded:play"); }, 20000));
    ASSERT_TRUE(f.RunUntil([&] { return f.StateOf(mirelle) == "HurtNeighborState"; }, 200))
        << f.StateOf(mirelle) << " " << ::testing::PrintToString(f.Story());
    // The neighbour's brain is switched off while she beats him; his later skiing shows that it
    // comes back on.
    EXPECT_TRUE(f.NeighborBrain()->IsInactive());
    // Later means the command is neither taken now nor refused for good. Both commands are then
    // really sent, and the fight, the shout and the ski must still follow in that order.
    EXPECT_EQ(f.Ask(mirelle, "sun"), Logic::HandleAbleTag::Later);
    f.Trigger(mirelle, "sun");
    f.Trigger(mirelle, "pingpong");
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("beachleft/waterski_guarded:skiing"); }, 20000))
        << f.StateOf(f.NeighborBrain()) << " " << f.StateOf(mirelle);
    EXPECT_TRUE(
        MapFixture::InOrder(f.NeighborStory(), {"beachright/pingpong_egg_guarded:play", "neighbor:fight",
                                                "neighbor:shout2", "beachleft/waterski_guarded:skiing"}));
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    // She left the egg table for the plain one.
    EXPECT_FALSE(f.tableEgg->IsActiveInWorld());
    EXPECT_FALSE(f.tableEggGuarded->IsActiveInWorld());
}

TEST(Tarvo, TheNailedSkiTheTubeTheRopeAndTheIronLionAreTricksInTurn) {
    {
        const bool blind = false;
        TarvoFixture f;
        f.Prepare(f.ski, f.skiNailed);
        f.Prepare(f.firework, f.fireworkRope);
        f.Prepare(f.lion, f.lionIron);
        // The tube has no twin to swap with, so it is simply put into the world.
        f.tube->SetIsActiveInWorld(true);
        f.StartLevel();
        ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("neighbor:talk") >= 2; }, 20000))
            << ::testing::PrintToString(f.NeighborStory()) << f.StateOf(f.NeighborBrain());
        const std::vector<std::string> sushi =
            blind ? std::vector<std::string>{"shop/chef_blind:cut_tyre", "shop/chef_blind:eat_tyre",
                                             "neighbor:shout2_hard"}
                  : std::vector<std::string>{"shop/chef:take_tyre", "shop/chef:cut_eel", "shop/chef:eat_eel"};
        // The finished list has fourteen steps: four for the ski, three for the sushi and seven
        // from the firework to the next talk. The shout occurs three times, after the ski, the
        // firework and the lion; the tube earns none here because the seeing chef takes it away
        // first.
        std::vector<std::string> steps{"beachleft/waterski_nailed_guarded:skiing", "neighbor:pant",
                                       "neighbor:shout2", "beachleft/waterski_nailed_guarded:repair"};
        steps.insert(steps.end(), sushi.begin(), sushi.end());
        for (const char* s : {"beachleft/rocket_rope:ignite", "neighbor:crash", "neighbor:shout2",
                              "beachleft/sandlion_iron:kick", "neighbor:shout2",
                              "beachleft/sandlion_iron:repair", "neighbor:talk"})
            steps.emplace_back(s);
        EXPECT_TRUE(MapFixture::InOrder(f.NeighborStory(), steps))
            << ::testing::PrintToString(f.NeighborStory());
        // The laugh is checked only for having happened, as its place among the neighbour's steps
        // is not fixed by this test.
        EXPECT_TRUE(f.Did("kid:laugh"));
        EXPECT_FALSE(f.tube->IsActiveInWorld());
        // After the round the plain forms must be back, the firework included, although it has no
        // repair action of its own.
        for (Item* whole : {f.ski, f.firework, f.lion}) EXPECT_TRUE(whole->IsActiveInWorld());
        EXPECT_FALSE(f.NeighborBrain()->IsInactive());
        EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    }
}

TEST(Tarvo, TheChefChangesHisGlassesInTurnAndWithoutThemHisBlindTwinStandsInUnderTheOneCopy) {
    TarvoFixture f;
    f.glasses->SetIsActiveInWorld(false);
    f.StartLevel();
    // The blind twin's own copy stood down.
    Logic::BrainScriptBase* blindScript = TarvoFixture::BrainOf(f.chefBlind)->GetBrainScript();
    // Either outcome counts as stood down: no script at all, or a script that is not waiting for
    // the neighbour. The null check comes first, so the state is asked for only when there is a
    // script.
    EXPECT_TRUE(blindScript == nullptr ||
                f.StateOf(TarvoFixture::BrainOf(f.chefBlind)) != "WaitForNeighborState");
    auto* chefScript = dynamic_cast<LevelTarvo::ChefBrain*>(TarvoFixture::BrainOf(f.chef)->GetBrainScript());
    ASSERT_NE(chefScript, nullptr);
    // The three waits follow the change from the script's flag to the action in the story to the
    // item in the world, so a failure shows which link is missing.
    ASSERT_TRUE(f.RunUntil([&] { return !chefScript->IsWearingGlasses(); }, MapFixture::Seconds(6)));
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("shop/glasses_guarded:put"); }, 50));
    ASSERT_TRUE(f.RunUntil([&] { return f.glasses->IsActiveInWorld(); }, 100));
    // Ten seconds without them, then on again.
    f.Frames(MapFixture::Seconds(9));
    // Nine seconds must pass with the flag still false and at most two more may bring it back,
    // which brackets the ten seconds between nine and eleven.
    EXPECT_FALSE(chefScript->IsWearingGlasses());
    ASSERT_TRUE(f.RunUntil([&] { return chefScript->IsWearingGlasses(); }, MapFixture::Seconds(2)));
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("shop/glasses_guarded:take"); }, 100));
    // The player takes the glasses while they lie there: the blind twin stands in and searches.
    ASSERT_TRUE(f.RunUntil([&] { return f.glasses->IsActiveInWorld(); }, MapFixture::Seconds(6)));
    f.logic->RemoveEntityFromWorld(f.glasses);
    // Twelve seconds cover the ten he goes without his glasses, with two to spare for the twins to
    // change places.
    ASSERT_TRUE(f.RunUntil([&] { return f.Did("shop/chef_blind:search"); }, MapFixture::Seconds(12)));
    EXPECT_FALSE(f.chef->IsActiveInWorld());
    EXPECT_TRUE(f.chefBlind->IsActiveInWorld());
    // His copy was not reset as his actor left the world: it still runs the blind twin, who goes on
    // searching for his glasses.
    const int searches = f.CountOf("shop/chef_blind:search");
    // Did stays true once an entry exists, so only a count above the one noted before can prove a
    // fresh search.
    ASSERT_TRUE(
        f.RunUntil([&] { return f.CountOf("shop/chef_blind:search") > searches; }, MapFixture::Seconds(12)));
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing

namespace Brakk::Game::Testing {
namespace {

TEST(Tarvo, TenMinutesOfEveryTrickKeepTheRoundGoing) {
    TarvoFixture f;
    f.userData.autoTrickCam = true;
    f.AddFocusAnchors();
    f.StartLevel();
    // The player keeps out of sight throughout.
    f.jasko->SetIsHidden(true);
    // Each minute the player prepares one thing while the neighbour is away from it.
    const std::vector<std::pair<Item*, Item*>> tricks{
        {f.table, f.tableEgg}, {f.ski, f.skiNailed}, {f.firework, f.fireworkRope}, {f.lion, f.lionIron},
        {f.table, f.tableEgg}, {f.ski, f.skiNailed}, {f.firework, f.fireworkRope}, {f.lion, f.lionIron},
        {f.table, f.tableEgg}, {f.ski, f.skiNailed}};
    // The list holds ten pairs, one for each pass. A pass lasts its sixty seconds plus whatever
    // the waits take, so the run is somewhat longer than ten minutes.
    for (int minute = 0; minute < 10; ++minute) {
        auto [whole, prepared] = tricks[minute];
        ASSERT_TRUE(f.RunUntil([&] { return f.neighbor->CurrentRoom() != whole->CurrentRoom(); }, 6000));
        // The swap is skipped when the plain form is out of the world or the prepared one is
        // already there, for example because an earlier trick has not been used up. Not every pass
        // therefore lays a new trick.
        if (whole->IsActiveInWorld() && !prepared->IsActiveInWorld()) f.Prepare(whole, prepared);
        // True in passes 2 and 7, and then only if the neighbour is not in the shop to see the
        // tube appear.
        if (minute % 5 == 2 && f.neighbor->CurrentRoom() != f.Room("shop"))
            f.logic->AddEntityToWorld(f.tube, nullptr, -1, "");
        // Later the player takes the chef's glasses while they lie there.
        if (minute == 6) {
            // The glasses are in the world only while he is not wearing them, so the test has to
            // wait for that moment before it can take them.
            ASSERT_TRUE(f.RunUntil([&] { return f.glasses->IsActiveInWorld(); }, MapFixture::Seconds(20)));
            f.logic->RemoveEntityFromWorld(f.glasses);
        }
        f.Frames(MapFixture::Seconds(60));
    }
    const int rounds = f.CountOf("neighbor:talk");
    EXPECT_GE(rounds, 5);
    // The egg table is due in passes 0, 4 and 8, so two fights leave room for one swap that was
    // skipped.
    EXPECT_GE(f.CountOf("neighbor:fight"), 2);
    // Which dish the blind twin serves depends on whether the tube lies in the shop when the
    // neighbour comes, so either one proves that he stood in.
    EXPECT_TRUE(f.Did("shop/chef_blind:eat_eel") || f.Did("shop/chef_blind:eat_tyre"));
    // One more talk after the last pass shows that the round is still moving and did not stall
    // after the counts were reached.
    ASSERT_TRUE(f.RunUntil([&] { return f.CountOf("neighbor:talk") > rounds; }, 20000))
        << f.StateOf(f.NeighborBrain());
    EXPECT_FALSE(f.NeighborBrain()->IsInactive());
    EXPECT_TRUE(f.logic->IsGameWonCheckEnabled());
    EXPECT_EQ(f.WarningsAndErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Brakk::Game::Testing
