// The developer components on a bare engine on the virtual clock: what they write, measure and switch.

#include "devtools/AnimationTests.h"
#include "devtools/DebugPanels.h"
#include "devtools/FrameDisplays.h"
#include "devtools/GuiWidgets.h"
#include "devtools/Menu.h"
#include "devtools/SceneHelpers.h"
#include "devtools/TimingSettings.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brakk::Engine;
using namespace Brakk::DevTools;

namespace {

// Rig holds a bare Engine whose virtual clock gives each frame 1/60 s, so a test moves time by
// running a number of frames and can foretell what a component will show. Log records land in a
// vector through a sink, and input and the animation classes are installed up front. A typical
// test puts a component on a node, runs frames, then reads its text, the settings or the records.
// Where a component needs its setup before it wakes, the node is held inactive until the setup is
// done.
struct Rig {
    Engine engine{EngineOptions{.virtualClock = true, .virtualFrameRate = 60}};
    std::vector<LogRecord> records;
    Rig() {
        engine.GetLog().SetEcho(false);
        engine.GetLog().AddSink([this](const LogRecord& r) { records.push_back(r); });
        Input::Install(engine);
        RegisterAnimClasses(engine);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.RunFrame();
    }
    // The text may stand anywhere in the record, so a test can leave out the prefix a component
    // writes, but the level has to match.
    bool Logged(LogLevel level, std::string_view text) const {
        for (const auto& r : records)
            if (r.level == level && r.text.find(text) != std::string::npos) return true;
        return false;
    }
    // A node with a text below it (inactive when asked), then the component T on the node.
    template <class T>
    T* WithText(const std::string& name, bool textActive = true) {
        Node* node = engine.CreateNode(name);
        Node* child = node->CreateChild("Text");
        child->AddComponent<TextRenderer>();
        child->SetActive(textActive);
        // T comes last, so the text child already stands in its final state when T is added.
        return node->AddComponent<T>();
    }
};

// Meant for components made by WithText, whose first child carries the text. An inactive child is
// read just the same.
TextRenderer* ChildText(Component& c) {
    return c.GetNode().Child(0)->GetComponent<TextRenderer>();
}

}  // namespace

TEST(FrameDisplays, FrameRateIsWrittenTwiceASecondOnlyWhenThereIsAText) {
    // The whole part is padded to two digits and the rest rounded to two decimals. Larger numbers
    // grow instead of being cut, as 123.456 shows.
    EXPECT_EQ(FPSCounter::Format(5.3f), "05.30");
    EXPECT_EQ(FPSCounter::Format(60), "60.00");
    EXPECT_EQ(FPSCounter::Format(123.456f), "123.46");

    Rig rig;
    Node* shown = rig.engine.CreateNode("shown");
    // The text has to be on the node before the counter, which looks for it as soon as it is
    // added. The counter on the silent node finds none and does not update.
    auto* text = shown->AddComponent<TextRenderer>();
    auto* counter = shown->AddComponent<FPSCounter>();
    auto* silent = rig.engine.CreateNode("silent")->AddComponent<FPSCounter>();
    EXPECT_TRUE(counter->IsUpdating());
    EXPECT_FALSE(silent->IsUpdating());
    EXPECT_EQ(text->Text(), "00.00");  // at once, before any frame was measured
    rig.Run(20);
    EXPECT_EQ(text->Text(), "00.00");  // the next refresh is half a second after the first
    // 20 frames are 0.33 s and 40 are 0.67 s, so the refresh at 0.5 s falls between the two
    // checks.
    rig.Run(20);
    EXPECT_EQ(text->Text(), "60.00");
    counter->SetEnabled(false);
    EXPECT_FALSE(counter->IsUpdating());
}

