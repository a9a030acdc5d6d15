// The skeleton scripts of a new level, and the registration of every script under its class name.

#include "HouseFixture.h"

#include "scripts/JaskoBrain.h"
#include "scripts/PetBrain.h"
#include "scripts/ScriptTypes.h"
#include "scripts/peep/NeighborBrain.h"
#include "scripts/sofa/NeighborBrain.h"
#include "scripts/unknown/Templates.h"

#include "logic/commands/Commands.h"

#include "engine/scene/Registry.h"

#include <gtest/gtest.h>

#include <typeindex>

namespace Brakk::Game::Testing {
namespace {

using Logic::HandleAbleTag;

// Puts template brains into a running HouseFixture and asks them directly what they would accept,
// then checks the script registry of a bare engine. Each command comes from Named, and the answer
// is read from MayHandleCommand without any trigger being sent. The fixture tests start the house
// and run frames first, so the states and job counts they read are those of a settled script. The
// registry test runs no frames and needs RegisterScriptTypes to come before the first Find.
Logic::CommandPtr Named(std::string name) {
    return Logic::TriggerCommand::Create(std::move(name), nullptr, Logic::TriggerFlag::Always);
}

TEST(Templates, TheAuxiliaryAndTheLevelScriptsStandStillAndTakeNothing) {
    HouseFixture f(std::make_shared<LevelUnknown::NeighborBrain>(),
                   {.dogScript = std::make_shared<LevelUnknown::AuxBrain>()});
    f.Start();
    f.Frames(50);
    auto* aux = f.dogBrain->GetBrainScript();
    EXPECT_EQ(aux->GetState().Name(), "InitState");
    // The count is taken after fifty frames, so a script that kept adding jobs would show here
    // even if its state name stayed the same.
    EXPECT_EQ(f.dogBrain->Jobs().Count(), 1);
    for (const char* name : {"SomeTriggerName", "groundsoap", "run"})
        EXPECT_EQ(aux->MayHandleCommand(*f.dogBrain, *Named(name)), HandleAbleTag::No) << name;

    // The level script has no actor in the house. Creating the instance is what must write the
    // OnEnable record, and the record is compared as a whole text, so the namespace has to be
    // spelled exactly as it is here.
    auto level = Core::ExtendedSO::CreateInstance(std::make_shared<LevelUnknwon::LevelBrain>());
    EXPECT_TRUE(std::any_of(f.logged.begin(), f.logged.end(), [](const Engine::LogRecord& r) {
        return r.text == "LevelUnknwon: LevelScript.OnEnable()";
    }));
    EXPECT_EQ(level->GetState().Name(), "InitState");
    EXPECT_EQ(level->MayHandleCommand(*f.dogBrain, *Named("run")), HandleAbleTag::No);
}

TEST(Templates, TheNeighbourTemplateHasAnEmptyRoutineAndTheBaseRules) {
    HouseFixture f(std::make_shared<LevelUnknown::NeighborBrain>());
    f.Start();
    f.Frames(100);
    EXPECT_EQ(f.StateName(), "StartStateDummy");
    EXPECT_EQ(f.neighborBrain->Jobs().Count(), 1);
    NeighborBrakk1& n = f.Neighbor();
    EXPECT_EQ(n.MayHandleCommand(*f.neighborBrain, *Named("fight")), HandleAbleTag::Yes);
    EXPECT_EQ(n.MayHandleCommand(*f.neighborBrain, *Named("twisted_antenna")), HandleAbleTag::Yes);
    EXPECT_EQ(n.MayHandleCommand(*f.neighborBrain, *Named("won")), HandleAbleTag::No);
    // A derived level that enters a detect state comes back to the empty routine.
    f.Prepare(f.microwave, f.microwaveDirty);
    // The member pointer selects the code that runs and the text is only the name the state
    // reports, so the two have to be kept in step by hand.
    n.SetState(Logic::State::Of<&NeighborBrakk1::GoToDirtyMicrowaveState>(&n, "GoToDirtyMicrowaveState"),
               false);
    // The state name was already StartStateDummy before the detour, so it can't show alone that
    // the visit is over. The clean microwave being back in the world is the other half of the
    // proof.
    ASSERT_TRUE(
        f.RunUntil([&] { return f.microwave->IsActiveInWorld() && f.StateName() == "StartStateDummy"; }));
    EXPECT_TRUE(f.Did("kit/microwavedirty:clean"));
}

TEST(Registration, EveryScriptIsKnownByItsClassNameWithItsAuthoredFields) {
    Engine::Engine engine{Engine::EngineOptions{.virtualClock = true, .virtualFrameRate = 50}};
    Scripts::RegisterScriptTypes(engine);
    struct Case {
        const char* name;
        // The three NeighborBrain classes have the same short name and the same field list, so
        // only the type tells a registration under the wrong namespace from a right one.
        std::type_index type;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases{
        {"Brakk.Game.JaskoBrain", typeid(JaskoBrain), {"startInIdleState", "forceDirectMove"}},
        {"Brakk.Game.Unknown.PetBrain",
         typeid(Unknown::PetBrain),
         {"startInIdleState", "forceBarkState", "stayAwakeDuration"}},
        {"Brakk.Game.Unknown.UnnamedBrain", typeid(Unknown::UnnamedBrain), {"startInIdleState"}},
        {"Brakk.Game.LevelUnknown.AuxBrain", typeid(LevelUnknown::AuxBrain), {"startInIdleState"}},
        {"Brakk.Game.LevelUnknown.NeighborBrain",
         typeid(LevelUnknown::NeighborBrain),
         {"startInIdleState", "playSlipOnGroundJingle", "slipOnGroundLaughLevel"}},
        {"Brakk.Game.LevelUnknwon.LevelBrain", typeid(LevelUnknwon::LevelBrain), {"startInIdleState"}},
        {"Brakk.Game.LevelSofa.NeighborBrain",
         typeid(LevelSofa::NeighborBrain),
         {"startInIdleState", "playSlipOnGroundJingle", "slipOnGroundLaughLevel"}},
        {"Brakk.Game.LevelPeep.NeighborBrain",
         typeid(LevelPeep::NeighborBrain),
         {"startInIdleState", "playSlipOnGroundJingle", "slipOnGroundLaughLevel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Engine::TypeInfo* info = engine.GetRegistry().Find(c.name);
        // This has to be an ASSERT, as the next line reads through the pointer.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->type, c.type);
        std::vector<std::string> fields;
        for (const auto& field : info->fields) fields.push_back(field.name);
        // Comparing the vectors checks number and order too: a field added, dropped or moved in
        // the registration fails here.
        EXPECT_EQ(fields, c.fields);
    }
    // A character's copy keeps what was authored on the template.
    auto authored = std::make_shared<JaskoBrain>();
    authored->SetForceDirectMove(false);
    EXPECT_FALSE(Core::ExtendedSO::CreateInstance(authored)->ForceDirectMove());
}

}  // namespace
}  // namespace Brakk::Game::Testing
