/*
 * Finds the text bubble or progress bar that an entity holds and drives it, keeping no list of its
 * own. Lookups go through a dynamic cast, so a display of another type counts as none. ShowText
 * creates a missing bubble and hands it to the entity, while ShowProgress and SetProgress do
 * nothing for an entity without a bar.
 */
#include "ui/hud/HudEntityDisplays.h"

#include "ui/hud/Bubbles.h"
#include "ui/hud/GameUI.h"
#include "ui/hud/ProgressBarHandler.h"
#include "ui/hud/WorldAttachment.h"

#include "logic/controller/LogicController.h"

#include "world/entities/Anchor.h"
#include "world/entities/GameEntity.h"

namespace Brakk::Game::UI {

namespace {

Engine::Camera* LevelCamera(Engine::Engine& engine) {
    Engine::Camera* camera = nullptr;
    // With no camera service, or a service without a game camera, the engine's main camera is
    // used.
    if (auto* service = Logic::LogicServices::Of(engine).Camera()) camera = service->GameCamera();
    return camera ? camera : Engine::Camera::Main(engine);
}

}  // namespace

TextBubble* HudEntityDisplays::TextBubbleOf(const GameEntity& entity) const {
    return dynamic_cast<TextBubble*>(entity.TextBubble());
}

void HudEntityDisplays::ShowText(GameEntity& entity, Anchor* anchor, std::string_view text) {
    TextBubble* bubble = TextBubbleOf(entity);
    // Anchor, position and camera are set only when the bubble is made; a later call with another
    // anchor changes just the text and visibility.
    if (!bubble) {
        bubble = mUi.CreateTextBubble(nullptr);
        if (!bubble) return;
        entity.SetTextBubble(bubble);
        auto* attacher = bubble->GetNode().GetComponent<AttachToWorldPosition>();
        if (!attacher) attacher = bubble->GetNode().AddComponent<AttachToWorldPosition>();
        attacher->SetAnchor(anchor);
        attacher->SetAnchoredPosition(entity.GetNode().Position());
        attacher->SetWorldCamera(LevelCamera(mUi.GetEngine()));
    }
    bubble->SetText(text);
    bubble->SetIsVisible(true);
}

void HudEntityDisplays::HideText(GameEntity& entity) {
    if (TextBubble* bubble = TextBubbleOf(entity)) bubble->SetIsVisible(false);
}

ProgressBarHandler* HudEntityDisplays::ProgressOf(const GameEntity& entity) const {
    return dynamic_cast<ProgressBarHandler*>(entity.ProgressDisplay());
}

bool HudEntityDisplays::HasProgress(const GameEntity& entity) const {
    return ProgressOf(entity) != nullptr;
}

bool HudEntityDisplays::IsProgressVisible(const GameEntity& entity) const {
    ProgressBarHandler* bar = ProgressOf(entity);
    return bar && bar->IsVisible();
}

void HudEntityDisplays::ShowProgress(GameEntity& entity, Anchor* anchor) {
    ProgressBarHandler* bar = ProgressOf(entity);
    if (!bar) return;
    bar->Show();
    // Unlike a bubble's, the bar's camera is looked up again on each show, so a reused bar follows
    // the level camera of the moment.
    if (auto* attacher = dynamic_cast<AttachToWorldPosition*>(bar->WorldAttachment()))
        attacher->SetWorldCamera(LevelCamera(mUi.GetEngine()));
    entity.PinWorldSpaceProgressBar(anchor ? &anchor->GetNode() : nullptr, entity.GetNode().Position());
}

void HudEntityDisplays::SetProgress(GameEntity& entity, float progress) {
    if (ProgressBarHandler* bar = ProgressOf(entity)) bar->SetProgress(progress);
}

void HudEntityDisplays::HideProgress(GameEntity& entity) {
    entity.HideProgressDisplay();
}

}  // namespace Brakk::Game::UI