TEST(FrameDisplays, FrameTimeGraphRowsAndFigures) {
    // A row is the time in seconds times 2560, rounded and held to 0 to 127. 0.05 s gives 128 and
    // is cut to 127, so 50 ms and anything longer share the top row.
    EXPECT_EQ(JitterFPS::RowOf(0.01f), 26);  // 25.6
    EXPECT_EQ(JitterFPS::RowOf(0.05f), 127);
    EXPECT_EQ(JitterFPS::RowOf(0.2f), 127);
    EXPECT_EQ(JitterFPS::RowOf(0), 0);

    Rig rig;
    auto* jitter = rig.engine.CreateNode("jitter")->AddComponent<JitterFPS>();
    // A flat line at 10 ms before the first frame, with the smallest and largest sample on it.
    EXPECT_EQ(jitter->GraphPixel(0, 26), 0xffffffffu);
    EXPECT_EQ(jitter->GraphPixel(0, 25), 0xff000000u);
    // The variation is the gap between largest and smallest sample, and here all samples are
    // equal.
    EXPECT_EQ(jitter->Figures()[5], "% Variation = 0.0%");
    EXPECT_EQ(jitter->Figures()[0], "DeltaTime (Average) = 10.000ms");

    rig.Run(1);  // one frame of 1/60 s: row 43, the largest sample; the smallest stays at row 26
    EXPECT_EQ(jitter->Samples().back(), 1.0f / 60);
    EXPECT_EQ(jitter->GraphPixel(255, 43), 0xffffffffu);
    EXPECT_EQ(jitter->GraphPixel(0, 43), 0xff4c4c4cu);  // the largest sample's row in dark grey
    // New samples enter at the right, in column 255, and push the older ones left, so column 254
    // still shows a 10 ms sample.
    EXPECT_EQ(jitter->GraphPixel(254, 26), 0xffffffffu);
    EXPECT_EQ(jitter->Figures()[4], "deltaTimeMax = 16.667ms");
    // The gap is measured against the smallest sample: (16.667 - 10) / 10 = 66.7%.
    EXPECT_EQ(jitter->Figures()[5], "% Variation = 66.7%");
    // It outlives scene loads.
    EXPECT_EQ(jitter->GetNode().GetScene(), rig.engine.Scenes().SurvivorScene());
}

TEST(FrameDisplays, DebugPanelShowsVSyncFrameRateAndTextWhileVisible) {
    Rig rig;
    auto* panel = rig.WithText<DebugPanel>("panel");
    // The panel registers itself when it is added. The static functions below act on that
    // instance, so no pointer is passed to them.
    EXPECT_EQ(DebugPanel::Instance(), panel);
    EXPECT_TRUE(DebugPanel::IsVisible());
    DebugPanel::SetDebugText("tricks: 3");
    // Thirty frames make half a second, and one more gets past the refresh.
    rig.Run(31);  // the refresh after half a second
    EXPECT_EQ(ChildText(*panel)->Text(), "VSync: 1 | 060.00\ntricks: 3");
    DebugPanel::Clear();
    // Clear acts on the stored text at once, with no frame in between.
    EXPECT_EQ(DebugPanel::DebugText(), "");

    // Invisible while its object is inactive, whatever its canvas says.
    DebugPanel::SetIsVisible(false);
    EXPECT_FALSE(panel->GetNode().ActiveSelf());
    EXPECT_FALSE(DebugPanel::IsVisible());
    DebugPanel::SetIsVisible(true);
    EXPECT_TRUE(DebugPanel::IsVisible());
    panel->GetNode().SetActive(false);
    EXPECT_FALSE(DebugPanel::IsVisible());

    rig.engine.Destroy(&panel->GetNode());
    // Destroy takes effect during a frame, so Instance is asked only after one has run.
    rig.Run(1);
    EXPECT_EQ(DebugPanel::Instance(), nullptr);
    EXPECT_FALSE(DebugPanel::IsVisible());
    DebugPanel::SetIsVisible(true);  // nothing without a panel
}

TEST(DebugPanels, LabelWithAnInactiveTextStillTakesTexts) {
    Rig rig;
    auto* label = rig.WithText<DebugTextLabel>("label", false);
    // The label has to find its text below the node even though that child is inactive, and no
    // frame is run before the text is read back.
    label->SetDebugText("Windowed 1280x720");
    EXPECT_EQ(ChildText(*label)->Text(), "Windowed 1280x720");
    label->Clear();
    EXPECT_EQ(ChildText(*label)->Text(), "");
    rig.engine.CreateNode("bare")->AddComponent<DebugTextLabel>()->SetDebugText(
        "nowhere");  // no text: nothing
}

