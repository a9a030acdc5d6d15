#pragma once
// The credits: a sub-panel of the main menu whose text fades in, scrolls from the top to the bottom at
// a fixed speed, holds, fades out, and then closes the panel back to its parent. Submit toggles a faster
// scroll; cancel leaves at any time, as from any sub-panel.

#include "ui/framework/ScreenHandler.h"

#include "engine/base/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace Brakk::Game::UI {

class CreditsPanel : public SubMenuPanel {
  public:
    // The credits text resource below the content folder; without it the text of the key.
    static constexpr std::string_view CreditsAssetName = "credits";
    static constexpr float StartPosition = 1.075f;  // scroll position slightly above the top
    static constexpr float FadeInSeconds = 2;
    static constexpr float CloseDelaySeconds = 0.5f;

    template <class F>
    static void Reflect(F& f) {
        SubMenuPanel::Reflect(f);
        f.Field("creditsTextLocalizedKey", &CreditsPanel::CreditsTextLocalizedKey);
        f.Field("defaultTextColor", &CreditsPanel::defaultTextColor);
        f.Field("delayUntilScrollStarts", &CreditsPanel::delayUntilScrollStarts);
        f.Field("scrollSpeed", &CreditsPanel::scrollSpeed);
        f.Field("scrollSpeedUp", &CreditsPanel::scrollSpeedUp);
        f.Field("closePanelAfterFinish", &CreditsPanel::closePanelAfterFinish);
        f.Field("hideDelay", &CreditsPanel::hideDelay);
    }

    using SubMenuPanel::Show;
    void Show() override;
    void HandleUIInputAction(InputAction action);

    // Seconds the scroll takes for the content's height.
    float ScrollDuration() const;
    bool IsScrolling() const { return mScrolling; }
    float TimeScale() const { return mTimeScale; }
    const std::string& CreditsText() const { return creditsText; }
    Engine::UI::ScrollView* ScrollRect() const { return scrollRect.Get(); }
    Engine::UI::CanvasGroup* ViewportGroup() const { return vpCanvasGroup.Get(); }
    void SetScrollSpeed(float unitsPerSecond) { scrollSpeed = unitsPerSecond; }
    void SetDelayUntilScrollStarts(float seconds) { delayUntilScrollStarts = seconds; }

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    Engine::Routine StartCreditsScrollAfterDelay(float delay);
    void ResetRun();
    void FitContentToText();
    void ApplyText();
    void HandleLanguageChanged();

    std::string CreditsTextLocalizedKey = "UI|CreditsPanel|Content";
    Engine::Color defaultTextColor{0, 0, 0, 1};
    float delayUntilScrollStarts = 0;  // seconds of real time
    float scrollSpeed = 100;           // canvas units a second
    float scrollSpeedUp = 3;
    bool closePanelAfterFinish = true;
    float hideDelay = 2;  // seconds
    std::string creditsText;
    bool mFromResource = false;
    Engine::Handle<Engine::UI::ScrollView> scrollRect;
    Engine::Handle<Engine::UI::CanvasGroup> vpCanvasGroup;
    Engine::Handle<Engine::UI::Text> mText;
    Engine::RoutineHandle mRun;
    bool mScrolling = false;
    float mTimeScale = 1;
    IUIInput* mSubscribedInput = nullptr;
};

}  // namespace Brakk::Game::UI
