/*
 * Connects scene texts, toggles and buttons to the engine's TimingSettings. No component here
 * keeps a copy of a setting: a control fetches the settings, writes to them and then reads them
 * back, so the display follows what they hold and not what was asked for. ScreenControlPanel
 * gathers its toggles once at the start, and from then on a toggle's place in its list is the
 * value it stands for. The two label components touch no settings and only fill a text on or below
 * their node.
 */
#include "devtools/DebugPanels.h"

#include "devtools/TimingSettings.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Node.h"

#include <fmt/format.h>

#include <algorithm>

#ifndef BRAKK_ENGINE_VERSION
// Used when the build defines no version of its own; BuildInfo::EngineVersion then returns "0".
#define BRAKK_ENGINE_VERSION "0"
#endif

namespace Brakk::DevTools {

using namespace Brakk::Engine;

// --- DebugTextLabel

void DebugTextLabel::OnCreated() {
    // Kept as a handle, which reads as none once the text is destroyed, so a later SetDebugText
    // does nothing.
    if (auto* text = FindTextInChildren(GetNode(), true)) mGlyfText = text->GetHandle<TextComponent>();
}

void DebugTextLabel::SetDebugText(std::string text) {
    if (auto* label = mGlyfText.Get()) label->SetText(std::move(text));
}

// --- ScreenControlPanel

std::vector<GuiToggle*> ScreenControlPanel::TogglesUnder(GuiToggleGroup* group) {
    // An unset group counts as one without toggles, so it ends in the warning of
    // SyncDisplayedValues and not in a null access.
    if (!group) return {};
    return group->GetNode().GetComponentsInChildren<GuiToggle>(true);
}

// The position doubles as the setting's value; -1 marks a toggle outside the list and must be
// tested for before the cast to a mode.
int ScreenControlPanel::IndexOf(const std::vector<GuiToggle*>& toggles, const GuiToggle* toggle) {
    auto it = std::find(toggles.begin(), toggles.end(), toggle);
    return it == toggles.end() ? -1 : static_cast<int>(it - toggles.begin());
}

void ScreenControlPanel::OnStarted() {
    // The lists must be filled before SyncDisplayedValues indexes them. They are gathered only
    // here, so a toggle added later is neither listened to nor counted.
    mScreenToggles = TogglesUnder(mScreenGroup.Get());
    mVSyncToggles = TogglesUnder(mVSyncGroup.Get());
    for (auto* list : {&mScreenToggles, &mVSyncToggles}) {
        for (GuiToggle* toggle : *list)
            toggle->OnValueChanged.Add(this, &ScreenControlPanel::HandleToggleValueChanged);
    }
    if (auto* button = mIncreaseButton.Get())
        button->OnClick.Add(this, &ScreenControlPanel::IncreasePreRenderFrames);
    if (auto* button = mDecreaseButton.Get())
        button->OnClick.Add(this, &ScreenControlPanel::DecreasePreRenderFrames);
    SyncDisplayedValues();
}

void ScreenControlPanel::SyncDisplayedValues() {
    TimingSettings& settings = TimingSettings::Get(GetEngine());
    // A setting's value picks the toggle at that index: a vertical-sync count of 2 turns on the
    // third. As unsigned numbers, negative values become huge and fail the size test as well.
    auto mode = static_cast<std::size_t>(settings.GetFullScreenMode());
    auto vsync = static_cast<std::size_t>(settings.VSyncCount());
    bool missing = false;
    if (mode < mScreenToggles.size()) {
        // A notifying setter would call HandleToggleValueChanged, which ends by calling this
        // method again.
        mScreenToggles[mode]->SetIsOnWithoutNotify(true);
    } else {
        missing = true;
    }
    if (vsync < mVSyncToggles.size()) {
        mVSyncToggles[vsync]->SetIsOnWithoutNotify(true);
    } else {
        missing = true;
    }
    // This method runs after every click, so the flag limits the warning to one for each panel.
    if (missing && !mWarnedMissing) {
        mWarnedMissing = true;
        Log::Warning(
            "ScreenControlPanel: '{0}' needs 4 screen toggles and 5 vertical-sync toggles, has {1} and {2}",
            GetNode().Path(), mScreenToggles.size(), mVSyncToggles.size());
    }
    if (auto* label = mPreRenderCountLabel.Get()) label->SetText(std::to_string(settings.MaxQueuedFrames()));
}

// Both groups report here. The toggle's group picks the setting and its index gives the value, so
// the fourth vertical-sync toggle sets a count of 3.
void ScreenControlPanel::HandleToggleValueChanged(GuiToggle* toggle) {
    TimingSettings& settings = TimingSettings::Get(GetEngine());
    if (toggle && mScreenGroup.Get() && toggle->Group() == mScreenGroup.Get()) {
        int index = IndexOf(mScreenToggles, toggle);
        if (index >= 0) settings.SetFullScreenMode(static_cast<FullScreenMode>(index));
    } else if (toggle && mVSyncGroup.Get() && toggle->Group() == mVSyncGroup.Get()) {
        int index = IndexOf(mVSyncToggles, toggle);
        if (index >= 0) settings.SetVSyncCount(index);
    }
    // Runs even when nothing was set, which brings the toggles back in line with the settings.
    SyncDisplayedValues();
}

void ScreenControlPanel::IncreasePreRenderFrames() {
    TimingSettings& settings = TimingSettings::Get(GetEngine());
    settings.SetMaxQueuedFrames(settings.MaxQueuedFrames() + 1);
    SyncDisplayedValues();
}

void ScreenControlPanel::DecreasePreRenderFrames() {
    TimingSettings& settings = TimingSettings::Get(GetEngine());
    settings.SetMaxQueuedFrames(settings.MaxQueuedFrames() - 1);
    SyncDisplayedValues();
}

// --- BuildVersionLabel

std::string_view BuildInfo::EngineVersion() {
    return BRAKK_ENGINE_VERSION;
}

std::string BuildVersionLabel::GetBuildText() {
    return fmt::format("{0} - Rev {1} - {2}", BuildInfo::BUILD_VERSION, BuildInfo::BUILD_SVN_REVISION,
                       BuildInfo::BUILD_TIME);
}

void BuildVersionLabel::OnCreated() {
    // The flag alone decides and is true by default, so the label stays only where a scene turns
    // it off. The whole node goes, along with its other components.
    if (!mRemoveInReleaseBuild) return;
    GetNode().SetActive(false);
    GetEngine().Destroy(&GetNode());
}

void BuildVersionLabel::OnStarted() {
    if (auto* text = FindText(GetNode())) text->SetText(GetBuildText());
}

// --- KeyboardInput

void KeyboardInput::OnStarted() {
    TimingSettings& settings = TimingSettings::Get(GetEngine());
    // The settings belong to the engine, so placing this component turns vertical sync off for the
    // whole scene.
    settings.SetVSyncCount(0);
    if (auto* text = mSliderText.Get())
        text->SetText(fmt::format("FixedTS: {}", 1.0f / settings.PhysicsStep()));
}

void KeyboardInput::OnFrame() {
    auto* input = GetEngine().GetService<Input>();
    if (!input) return;
    TimingSettings& settings = TimingSettings::Get(GetEngine());
    if (input->KeyPressed("space")) settings.SetTimeScale(0.1f);
    // Goes back to normal speed, not to the scale that held before the press.
    if (input->KeyReleased("space")) settings.SetTimeScale(1);
}

void KeyboardInput::SetApplicationFrameRate(int fps) {
    TimingSettings& settings = TimingSettings::Get(GetEngine());
    settings.SetTargetFrameRate(fps);
    Log::Info("FrameRate set to {0}", settings.TargetFrameRate());
}

void KeyboardInput::CycleVSync(TextComponent* text) {
    TimingSettings& settings = TimingSettings::Get(GetEngine());
    int count = settings.VSyncCount();
    // Counts up by one and starts again at 0 after the maximum.
    settings.SetVSyncCount(count < TimingSettings::MaxVSyncCount ? count + 1 : 0);
    std::string line = fmt::format("Vsync: {}", settings.VSyncCount());
    if (text) text->SetText(line);
    Log::Info("{0}", line);
}

void KeyboardInput::SetFixedTimeStep(float stepsPerSecond) {
    TimingSettings& settings = TimingSettings::Get(GetEngine());
    // Turns a rate into a period: 50 steps a second give a step of 0.02 s. The text below works
    // the rate back from the stored step.
    settings.SetPhysicsStep(1.0f / stepsPerSecond);
    if (auto* text = mSliderText.Get())
        text->SetText(fmt::format("FixedFPS: {}", 1.0f / settings.PhysicsStep()));
}

}  // namespace Brakk::DevTools