TEST(DebugPanels, BuildLabelRemovesItselfUnlessTold) {
    EXPECT_EQ(BuildVersionLabel::GetBuildText(), "1.0 - Rev 1620 - 202105251431");
    Rig rig;
    Node* removed = rig.engine.CreateNode("removed");
    removed->AddComponent<TextRenderer>();
    removed->AddComponent<BuildVersionLabel>();  // removeInReleaseBuild is on by default
    // Removal has two steps: the node is inactive as soon as the label is added, and is destroyed
    // by the next frame.
    EXPECT_FALSE(removed->ActiveSelf());
    Handle<Node> handle = removed->GetHandle();
    rig.Run(1);
    EXPECT_FALSE(handle);  // destroyed: the node's memory is gone too, so only a handle may ask
}

TEST(DebugPanels, KeyboardTimingControls) {
    Rig rig;
    Node* node = rig.engine.CreateNode("timing");
    auto* keys = node->AddComponent<KeyboardInput>();
    TimingSettings& settings = TimingSettings::Get(rig.engine);
    // The switch to 0 happens when the component starts, which takes a frame. Setting a count
    // before this frame would be undone by it.
    rig.Run(1);
    EXPECT_EQ(settings.VSyncCount(), 0);  // switched off when it starts

    struct Case {
        int from, to;
    };
    // The count runs through 0 to 4 and then wraps. The three cases are an ordinary step, the last
    // step before the end, and the wrap from 4 to 0.
    for (Case c : {Case{0, 1}, Case{3, 4}, Case{4, 0}}) {
        settings.SetVSyncCount(c.from);
        keys->CycleVSync(nullptr);
        EXPECT_EQ(settings.VSyncCount(), c.to) << "from " << c.from;
    }
    EXPECT_TRUE(rig.Logged(LogLevel::Info, "Vsync: 0"));

    keys->SetApplicationFrameRate(30);
    EXPECT_EQ(rig.engine.GetTime().TargetFrameRate(), 30);
    EXPECT_TRUE(rig.Logged(LogLevel::Info, "FrameRate set to 30"));

    keys->SetFixedTimeStep(100);
    // The argument is in steps per second, so 100 gives a step of 1 / 100 = 0.01 s.
    EXPECT_FLOAT_EQ(rig.engine.GetTime().FixedStep(), 0.01f);
    // A slider at 0 would ask for an endless step: refused, the step stays.
    keys->SetFixedTimeStep(0);
    EXPECT_FLOAT_EQ(rig.engine.GetTime().FixedStep(), 0.01f);
    EXPECT_TRUE(rig.Logged(LogLevel::Warning, "physics step"));

    // Key events reach the component through the input that Rig installed, and each frame asked of
    // play is one engine frame.
    VirtualInput play(rig.engine.Events(), [&] { rig.Run(1); });
    play.KeyDown("space");
    play.Frames(1);
    EXPECT_FLOAT_EQ(rig.engine.GetTime().Scale(), 0.1f);
    play.KeyUp("space");
    play.Frames(1);
    EXPECT_FLOAT_EQ(rig.engine.GetTime().Scale(), 1.0f);
}

TEST(TimingSettingsTest, WhatTheEngineCannotApplyIsKeptAndSaidOnce) {
    Rig rig;
    TimingSettings& settings = TimingSettings::Get(rig.engine);
    settings.SetMaxQueuedFrames(-3);
    // The count is held to a range at both ends: -3 becomes 0 and 99 becomes the limit.
    EXPECT_EQ(settings.MaxQueuedFrames(), 0);
    settings.SetMaxQueuedFrames(99);
    EXPECT_EQ(settings.MaxQueuedFrames(), TimingSettings::MaxQueuedFramesLimit);
    settings.SetVSyncCount(9);
    EXPECT_EQ(settings.VSyncCount(), 4);
    EXPECT_EQ(rig.engine.GetTime().VSyncCount(), 4);  // the clock's own, which the renderer follows
    // No window here: the mode is kept, and said once.
    settings.SetFullScreenMode(FullScreenMode::MaximizedWindow);
    settings.SetFullScreen(false);
    EXPECT_EQ(settings.GetFullScreenMode(), FullScreenMode::Windowed);
    // Each subject is noted once however often it is set: two calls for queued frames give one
    // note and two changes of screen mode give another. The sync count adds none, as the clock
    // takes it over.
    int notes = 0;
    for (const auto& r : rig.records) notes += r.text.starts_with("TimingSettings:");
    EXPECT_EQ(notes, 2);  // the queued frames and the screen mode
}

