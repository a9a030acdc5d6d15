#pragma once
// The generic progress bar: a filled image and an optional percentage label, 0..1. It serves as the rage
// meter, the heads' overlay bars, the entities' progress displays in the world, loading bars and volume
// sliders. With automatic visibility it hides itself at 0 and shows itself above.

#include "ui/framework/PanelHandlerBase.h"

#include "world/WorldInterfaces.h"

#include "engine/scene/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Brakk::Game::UI {

class AttachToWorldPosition;

class ProgressBarHandler : public PanelHandlerBase, public IProgressDisplay {
  public:
    template <class F>
    static void Reflect(F& f) {
        PanelHandlerBase::Reflect(f);
        f.Field("progressImage", &ProgressBarHandler::_progressImage);
        f.Field("progressLabel", &ProgressBarHandler::progressLabel);
        f.Field("defaultValue", &ProgressBarHandler::defaultValue);
        f.Field("flippedFill", &ProgressBarHandler::flippedFill);
        f.Field("autoVisibility", &ProgressBarHandler::autoVisibility);
    }

    // Raised with the stored value after every SetProgress.
    Engine::Event<float> OnProgressChange;

    void SetProgress(float progress) override;
    float GetProgress() const { return internalValue; }
    Engine::UI::Image* ProgressImage() const { return _progressImage.Get(); }
    Engine::UI::Text* ProgressLabel() const { return progressLabel.Get(); }
    void SetAutoVisibility(bool flag);
    bool AutoVisibility() const { return autoVisibility; }
    void SetFlippedFill(bool flipped) { flippedFill = flipped; }

    // --- as an entity's display in the world
    void HideDisplay() override { Hide(); }
    IWorldPositionAttachment* WorldAttachment() override;

  protected:
    void OnCreated() override;
    void OnStarted() override;

  private:
    Engine::Handle<Engine::UI::Image> _progressImage;
    Engine::Handle<Engine::UI::Text> progressLabel;
    float defaultValue = 0;
    bool flippedFill = false;
    bool autoVisibility = false;
    float internalValue = 0;
};

// The progress as its label shows it: whole percent, halves to the even neighbour.
int ProgressPercent(float progress);

}  // namespace Brakk::Game::UI
