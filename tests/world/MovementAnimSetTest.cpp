// Direction tables, animation records and sets, and the direction sets built from them.

#include "world/anim/EntityAnimSet.h"
#include "world/movement/MovementAnimSet.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Brakk::Game {
namespace {

using Engine::Vec2;
using Engine::Vec3;

// The clip is null but the default size is not zero, so the record counts as a still picture. Pass
// a zero size to get an empty one.
std::shared_ptr<EntityAnimation> Anim(std::string name, Vec3 size = {1, 1, 0}) {
    return std::make_shared<EntityAnimation>(nullptr, name, "obj", "level", Vec3{0, 0, 0}, size, 1);
}

// Records keep the order of the names, so Item(0) is the first name. The asset path matters too:
// its file stem, "jasko", ends up in the names of the direction sets built from this set.
std::shared_ptr<EntityAnimSet> SetOf(std::initializer_list<const char*> names) {
    auto set = std::make_shared<EntityAnimSet>();
    set->SetAssetPath("cast/jasko.yaml");
    for (const char* n : names) set->Add(Anim(n));
    return set;
}

TEST(MoveAnimNames, TableAndGuesses) {
    // The digit gives the direction clockwise from Up: 0 up, 1 right, 2 down, 3 left.
    EXPECT_EQ(MoveAnimNames::GetAnimName(MoveType::Walk, MoveDir::Up), "mg0");
    EXPECT_EQ(MoveAnimNames::GetAnimName(MoveType::Idle, MoveDir::Down), "ms2");
    EXPECT_EQ(MoveAnimNames::GetAnimName(MoveType::CarrySki, MoveDir::Left), "mg3");
    // A row without diagonals answers with the Unassigned marker and does not throw.
    EXPECT_EQ(MoveAnimNames::GetAnimName(MoveType::Run, MoveDir::UpLeft), MoveAnimNames::Unassigned);
    EXPECT_TRUE(MoveAnimNames::GetAnimNames(MoveType::Undefined).empty());
    EXPECT_EQ(MoveAnimNames::GetAnimNames(MoveType::Stair).size(), 8u);

    // The first row holding the name wins: "mg0" is Walk before CarrySki and SneakFast.
    EXPECT_EQ(MoveAnimNames::GuessMoveTypeByAnimName("MG0"), MoveType::Walk);
    EXPECT_EQ(MoveAnimNames::GuessMoveTypeByAnimName("ms1"), MoveType::Idle);
    EXPECT_EQ(MoveAnimNames::GuessMoveTypeByAnimName("dance"), MoveType::Undefined);

    struct Case {
        const char* name;
        MoveDir dir;
    } cases[] = {{"mg2x", MoveDir::DownLeft},  {"ms0", MoveDir::Up},         {"mr3", MoveDir::Left},
                 {"sn1x", MoveDir::DownRight}, {"2abc", MoveDir::Undefined}, {"", MoveDir::Undefined},
                 {"mg0_fifi", MoveDir::Up}};
    // The digit counts only after the two-letter prefix, so "2abc" has no direction. An "x" right
    // after it turns the direction on to the next diagonal clockwise: 2 is Down, 2x is DownLeft.
    // Other endings, such as "_fifi", change nothing.
    for (auto& c : cases) EXPECT_EQ(MoveAnimNames::GuessMoveDirByAnimName(c.name), c.dir) << c.name;
}

TEST(MovementAnimSet, Quantisation) {
    struct Case {
        Vec2 v;
        MoveDir four;
        MoveDir eight;
    } cases[] = {
        {{1, 1}, MoveDir::Up, MoveDir::UpRight},    {{1, -1}, MoveDir::Down, MoveDir::DownRight},
        {{-1, 1}, MoveDir::Up, MoveDir::UpLeft},    {{-1, -1}, MoveDir::Down, MoveDir::DownLeft},
        {{0, 0}, MoveDir::Up, MoveDir::Right},      {{0, -1}, MoveDir::Down, MoveDir::Down},
        {{-3, 0.5f}, MoveDir::Left, MoveDir::Left}, {{2, 0.1f}, MoveDir::Right, MoveDir::Right},
    };
    for (auto& c : cases) {
        // With four directions a tie between the axes goes to the vertical one, so (1, 1) is Up.
        // The zero vector has no direction of its own, and the two sets answer it differently: Up
        // for four, Right for eight.
        EXPECT_EQ(MovementAnimSet::VectorToDirection(c.v), c.four) << c.v.x << "," << c.v.y;
        EXPECT_EQ(Movement8AnimSet::VectorToDirection(c.v), c.eight) << c.v.x << "," << c.v.y;
    }
    MovementAnimSet four;
    // Snapping turns the vector but keeps its length: (3, 4) is 5 long and leans more to y, so it
    // becomes (0, 5).
    Vec2 snapped = four.Snap({3, 4});
    EXPECT_FLOAT_EQ(snapped.x, 0);
    EXPECT_FLOAT_EQ(snapped.y, 5);
    Movement8AnimSet eight;
    // (2, 2.2) lies at about 48 degrees, nearest to the 45 degree diagonal, so both parts come out
    // equal.
    Vec2 diagonal = eight.Snap({2, 2.2f});
    EXPECT_NEAR(diagonal.x, diagonal.y, 1e-5f);
}

TEST(MovementAnimSet, DirectionsOutsideTheSetThrow) {
    MovementAnimSet four;
    try {
        four.GetAnim(MoveDir::UpRight);
        // Reached only if GetAnim did not throw. The try block stands in for EXPECT_THROW because
        // the message is checked as well.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unhandled direction: UpRight");
    }
    EXPECT_THROW(MovementAnimSet::DirectionToVector(MoveDir::DownLeft), std::invalid_argument);
    EXPECT_NO_THROW(Movement8AnimSet::DirectionToVector(MoveDir::DownLeft));
}

TEST(EntityAnimation, LengthEmptinessAndFrames) {
    auto clip = std::make_shared<Engine::Clip>("c", 2.5f);
    clip->AddEvent({0.5f, "onanimaudiotrigger", "step"});
    clip->AddEvent({0.6f, "OnAnimComplete", ""});
    EntityAnimation empty(nullptr, "a", "", "", {}, {0, 0, 0}, 3);
    EntityAnimation still(nullptr, "b", "", "", {}, {1, 2, 0}, 3);
    EntityAnimation clipped(clip, "c", "", "", {}, {0, 0, 0}, 1);
    EXPECT_EQ(empty.Length(), 0);
    // Without a clip, a record with a size lasts one frame at 24 frames a second, while one of
    // zero size lasts no time at all.
    EXPECT_FLOAT_EQ(still.Length(), 1.0f / 24);
    // A clip decides the length even when the size is zero.
    EXPECT_FLOAT_EQ(clipped.Length(), 2.5f);
    EXPECT_FLOAT_EQ(EmptyAnimation().Length(), 0);
    EXPECT_EQ(EmptyAnimation().Name(), "EmptyAnimation");

    still.SetForceMultiFrame(true);
    EXPECT_FALSE(still.IsMultiFrame());  // no clip: never multi-frame
    EXPECT_TRUE(clipped.HasSoundTriggers());
    // Of the clip's two events only the audio one is returned; the completion event is left out.
    ASSERT_EQ(clipped.GetSoundTriggers().size(), 1u);
    EXPECT_EQ(clipped.GetSoundTriggers()[0].stringParameter, "step");
    clipped.Dispose();
    EXPECT_EQ(clipped.AnimClip(), nullptr);
}

TEST(EntityAnimSet, LookupsAndEditing) {
    auto set = SetOf({"mg0", "ms2"});
    EXPECT_EQ(set->GetAnimByName("MG0"), set->Item(0).get());
    EXPECT_EQ(set->GetAnimByName(""), nullptr);
    // A missing name gives -1, which keeps it apart from an empty animation, whose length is 0.
    EXPECT_EQ(set->GetAnimLength("nothing"), -1);
    // Adding a record that the set already holds returns its present index, and the count stays at
    // 2.
    EXPECT_EQ(set->Add(set->Item(1)), 1);
    EXPECT_EQ(set->Count(), 2);
    EXPECT_EQ(set->DefaultAnim()->Name(), "mg0");

    auto sortMe = SetOf({"zz", "b", "a"});
    sortMe->Add(Anim("0empty", {0, 0, 0}));
    sortMe->Add(Anim("c"));
    sortMe->Sort();
    // The first record, which is the default, stays in front although "zz" would sort last. The
    // rest go by name, and empty records come at the end, even though "0empty" would sort before
    // "a".
    std::vector<std::string> expected = {"zz", "a", "b", "c", "0empty"};
    EXPECT_EQ(sortMe->GetAnimNames(false), expected);
}

TEST(EntityAnimSet, CommonBounds) {
    auto set = std::make_shared<EntityAnimSet>();
    set->Add(std::make_shared<EntityAnimation>(nullptr, "a", "", "", Vec3{0, 1, 0}, Vec3{2, 2, 0}, 1));
    set->Add(std::make_shared<EntityAnimation>(nullptr, "b", "", "", Vec3{-1, 0, 0}, Vec3{1, 1, 0}, 1));
    set->Add(std::make_shared<EmptyAnimation>());
    // A record's position is the lower corner of its box, not the centre. The first spans 0 to 2
    // in x and 1 to 3 in y, the second -1 to 0 and 0 to 1; together they start at (-1, 0) and
    // measure 3 by 3.
    EXPECT_EQ(set->GetCommonBounds(false), (Engine::Rect{-1, 0, 3, 3}));
}

TEST(MovementAnimSet, SetAnimByNameTakesTheDirectionNamedLastOrTheTrailingDigit) {
    struct Case {
        const char* name;
        // The slot number in a four-way set, or -1 when the name gives no direction. A trailing
        // digit beats a direction word, so "Left_walk2" goes to slot 2.
        int direction;
    } cases[] = {
        {"walk_Left", 3},  {"Down_then_Up", 0}, {"push_UpRight", 1},  // "Right" ends later than "Up"
        {"Left_walk2", 2}, {"mg1", 1},          {"dance", -1},
    };
    for (auto& c : cases) {
        // A fresh set for each case, so a record left by an earlier name cannot satisfy the check.
        MovementAnimSet four;
        auto anim = Anim(c.name);
        EXPECT_EQ(four.SetAnimByName(anim), c.direction) << c.name;
        if (c.direction >= 0) {
            EXPECT_EQ(four.GetAnim(c.direction), anim.get()) << c.name;
        }
    }
}

TEST(DirectionalAnimSet, BuiltFromTheRowsFound) {
    auto cardinals = SetOf({"mg0", "mg1", "mg2", "mg3"});
    auto walk4 = EntityAnimSet::CreateDirectionalAnimSet(cardinals.get(), MoveType::Walk);
    ASSERT_NE(walk4, nullptr);
    EXPECT_EQ(walk4->AnimCount(), 4);
    EXPECT_EQ(walk4->Name(), "Move4Dir_jasko");
    // The vector is quantised first: (-1, 0) is Left, slot 3.
    EXPECT_EQ(walk4->GetAnim(Vec2{-1, 0})->Name(), "mg3");

    // One diagonal beside the four cardinals is enough for an eight-way set. Diagonals that were
    // not found stay null, so callers must check what GetAnim returns.
    auto oneDiagonal = SetOf({"mg0", "mg1", "mg2", "mg3", "mg0x"});
    auto walk8 = EntityAnimSet::CreateDirectionalAnimSet(oneDiagonal.get(), MoveType::Walk);
    ASSERT_NE(walk8, nullptr);
    EXPECT_EQ(walk8->AnimCount(), 8);
    EXPECT_EQ(walk8->Name(), "Move8Dir_jasko");
    EXPECT_EQ(walk8->GetAnim(MoveDir::UpRight)->Name(), "mg0x");
    EXPECT_EQ(walk8->GetAnim(MoveDir::DownLeft), nullptr);
    // The records are the set's own, not copies.
    EXPECT_EQ(walk8->GetAnim(MoveDir::Up), oneDiagonal->Item(0).get());

    // All four cardinals are required: without "mg3" no set is built, even with every diagonal
    // there.
    auto noLeft = SetOf({"mg0", "mg1", "mg2", "mg0x", "mg1x", "mg2x", "mg3x"});
    EXPECT_EQ(EntityAnimSet::CreateDirectionalAnimSet(noLeft.get(), MoveType::Walk), nullptr);
    // Undefined has an empty row of names, so there is nothing to look up and the result is null.
    EXPECT_EQ(EntityAnimSet::CreateDirectionalAnimSet(cardinals.get(), MoveType::Undefined), nullptr);
    EXPECT_EQ(EntityAnimSet::CreateDirectionalAnimSet(nullptr, MoveType::Walk), nullptr);
}

}  // namespace
}  // namespace Brakk::Game