namespace {

// About the least that can stand on the menu stack: a component that also implements IMenu.
struct CountingMenu : Component, IMenu {
    int drawn = 0;
    void HandleMenu(MenuLayout& layout, Menu&) override {
        layout.DoLayout();
        ++drawn;
    }
    template <class F>
    static void Reflect(F&) {}
};

}  // namespace

TEST(MenuStack, PopKeepsTheLastMenuAndAMissingScriptIsAnError) {
    Rig rig;
    // The stack keeps the addresses it is given, as Top shows, so a menu must outlive its time on
    // it. These two are destroyed before the rig, which is declared earlier.
    CountingMenu first, second;
    auto* menu = rig.engine.CreateNode("menu")->AddComponent<Menu>();
    // The check for a menu script happens when the component starts, so it takes a frame to be
    // logged.
    rig.Run(1);
    // Without a menu script it cannot start.
    EXPECT_TRUE(rig.Logged(LogLevel::Error, "DemoUtils.Menu requires a script that implements IMenu."));
    EXPECT_EQ(menu->Depth(), 0u);

    menu->PushMenu(&first);
    // Popping does nothing while one menu is left, so a user cannot close the last one. Only
    // ClearMenu gets the depth to 0.
    menu->PopMenu();
    EXPECT_EQ(menu->Depth(), 1u);
    menu->PushMenu(&second);
    EXPECT_EQ(menu->Top(), &second);
    menu->PopMenu();
    EXPECT_EQ(menu->Top(), &first);
    // Emptied here, the stack holds no address of first or second when they go out of scope.
    menu->ClearMenu();
    EXPECT_EQ(menu->Depth(), 0u);
}

TEST(SceneHelpersTest, DebuggerPrefixesAndLeavesOutAchievements) {
    Rig rig;
    using Debugging::DebugType;
    // The category is dropped whatever its level: even this error leaves no record, so four calls
    // give three records.
    Debugging::Debugger::Log("unlocked", "ACHIEVEMENTS", DebugType::Error);
    Debugging::Debugger::Log("unlocked", "achievements", DebugType::Warning);  // the comparison is exact
    Debugging::Debugger::Log("plain", "", DebugType::Info);
    Debugging::Debugger::Log("bad", "CLOUD", DebugType::Error);
    ASSERT_EQ(rig.records.size(), 3u);
    EXPECT_EQ(rig.records[0].text, "achievements : unlocked");
    EXPECT_EQ(rig.records[0].level, LogLevel::Warning);
    EXPECT_EQ(rig.records[1].text, "plain");
    EXPECT_EQ(rig.records[1].level, LogLevel::Info);
    EXPECT_EQ(rig.records[2].text, "CLOUD : bad");
    EXPECT_EQ(rig.records[2].level, LogLevel::Error);
}

TEST(SceneHelpersTest, SecondCameraGoesAndDisableOnLoadDeactivates) {
    Rig rig;
    // Made inactive so that the kind is set before the helper is first enabled.
    Node* first = rig.engine.CreateNode("first");
    first->SetActive(false);
    first->AddComponent<Camera>();
    first->AddComponent<DestroyIfNotSoleInstance>()->SetType(DestroyIfNotSoleInstance::TypeCondition::Camera);
    // The order of activation matters. The first node is switched on while it is the only one with
    // a camera, and it is the one that stays.
    first->SetActive(true);
    Node* second = rig.engine.CreateNode("second");
    second->SetActive(false);
    second->AddComponent<Camera>();
    second->AddComponent<DestroyIfNotSoleInstance>()->SetType(
        DestroyIfNotSoleInstance::TypeCondition::Camera);
    second->SetActive(true);
    Node* hidden = rig.engine.CreateNode("dev only");
    hidden->AddComponent<DisableOnLoad>();
    // The handle is taken while the node is alive, as the frame may free it. The other two nodes
    // survive the frame, so they are asked through plain pointers.
    Handle<Node> secondHandle = second->GetHandle();
    rig.Run(1);
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_FALSE(secondHandle);
    EXPECT_FALSE(hidden->ActiveSelf());
    // DisableOnLoad only switches its node off. The node itself has to remain.
    EXPECT_FALSE(hidden->IsDestroyed());
}

