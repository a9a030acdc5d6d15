/*
 * Drives an Engine on a virtual clock to check delayed calls and the placing of newly made nodes.
 * Each test builds its own engine, and the delayed calls move forward as RunFrame is called, so no
 * real waiting takes place.
 */
#include "core/CoreUtils.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

using Brakk::Core::CoreUtils;
using namespace Brakk::Engine;

namespace {
struct Marker : Component {};
}  // namespace

TEST(CoreUtils, DelayedCallRunsOnRealTimeAlsoWhilePaused) {
    Engine engine{EngineOptions{.virtualClock = true}};
    engine.GetLog().SetEcho(false);
    engine.GetTime().SetScale(0);
    int calls = 0;
    CoreUtils::InvokeActionAfterSecondsAsync([&] { ++calls; }, 0);
    EXPECT_EQ(calls, 1);  // no delay: before the call returns
    // Not run after 10 frames, run by frame 20, though the time scale is 0: the delay must count
    // unscaled time.
    CoreUtils::InvokeActionAfterSecondsAsync([&] { ++calls; }, 0.25f);
    // An empty action must pass through the frames without a crash and without touching the count.
    CoreUtils::InvokeActionAfterSecondsAsync(nullptr, 0.1f);
    for (int frame = 0; frame < 10; ++frame) engine.RunFrame();
    EXPECT_EQ(calls, 1);
    for (int frame = 0; frame < 10; ++frame) engine.RunFrame();
    EXPECT_EQ(calls, 2);
}

TEST(CoreUtils, QuickInstantiatePlacesAtTheParentsOrigin) {
    Engine engine{EngineOptions{.virtualClock = true}};
    Node* parent = engine.CreateNode("parent");
    parent->SetPosition({3, 4, 0});
    parent->SetLocalRotation(30);
    Marker* marker = CoreUtils::QuickInstantiate<Marker>("child", parent);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->GetNode().Name(), "child");
    EXPECT_EQ(marker->GetNode().Parent(), parent);
    EXPECT_EQ(marker->GetNode().Position(), (Vec3{3, 4, 0}));
    // Local rotation 0 means the child adds no turn of its own to the parent's 30.
    EXPECT_EQ(marker->GetNode().LocalRotation(), 0);
    Node* placed = CoreUtils::QuickInstantiate("placed", Vec3{1, 2, 0});
    EXPECT_EQ(placed->Position(), (Vec3{1, 2, 0}));
    EXPECT_GT(CoreUtils::GetAllocateableMemory(), 0);
}
