/*
 * Turns a 0 to 1 progress value into the fill of an image, a percent text and an event for
 * listeners. Creation settles which image and label are used, start pushes the default value
 * through SetProgress, and later changes take the same path, so picture, text and visibility are
 * refreshed together. Image and label are both optional at run time: a missing one is skipped.
 */
#include "ui/hud/ProgressBarHandler.h"

#include "ui/framework/NodeSearch.h"
#include "ui/hud/WorldAttachment.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Brakk::Game::UI {

// In the default rounding mode 0.125 gives 12.5 and shows 12, while 0.375 gives 37.5 and shows 38.
int ProgressPercent(float progress) {
    return static_cast<int>(std::nearbyint(std::clamp(progress, 0.0f, 1.0f) * 100.0f));
}

namespace {

Engine::UI::Image* FirstFilledImage(Engine::Node& node) {
    if (auto* image = node.GetComponent<Engine::UI::Image>();
        image && image->Type() == Engine::UI::ImageType::Filled)
        return image;
    for (const auto& child : node.Children()) {
        if (auto* found = FirstFilledImage(*child)) return found;
    }
    return nullptr;
}

}  // namespace

void ProgressBarHandler::OnCreated() {
    PanelHandlerBase::OnCreated();
    if (!_progressImage) {
        if (auto* image = FirstFilledImage(GetNode())) _progressImage = image->GetHandle<Engine::UI::Image>();
    }
    if (!progressLabel) {
        if (auto* label = FirstInChildren<Engine::UI::Text>(GetNode(), true))
            progressLabel = label->GetHandle<Engine::UI::Text>();
    }
    if (!_progressImage || _progressImage->Type() != Engine::UI::ImageType::Filled) {
        // An image of another type is dropped, so SetProgress still writes the label and raises
        // the event but fills nothing.
        _progressImage = nullptr;
        Engine::Log::Error(
            "ProgressBarhandler: no fitting image type found ( Image.type == Filled ) on '{0}'",
            GetNode().Name());
    }
    internalValue = 0;
}

void ProgressBarHandler::OnStarted() {
    SetProgress(defaultValue);
    PanelHandlerBase::OnStarted();
}

void ProgressBarHandler::SetProgress(float progress) {
    internalValue = std::clamp(progress, 0.0f, 1.0f);
    if (autoVisibility) {
        if (progress <= 0)
            Hide();
        else if (!IsVisible())
            Show();
    }
    if (auto* image = _progressImage.Get()) image->SetFillAmount(flippedFill ? 1 - progress : progress);
    if (auto* label = progressLabel.Get())
        label->SetText(fmt::format("{0}%", ProgressPercent(internalValue)));
    OnProgressChange.Raise(internalValue);
}

void ProgressBarHandler::SetAutoVisibility(bool flag) {
    autoVisibility = flag;
    // Running the stored value through again applies the new flag at once; listeners get the event
    // too, with an unchanged value.
    SetProgress(internalValue);
}

IWorldPositionAttachment* ProgressBarHandler::WorldAttachment() {
    auto* attacher = GetNode().GetComponent<AttachToWorldPosition>();
    if (!attacher) attacher = GetNode().AddComponent<AttachToWorldPosition>();
    return attacher;
}

}  // namespace Brakk::Game::UI