namespace {

// Listens to a tester and keeps the order of what it hears. The string is copied out of the event,
// and the event pointer must not be null.
struct EventLog : Component {
    std::vector<std::pair<AnimationTester::AnimEventType, std::string>> heard;
    void Heard(AnimationTester::AnimEventType type, const AnimEvent* event) {
        heard.emplace_back(type, event->stringParameter);
    }
};

}  // namespace

TEST(AnimationTesterTest, PlaysItsClipsInTurnAndSkipsTooShortOnes) {
    Rig rig;
    auto walk = std::make_shared<Clip>("walk", 0.5f, 24.0f, WrapMode::Loop);
    auto blink = std::make_shared<Clip>("blink", 0.05f, 24.0f);  // 1.2 frames: no state
    auto take = std::make_shared<Clip>("take", 0.5f, 24.0f);
    take->AddEvent({0.25f, "OnAnimAudioTrigger", "sfx/pickup"});
    take->AddEvent({0.5f, "OnAnimComplete", ""});

    Node* node = rig.engine.CreateNode("tester");
    // The clips have to be set before the node wakes. Straight after it is switched on, with no
    // frame run, HasState already answers for them.
    node->SetActive(false);
    auto* player = node->AddComponent<ClipPlayer>();
    auto* tester = node->AddComponent<AnimationTester>();
    tester->SetClips({walk, blink, take});
    node->SetActive(true);
    auto* log = rig.engine.CreateNode("log")->AddComponent<EventLog>();
    tester->OnAnimationEvent.Add(log, &EventLog::Heard);

    EXPECT_TRUE(tester->HasState(*walk));
    EXPECT_FALSE(tester->HasState(*blink));
    tester->StartSequence();
    EXPECT_EQ(tester->Playing(), walk.get());
    // The timeline, give or take a frame: walk shows for its 0.5 s pass and one more second, to
    // frame 90. The wait for blink lasts to frame 150, then take starts. The checks stand at
    // frames 30, 100, 160 and 200, well away from those changes.
    rig.Run(30);  // one pass of the loop, then a second with it still shown
    EXPECT_EQ(tester->Playing(), walk.get());
    rig.Run(70);
    EXPECT_EQ(tester->Playing(), nullptr);  // a second's wait for the clip without a state
    rig.Run(60);
    EXPECT_EQ(tester->Playing(), take.get());
    EXPECT_EQ(player->Current()->ClipPtr(), take);
    rig.Run(40);
    // By frame 200 take has played about 50 frames. Its events lie at 15 and 30, so both have
    // come, once each and in order.
    ASSERT_EQ(log->heard.size(), 2u);
    EXPECT_EQ(log->heard[0].first, AnimationTester::AnimEventType::AudioTrigger);
    EXPECT_EQ(log->heard[0].second, "sfx/pickup");
    EXPECT_EQ(log->heard[1].first, AnimationTester::AnimEventType::Complete);

    tester->StopSequence();
    // Stopping has to end both the sequence and the clip being shown, or the player would go on
    // alone.
    EXPECT_FALSE(tester->IsSequenceRunning());
    EXPECT_FALSE(player->IsPlaying());
}

TEST(AnimationTesterTest, LoaderIgnoresWeakBlendsAndSkipsMissingSounds) {
    Rig rig;
    Node* root = rig.engine.CreateNode("loader");
    // The root stays inactive until the child tester exists, so the loader can gather it when it
    // wakes.
    root->SetActive(false);
    root->AddComponent<AudioSource>();
    auto* loader = root->AddComponent<AnimTestLoader>();
    Node* child = root->CreateChild("tester");
    child->AddComponent<ClipPlayer>();
    child->AddComponent<AnimationTester>();
    root->SetActive(true);
    ASSERT_EQ(loader->RemakeTesters().size(), 1u);

    // The last value is the weight of the clip in the blend. At 0.4 the event is dropped without a
    // trace, as is a null event, while a weight of 1 gets through.
    AnimEvent faint{"take", 0.25f, "sfx/nothing_here", 0.4f};
    loader->HandleAnimEvent(AnimationTester::AnimEventType::AudioTrigger, &faint);
    loader->HandleAnimEvent(AnimationTester::AnimEventType::AudioTrigger, nullptr);
    EXPECT_TRUE(rig.records.empty());

    AnimEvent full{"take", 0.25f, "sfx/nothing_here", 1.0f};
    // The event is logged before the sound is looked up. A sound that cannot be found is then only
    // a warning, so the error count stays at 0.
    loader->HandleAnimEvent(AnimationTester::AnimEventType::AudioTrigger, &full);
    AnimEvent done{"take", 0.5f, "", 1.0f};
    loader->HandleAnimEvent(AnimationTester::AnimEventType::Complete, &done);
    EXPECT_TRUE(rig.Logged(LogLevel::Info, "Anim AudioTriggered: take (0.25) - [sfx/nothing_here]"));
    EXPECT_TRUE(rig.Logged(LogLevel::Warning,
                           "missing sfx asset received in 'AnimAudioTrigger' event [sfx/nothing_here]"));
    EXPECT_TRUE(rig.Logged(LogLevel::Info, "Anim Completed: take (0.5)"));
    EXPECT_EQ(rig.engine.GetLog().ErrorCount(), 0);
}

TEST(AnimationTesterTest, CameraZoomStaysInRangeAndWalkerWraps) {
    Rig rig;
    Node* cameraNode = rig.engine.CreateNode("camera");
    auto* camera = cameraNode->AddComponent<Camera>();
    camera->SetMain(true);
    camera->SetOrthographicSize(5);
    auto* drag = cameraNode->AddComponent<TouchDrag>();
    // The steps push the size past either end of its range in turn, and the limits have to hold
    // after each one.
    for (float step : {10.0f, -3.0f, -30.0f}) {
        drag->Zoom(step);
        EXPECT_GE(camera->OrthographicSize(), drag->ZoomOutMin());
        EXPECT_LE(camera->OrthographicSize(), drag->ZoomOutMax());
    }
    // The size ends at 8, above the 5 it began with, so a negative step zooms out.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 8);
    cameraNode->SetPosition({3, 2, -10});
    drag->Reset();
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5);
    // Reset moves the node to the origin on all three axes, so z goes from -10 to 0 as well.
    EXPECT_EQ(cameraNode->Position(), Vec3(0, 0, 0));

    Node* walker = rig.engine.CreateNode("walker");
    walker->SetActive(false);
    auto* walk = walker->AddComponent<WalkRight>();
    walk->SetMode(WalkRight::UpdateMode::Custom);
    walker->SetActive(true);
    rig.Run(1);
    // One step at once when it starts: 1.92 / 24 = 0.08.
    EXPECT_NEAR(walker->Position().x, 0.08f, 1e-5f);
    rig.Run(59);
    // Sixty frames are one second, or 24 steps of 0.08, which makes 1.92. The tolerance is a
    // little over one step, so a step more or less at the edge of the second still passes.
    EXPECT_NEAR(walker->Position().x, 0.08f * 24, 0.09f);
    // Placed just past the limit of 30, so the next frame has to wrap it. The bound of 1 leaves
    // room for a step taken in that same frame.
    walker->SetPosition({30.5f, 0, 0});
    rig.Run(1);
    EXPECT_LT(walker->Position().x, 1.0f);  // back to the start in the first frame past 30
    EXPECT_EQ(rig.engine.GetTime().TargetFrameRate(), 60);
}
